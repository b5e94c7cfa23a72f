/*
 * Turns a controller document into an AnimatorController that is ready to play. Load fetches the
 * file's text for Read, Read parses it for FromJson, and FromJson walks the parameters and then
 * the layers, going down through ReadLayer, ReadState and the transition and behaviour helpers.
 * These helpers fill in names and plain values only; the Link call at the end of FromJson resolves
 * the names to indices. Two strings travel down with the data, `document` and `where`, so that an
 * error can say which part of which controller it concerns. Bad list items are skipped and bad
 * fields take a default, so reading goes on.
 */
#include "engine/animation/AnimatorControllerReader.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationFields.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"

#include <string>
#include <vector>

namespace
{
// The spellings a document may use. The array size is part of the type, so a new enumerator needs
// both a row and a higher count. Named falls back to the default its caller passes: type "Double"
// is logged and read as Float.
constexpr NameTable<AnimatorParameterType, 4> ParameterTypes = {
    {{"Float", AnimatorParameterType::Float},
     {"Int", AnimatorParameterType::Int},
     {"Bool", AnimatorParameterType::Bool},
     {"Trigger", AnimatorParameterType::Trigger}}};
constexpr NameTable<AnimatorConditionMode, 6> ConditionModes = {
    {{"If", AnimatorConditionMode::If},
     {"IfNot", AnimatorConditionMode::IfNot},
     {"Greater", AnimatorConditionMode::Greater},
     {"Less", AnimatorConditionMode::Less},
     {"Equals", AnimatorConditionMode::Equals},
     {"NotEqual", AnimatorConditionMode::NotEqual}}};
constexpr NameTable<StandInPose, 4> Poses = {{{"Stand", StandInPose::Stand},
                                              {"Walk", StandInPose::Walk},
                                              {"Crouch", StandInPose::Crouch},
                                              {"Fall", StandInPose::Fall}}};

// `where` names the owner for error messages. The result is not yet usable by playback: `target`
// and each condition's `parameter` stay -1 until Link.
AnimatorTransition ReadTransition(const JsonValue& json, const std::string& where,
                                  const std::string& document)
{
    AnimationFields fields(json, "a transition of " + where, document);
    AnimatorTransition transition;
    transition.targetName = fields.String("to");
    // Presence decides, not the value: "exitTime": 0 gives true with time 0, while a missing key
    // gives false and leaves exitTime at 1.
    transition.hasExitTime = json.Find("exitTime") != nullptr;
    transition.exitTime = fields.Float("exitTime", 1.0f);
    transition.duration = fields.Float("duration", 0.0f);
    transition.offset = fields.Float("offset", 0.0f);
    transition.canTransitionToSelf = fields.Bool("canTransitionToSelf", false);
    for (const JsonValue& item : fields.Array("conditions"))
    {
        if (!AnimationFields::IsObject(item, "conditions", document))
            continue;
        AnimationFields condition(item, "a condition of " + where, document);
        // Filled by position, so this depends on the member order of AnimatorCondition: name,
        // mode, threshold. The fourth member, the index, keeps its -1.
        transition.conditions.push_back({condition.String("parameter"),
                                         condition.Named("mode", ConditionModes, AnimatorConditionMode::If),
                                         condition.Float("threshold", 0.0f)});
    }
    return transition;
}

// Keeps the document's order, which is the order transitions are checked in; a skipped item leaves
// no gap.
std::vector<AnimatorTransition> ReadTransitions(const std::vector<JsonValue>& items, const std::string& where,
                                                const std::string& document)
{
    std::vector<AnimatorTransition> transitions;
    for (const JsonValue& item : items)
        if (AnimationFields::IsObject(item, "transitions of " + where, document))
            transitions.push_back(ReadTransition(item, where, document));
    return transitions;
}

std::vector<AnimatorBehaviourEntry> ReadBehaviours(const std::vector<JsonValue>& items,
                                                   const std::string& where, const std::string& document)
{
    std::vector<AnimatorBehaviourEntry> behaviours;
    for (const JsonValue& item : items)
    {
        if (!AnimationFields::IsObject(item, "behaviours of " + where, document))
            continue;
        AnimationFields fields(item, "a behaviour of " + where, document);
        AnimatorBehaviourEntry behaviour{fields.String("type"), JsonValue()};
        // The entry is added even when "fields" is missing or not an object; it then keeps the
        // default JsonValue from the line above.
        if (const JsonValue* values = item.Find("fields"); values && values->IsObject())
            behaviour.fields = *values;
        behaviours.push_back(std::move(behaviour));
    }
    return behaviours;
}

using ClipSource = AnimatorControllerReader::ClipSource;

AnimatorState ReadState(const JsonValue& json, int machine, const std::string& where, const ClipSource& clips,
                        const std::string& document)
{
    AnimatorState state;
    // The name is read on its own first, so that later errors can point to "state 'Idle' of layer
    // 'Base'" and not just to a state of the layer.
    state.name = AnimationFields(json, "a state of " + where, document).String("name");
    std::string at = "state '" + state.name + "' of " + where;
    AnimationFields fields(json, at, document);
    state.tag = fields.String("tag");
    state.machine = machine;
    state.clipName = fields.String("clip");
    if (!state.clipName.empty())
    {
        // An empty ClipSource, the default argument, counts as finding nothing; calling an empty
        // std::function would throw.
        state.clip = clips ? clips(state.clipName) : nullptr;
        if (!state.clip)
            Log::Error(document, ": ", at, " plays a clip '", state.clipName,
                       "' that cannot be found, posing the figure from the state instead");
    }
    // The clip has to be looked up before this line, because it supplies the defaults for length
    // and loop. With a clip of 1.2 s, a state without "length" lasts 1.2 s and one with "length":
    // 2 lasts 2 s.
    state.length = fields.Float("length", state.clip ? state.clip->length : 1.0f);
    state.speed = fields.Float("speed", 1.0f);
    state.speedParameterName = fields.String("speedParameter");
    state.loop = fields.Bool("loop", state.clip ? state.clip->loop : true);
    state.rootVelocity = fields.Vector("rootVelocity");
    state.turnRate = fields.Float("turnRate", 0.0f);
    state.pose = fields.Named("pose", Poses, StandInPose::Stand);
    for (const JsonValue& item : fields.Array("events"))
    {
        if (!AnimationFields::IsObject(item, "events of " + at, document))
            continue;
        AnimationFields event(item, "an event of " + at, document);
        state.events.push_back(
            {event.Float("time", 0.0f), event.String("method"), event.Argument("argument")});
    }
    // The clip is shared and const, so its events are copied into the state. They are appended,
    // not sorted in by time: a state event at 0.8 stands before a clip event at 0.2.
    if (state.clip)
        state.events.insert(state.events.end(), state.clip->events.begin(), state.clip->events.end());
    state.behaviours = ReadBehaviours(fields.Array("behaviours"), at, document);
    state.transitions = ReadTransitions(fields.Array("transitions"), at, document);
    return state;
}

// Real controllers nest two or three deep; a document nesting deeper is broken, and each level
// lengthens every path below it.
constexpr int MaxMachineDepth = 16;

// A layer is read as its root machine; nested machines are walked with a work list, so no
// nesting depth in a document can exhaust the stack.
AnimatorLayer ReadLayer(const JsonValue& json, int index, const ClipSource& clips,
                        const std::string& document)
{
    AnimatorLayer layer;
    layer.name = AnimationFields(json, "a layer", document).String("name");
    // `index` counts the layers kept so far, so a skipped item uses up no number. An unnamed
    // second layer becomes "Layer1".
    if (layer.name.empty())
        layer.name = index == 0 ? "Base" : "Layer" + std::to_string(index); // full paths need a first part
    AnimationFields fields(json, "layer '" + layer.name + "'", document);
    layer.weight = fields.Float("weight", 1.0f);
    layer.ikPass = fields.Bool("ikPass", index == 0); // the base layer carries the look-at
    // A new AnimatorLayer already holds one machine. The loop below adds the root itself, so
    // without this the root would land at index 1 and every parent index would be off by one.
    layer.machines.clear();
    struct Pending
    {
        // Points into the parsed document, which must stay alive and unchanged until the loop
        // ends.
        const JsonValue* source;
        int parent;
        int depth;
    };
    // The layer's own object serves as the root machine, since it has the same "entry",
    // "anyState", "states" and "machines" keys as a nested one.
    std::vector<Pending> work = {{&json, -1, 0}};
    // Runs by index because the body appends to `work`, which may reallocate and would invalidate
    // iterators. Machines come out breadth first, so a parent has a lower index than its children:
    // root 0, its children A and B 1 and 2, a child of A 3.
    for (std::size_t next = 0; next < work.size(); ++next)
    {
        // Copied, not bound by reference: the push_back at the end of the body could leave a
        // reference dangling.
        const auto [source, parent, depth] = work[next];
        int machineIndex = static_cast<int>(layer.machines.size());
        std::string where =
            parent < 0 ? "layer '" + layer.name + "'" : "a machine of layer '" + layer.name + "'";
        AnimationFields machineFields(*source, where, document);
        AnimatorStateMachine machine;
        // The root takes the layer's name, including a made-up one such as "Base".
        machine.name = parent < 0 ? layer.name : machineFields.String("name");
        machine.parent = parent;
        machine.entryName = machineFields.String("entry");
        machine.anyStateTransitions = ReadTransitions(machineFields.Array("anyState"), where, document);
        machine.behaviours = ReadBehaviours(machineFields.Array("behaviours"), where, document);
        layer.machines.push_back(std::move(machine));
        // States of all machines share one list per layer; machineIndex records which machine each
        // belongs to.
        for (const JsonValue& item : machineFields.Array("states"))
            if (AnimationFields::IsObject(item, "states of " + where, document))
                layer.states.push_back(ReadState(item, machineIndex, where, clips, document));
        const std::vector<JsonValue>& children = machineFields.Array("machines");
        // The root has depth 0, so machines down to depth 16 are kept, and a single chain gives at
        // most 17. The machine at the limit keeps its states, which were read above; only its
        // children are dropped.
        if (!children.empty() && depth == MaxMachineDepth)
        {
            Log::Error(document, ": machines of layer '", layer.name, "' nest deeper than ", MaxMachineDepth,
                       ", skipping the deeper ones");
            continue;
        }
        for (const JsonValue& item : children)
            if (AnimationFields::IsObject(item, "machines of " + where, document))
                work.push_back({&item, machineIndex, depth + 1});
    }
    return layer;
}
} // namespace

