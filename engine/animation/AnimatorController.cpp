/*
 * Turns a controller that refers to its parameters, states and machines by name into one that
 * refers to them by index and hash. Link is the entry point: it gives the parameters their ids and
 * drops clashing ones, then links the layers one by one. Within a layer the parents and paths of
 * the machines come first, then the states, then entries and transitions, because later stages
 * read what earlier ones wrote. Bad data does not stop the linking: a bad number or parent gets a
 * default, and a transition that cannot be resolved is removed. The stored indices are positions
 * in the vectors, so reordering or erasing elements afterwards leaves them pointing at the wrong
 * ones.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/animation/AnimatorHash.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace
{
bool IsBoolLike(AnimatorParameterType type)
{
    return type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
}

// Whether a condition's test makes sense for its parameter. Bools and triggers share If and IfNot,
// ordering works on floats and ints, and equality is for ints alone, so Equals on a float is
// refused.
bool ModeFitsType(AnimatorConditionMode mode, AnimatorParameterType type)
{
    switch (mode)
    {
    case AnimatorConditionMode::If:
    case AnimatorConditionMode::IfNot:
        return IsBoolLike(type);
    case AnimatorConditionMode::Greater:
    case AnimatorConditionMode::Less:
        return type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
    case AnimatorConditionMode::Equals:
    case AnimatorConditionMode::NotEqual:
        return type == AnimatorParameterType::Int;
    }
    // Reached only by a mode outside the enumerators, which therefore fits no type.
    return false;
}

// Looks only at states directly in the machine, not in nested ones, so two machines may each have
// a state of the same name. Among duplicates in one machine the first wins; -1 means none.
int FindStateIn(const AnimatorLayer& layer, int machine, std::string_view name)
{
    for (int i = 0; i < static_cast<int>(layer.states.size()); ++i)
        if (layer.states[i].machine == machine && layer.states[i].name == name)
            return i;
    return -1;
}

int FindChildMachine(const AnimatorLayer& layer, int machine, std::string_view name)
{
    // Starts at 1 because machine 0 is the root and so is nobody's child.
    for (int i = 1; i < static_cast<int>(layer.machines.size()); ++i)
        if (layer.machines[i].parent == machine && layer.machines[i].name == name)
            return i;
    return -1;
}

// The default entry of a machine that names none: its first direct state in layer order, or -1
// when it holds only nested machines or nothing.
int FirstStateIn(const AnimatorLayer& layer, int machine)
{
    for (int i = 0; i < static_cast<int>(layer.states.size()); ++i)
        if (layer.states[i].machine == machine)
            return i;
    return -1;
}

// The state a machine is entered at, following entries into nested machines. The depth bound
// stops a document whose machines name each other as entries.
int ResolveEntry(const AnimatorLayer& layer, int machine)
{
    for (std::size_t depth = 0; depth <= layer.machines.size(); ++depth)
    {
        const AnimatorStateMachine& current = layer.machines[machine];
        if (current.entryName.empty())
            return FirstStateIn(layer, machine);
        // A state is tried before a nested machine, so it wins when both carry the entry's name.
        if (int state = FindStateIn(layer, machine, current.entryName); state >= 0)
            return state;
        int child = FindChildMachine(layer, machine, current.entryName);
        if (child < 0)
            return -1;
        machine = child;
    }
    return -1;
}
} // namespace

// Accepts a bare name, a full path or a path below the layer. In layer "Base", a state with the
// path "Base.Move.Run" answers to "Run", "Base.Move.Run" and "Move.Run". The first state that
// matches in any of these ways wins, so a bare name used in several machines is ambiguous and a
// path is not.
int AnimatorLayer::FindState(std::string_view nameOrPath) const
{
    for (int i = 0; i < static_cast<int>(states.size()); ++i)
    {
        const std::string& path = states[i].fullPath;
        if (states[i].name == nameOrPath || path == nameOrPath)
            return i;
        // A path below the layer: the full path without "Layer." in front.
        if (path.size() > name.size() + 1 && std::string_view(path).substr(name.size() + 1) == nameOrPath)
            return i;
    }
    return -1;
}

// Walks from the state's own machine up through the parents, so a state counts as inside each
// machine that encloses it, the root included. The walk ends at the root's parent, -1; the state
// index is not checked.
bool AnimatorLayer::IsInside(int state, int machine) const
{
    for (int m = states[state].machine; m >= 0; m = machines[m].parent)
        if (m == machine)
            return true;
    return false;
}

// Parameters are settled before any layer, since conditions and speed parameters store indices
// into this vector and a later erase would shift them.
void AnimatorController::Link()
{
    for (int i = 0; i < static_cast<int>(parameters.size()); ++i)
    {
        parameters[i].id = AnimatorHash::FromName(parameters[i].name);
        for (int j = 0; j < i; ++j)
        {
            if (parameters[j].id != parameters[i].id)
                continue;
            Log::Error("AnimatorController '", name, "': parameter '", parameters[i].name, "' clashes with '",
                       parameters[j].name, "', keeping the first");
            parameters.erase(parameters.begin() + i);
            // The next parameter has moved into the erased slot, so step back to let the loop
            // visit it. With A, A, B the second A goes at i = 1, B takes slot 1, and i returns to
            // 1 after the increment.
            --i;
            break;
        }
    }
    for (AnimatorLayer& layer : layers)
        LinkLayer(layer);
}

int AnimatorController::FindParameter(int id) const
{
    for (int i = 0; i < static_cast<int>(parameters.size()); ++i)
        if (parameters[i].id == id)
            return i;
    return -1;
}

int AnimatorController::FindLayer(std::string_view layerName) const
{
    for (int i = 0; i < static_cast<int>(layers.size()); ++i)
        if (layers[i].name == layerName)
            return i;
    return -1;
}

void AnimatorController::LinkLayer(AnimatorLayer& layer)
{
    // Guarantees a machine 0, which the repairs below fall back on.
    if (layer.machines.empty())
        layer.machines.emplace_back();
    layer.machines[0].parent = -1;
    layer.machines[0].fullPath = layer.name;
    for (int m = 1; m < static_cast<int>(layer.machines.size()); ++m)
    {
        AnimatorStateMachine& machine = layer.machines[m];
        // Parents come first, so a path is built in one pass and no chain of parents can loop.
        if (machine.parent < 0 || machine.parent >= m)
        {
            Log::Error("AnimatorController '", name, "': machine '", machine.name, "' of layer '", layer.name,
                       "' has parent ", machine.parent, ", using the root machine");
            machine.parent = 0;
        }
        // The parent's path is already final here: "Base" and "Move" give "Base.Move", and a child
        // "Air" then gets "Base.Move.Air".
        machine.fullPath = layer.machines[machine.parent].fullPath + "." + machine.name;
    }

    for (AnimatorState& state : layer.states)
    {
        if (state.machine < 0 || state.machine >= static_cast<int>(layer.machines.size()))
        {
            Log::Error("AnimatorController '", name, "': state '", state.name, "' has machine ",
                       state.machine, ", using the root machine");
            state.machine = 0;
        }
        state.fullPath = layer.machines[state.machine].fullPath + "." + state.name;
        state.machinePath.clear();
        // Inserting at the front while climbing leaves the outermost machine first: for machine 2
        // inside 1 inside the root, the result is 0, 1, 2.
        for (int m = state.machine; m >= 0; m = layer.machines[m].parent)
            state.machinePath.insert(state.machinePath.begin(), m);
        state.nameHash = AnimatorHash::FromName(state.name);
        state.fullPathHash = AnimatorHash::FromName(state.fullPath);
        state.tagHash = AnimatorHash::FromName(state.tag);
        // Written as a negated comparison so that NaN is caught along with zero and negative
        // lengths; isfinite then catches infinity.
        if (!(state.length > 0.0f) || !std::isfinite(state.length))
        {
            Log::Error("AnimatorController '", name, "': state '", state.fullPath, "' has length ",
                       state.length, ", using 1 s");
            state.length = 1.0f;
        }
        if (!std::isfinite(state.speed))
        {
            Log::Error("AnimatorController '", name, "': state '", state.fullPath, "' has speed ",
                       state.speed, ", using 1");
            state.speed = 1.0f;
        }
        // -1 stands for no speed parameter, which is also the result for an unknown name or one
        // that is not a float.
        state.speedParameter = -1;
        if (!state.speedParameterName.empty())
        {
            int index = LinkParameter(state.speedParameterName, state.fullPath, "playing at its own speed");
            if (index >= 0 && parameters[index].type != AnimatorParameterType::Float)
                Log::Error("AnimatorController '", name, "': speed parameter '", state.speedParameterName,
                           "' of state '", state.fullPath, "' is not a float, ignoring it");
            else
                state.speedParameter = index;
        }
        // A time that is not finite becomes 0 and the rest are clamped, so 1.5 becomes 1.
        for (AnimatorStateEvent& event : state.events)
            event.normalizedTime =
                std::clamp(std::isfinite(event.normalizedTime) ? event.normalizedTime : 0.0f, 0.0f, 1.0f);
        // Sorted after the clamp, which can change the order; the stable sort keeps events at the
        // same time in the order they were listed.
        std::stable_sort(state.events.begin(), state.events.end(),
                         [](const auto& a, const auto& b) { return a.normalizedTime < b.normalizedTime; });
    }

    for (int m = 0; m < static_cast<int>(layer.machines.size()); ++m)
    {
        AnimatorStateMachine& machine = layer.machines[m];
        machine.entryState = ResolveEntry(layer, m);
        // Also covers a machine that names no entry and has no direct state. In a layer without
        // states the entry stays -1.
        if (machine.entryState < 0 && !layer.states.empty())
        {
            Log::Error("AnimatorController '", name, "': machine '", machine.fullPath,
                       "' has no entry state '", machine.entryName, "', using the layer's first state");
            machine.entryState = 0;
        }
        for (AnimatorTransition& transition : machine.anyStateTransitions)
            LinkTransition(layer, m, transition, machine.fullPath + ".AnyState");
        // Removal waits until the loop is done, as erasing inside it would invalidate its
        // iterators.
        std::erase_if(machine.anyStateTransitions, [](const auto& t) { return t.target < 0; });
    }
    // Needs the entryState of the machines, because a transition aimed at a nested machine lands
    // on that machine's entry.
    for (AnimatorState& state : layer.states)
    {
        for (AnimatorTransition& transition : state.transitions)
            LinkTransition(layer, state.machine, transition, state.fullPath);
        std::erase_if(state.transitions, [](const auto& t) { return t.target < 0; });
    }
}

// A transition that cannot be resolved is dropped (target -1): one that never fires is the safe
// reading of a broken one, where dropping only a condition would let it fire too often.
void AnimatorController::LinkTransition(AnimatorLayer& layer, int machine, AnimatorTransition& transition,
                                        std::string_view owner)
{
    // The search widens step by step: a state beside the source, then a machine nested directly in
    // this one, then any state of the layer by name or path. A sibling "Run" is thus preferred to
    // a "Run" elsewhere, even if that one is listed earlier.
    transition.target = FindStateIn(layer, machine, transition.targetName);
    if (transition.target < 0)
        if (int child = FindChildMachine(layer, machine, transition.targetName); child >= 0)
            transition.target = layer.machines[child].entryState;
    if (transition.target < 0)
        transition.target = layer.FindState(transition.targetName);
    if (transition.target < 0)
    {
        Log::Error("AnimatorController '", name, "': transition from '", owner, "' names no state '",
                   transition.targetName, "', dropping it");
        return;
    }
    // Negative, NaN and infinite durations become 0 without a log line.
    if (!(transition.duration >= 0.0f) || !std::isfinite(transition.duration))
        transition.duration = 0.0f;
    for (AnimatorCondition& condition : transition.conditions)
    {
        condition.parameter = LinkParameter(condition.parameterName, owner, "dropping the transition");
        if (condition.parameter >= 0 && !ModeFitsType(condition.mode, parameters[condition.parameter].type))
        {
            Log::Error("AnimatorController '", name, "': transition from '", owner, "' tests parameter '",
                       condition.parameterName, "' with a mode its type has not, dropping the transition");
            condition.parameter = -1;
        }
        if (condition.parameter < 0)
        {
            // Marks the transition for the caller's erase_if; the remaining conditions stay
            // unlinked, which does not matter once it is removed.
            transition.target = -1;
            return;
        }
    }
}

// Finds the name through the same hash that gave the parameters their ids. The fallback only
// completes the log message; acting on a result of -1 is left to the caller.
int AnimatorController::LinkParameter(std::string_view parameterName, std::string_view owner,
                                      std::string_view fallback)
{
    int index = FindParameter(AnimatorHash::FromName(parameterName));
    if (index < 0)
        Log::Error("AnimatorController '", name, "': '", owner, "' uses an unknown parameter '",
                   parameterName, "', ", fallback);
    return index;
}
