/*
 * Holds one animator's own parameter values next to the controller it shares with others. `values`
 * and `dampVelocities` run parallel to the controller's parameter list, so one index serves all
 * three. Getters and setters go through Resolve, which turns an id into that index and checks the
 * type; on a mismatch the call is logged and has no effect, and a getter returns zero or false.
 * The controller is looked at again on later calls, so it must outlive this object's use.
 */
#include "engine/animation/AnimatorParameters.h"

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

#include <algorithm>

AnimatorParameters::AnimatorParameters(const AnimatorController* controller) : controller(controller)
{
    ResetToDefaults();
}

// Also resizes both arrays to the controller's list. Without a controller they end up empty, and
// Resolve then rejects every id before an index is used.
void AnimatorParameters::ResetToDefaults()
{
    values.clear();
    if (controller)
        for (const AnimatorParameter& parameter : controller->parameters)
            values.push_back(parameter.defaultValue);
    dampVelocities.assign(values.size(), 0.0f);
}

// Logs nothing, so it is the way to ask about a parameter that may be absent.
bool AnimatorParameters::Has(int id) const
{
    return controller && controller->FindParameter(id) >= 0;
}

float AnimatorParameters::GetFloat(int id) const
{
    int index = Resolve(id, AnimatorParameterType::Float, false, "GetFloat");
    return index < 0 ? 0.0f : values[index].floatValue;
}

int AnimatorParameters::GetInteger(int id) const
{
    int index = Resolve(id, AnimatorParameterType::Int, false, "GetInteger");
    return index < 0 ? 0 : values[index].intValue;
}

bool AnimatorParameters::GetBool(int id) const
{
    // Triggers are accepted here, but SetBool refuses them.
    int index = Resolve(id, AnimatorParameterType::Bool, true, "GetBool");
    return index >= 0 && values[index].boolValue;
}

void AnimatorParameters::SetFloat(int id, float value)
{
    if (int index = Resolve(id, AnimatorParameterType::Float, false, "SetFloat"); index >= 0)
    {
        values[index].floatValue = value;
        // A direct write ends any smoothing; otherwise the next damped call would start with the
        // old velocity.
        dampVelocities[index] = 0.0f;
    }
}

void AnimatorParameters::SetFloat(int id, float value, float dampTime, float deltaTime)
{
    // The velocity carries over from call to call, so the value nears its target over repeated
    // calls. Infinity leaves the speed uncapped.
    if (int index = Resolve(id, AnimatorParameterType::Float, false, "SetFloat"); index >= 0)
        values[index].floatValue = Mathf::SmoothDamp(values[index].floatValue, value, dampVelocities[index],
                                                     dampTime, Mathf::Infinity, deltaTime);
}

void AnimatorParameters::SetInteger(int id, int value)
{
    if (int index = Resolve(id, AnimatorParameterType::Int, false, "SetInteger"); index >= 0)
        values[index].intValue = value;
}

void AnimatorParameters::SetBool(int id, bool value)
{
    if (int index = Resolve(id, AnimatorParameterType::Bool, false, "SetBool"); index >= 0)
        values[index].boolValue = value;
}

void AnimatorParameters::SetTrigger(int id)
{
    // A flag, not a counter: setting it twice leaves one trigger pending.
    if (int index = Resolve(id, AnimatorParameterType::Trigger, false, "SetTrigger"); index >= 0)
        values[index].boolValue = true;
}

void AnimatorParameters::ResetTrigger(int id)
{
    if (int index = Resolve(id, AnimatorParameterType::Trigger, false, "ResetTrigger"); index >= 0)
        values[index].boolValue = false;
}

// Matches by id because indices differ between controllers: "Speed" at 3 there may be 0 here.
// Parameters without a match keep their value, and nothing is logged.
void AnimatorParameters::CopyMatching(const AnimatorParameters& other)
{
    if (!controller || !other.controller)
        return;
    for (std::size_t i = 0; i < values.size(); ++i)
    {
        const AnimatorParameter& parameter = controller->parameters[i];
        int source = other.controller->FindParameter(parameter.id);
        // The same name may be a Float in one controller and an Int in the other; the copied value
        // would then sit in the wrong member.
        if (source >= 0 && other.controller->parameters[source].type == parameter.type)
        {
            values[i] = other.values[source];
            dampVelocities[i] = other.dampVelocities[source];
        }
    }
}

int AnimatorParameters::Resolve(int id, AnimatorParameterType wanted, bool triggerToo,
                                const char* operation) const
{
    int index = controller ? controller->FindParameter(id) : -1;
    if (index < 0)
    {
        Complain(id, "no such parameter", operation);
        return -1;
    }
    AnimatorParameterType type = controller->parameters[index].type;
    if (type != wanted && !(triggerToo && type == AnimatorParameterType::Trigger))
    {
        Complain(id, "the parameter is of another kind", operation);
        return -1;
    }
    return index;
}

void AnimatorParameters::Complain(int id, const char* problem, const char* operation) const
{
    // One report per id, whatever the operation or problem, since a bad call made each frame would
    // flood the log.
    if (std::find(reportedIds.begin(), reportedIds.end(), id) != reportedIds.end())
        return;
    reportedIds.push_back(id);
    int index = controller ? controller->FindParameter(id) : -1;
    Log::Error("Animator on '", ownerName, "': ", operation, " of parameter ",
               index >= 0 ? "'" + controller->parameters[index].name + "'" : "id " + std::to_string(id), " (",
               controller ? controller->name : "no controller", "): ", problem, ", ignoring the call");
}