namespace
{
// The result of a failed read: never null, so callers can use it without a check.
std::shared_ptr<AnimatorController> Empty(std::string_view name)
{
    auto empty = std::make_shared<AnimatorController>();
    empty->name = name;
    return empty;
}

std::string Label(std::string_view name)
{
    return "AnimatorController '" + std::string(name) + "'";
}
} // namespace

std::shared_ptr<AnimatorController> AnimatorControllerReader::Read(std::string_view text,
                                                                   std::string_view name,
                                                                   const ClipSource& clips)
{
    JsonReadResult result = JsonReader::Read(text);
    if (!result.IsOk())
    {
        Log::Error(Label(name), ": ", result.error->ToString(), ", using an empty controller");
        return Empty(name);
    }
    return FromJson(result.value, name, clips);
}

std::shared_ptr<AnimatorController> AnimatorControllerReader::FromJson(const JsonValue& json,
                                                                       std::string_view name,
                                                                       const ClipSource& clips)
{
    auto controller = Empty(name);
    if (!json.IsObject())
    {
        Log::Error(Label(name), ": the document is not an object, using an empty controller");
        return controller;
    }
    // Built from the name passed in, before the document's own name can replace it, so the
    // reader's messages keep pointing to the file.
    std::string document = Label(name);
    AnimationFields fields(json, "the document", document);
    if (std::string own = fields.String("name"); !own.empty())
        controller->name = own;
    for (const JsonValue& item : fields.Array("parameters"))
    {
        if (!AnimationFields::IsObject(item, "parameters", document))
            continue;
        AnimationFields parameterFields(item, "a parameter", document);
        AnimatorParameter parameter;
        parameter.name = parameterFields.String("name");
        parameter.type = parameterFields.Named("type", ParameterTypes, AnimatorParameterType::Float);
        // Only the member that matches the type is read. Triggers share boolValue with bools, so a
        // trigger with "default": true starts out set.
        if (parameter.type == AnimatorParameterType::Float)
            parameter.defaultValue.floatValue = parameterFields.Float("default", 0.0f);
        else if (parameter.type == AnimatorParameterType::Int)
            parameter.defaultValue.intValue = parameterFields.Int("default", 0);
        else
            parameter.defaultValue.boolValue = parameterFields.Bool("default", false);
        controller->parameters.push_back(std::move(parameter));
    }
    for (const JsonValue& item : fields.Array("layers"))
        if (AnimationFields::IsObject(item, "layers", document))
            controller->layers.push_back(
                ReadLayer(item, static_cast<int>(controller->layers.size()), clips, document));
    // Must follow both loops: conditions and speed parameters refer to parameters by name, and a
    // transition may target a state that is read after it.
    controller->Link();
    return controller;
}

std::shared_ptr<AnimatorController> AnimatorControllerReader::Load(const std::string& path,
                                                                   const ClipSource& clips)
{
    std::string text;
    if (!AnimationFields::ReadFile(path, text, "AnimatorController"))
        return Empty(AnimationFields::NameOfFile(path));
    return Read(text, AnimationFields::NameOfFile(path), clips);
}
