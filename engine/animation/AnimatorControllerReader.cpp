#include "engine/animation/AnimatorControllerReader.h"

#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"

#include <array>
#include <fstream>
#include <sstream>
#include <utility>

namespace
{
template <typename Enum, std::size_t Count> using NameTable = std::array<std::pair<const char*, Enum>, Count>;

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

const JsonValue EmptyArray = JsonValue::MakeArray();

// Typed reads of one object's members. A member of the wrong kind is logged, naming where it
// sits, and gives the fallback; a missing one gives the fallback quietly.
class Fields
{
public:
    Fields(const JsonValue& object, std::string where, const std::string& controller)
        : object(object), where(std::move(where)), controller(controller)
    {
    }

    float Float(const char* key, float fallback) const
    {
        const JsonValue* value = object.Find(key);
        if (!value)
            return fallback;
        if (!value->IsNumber())
        {
            Complain(key, "is not a number", fallback);
            return fallback;
        }
        return static_cast<float>(value->GetNumber());
    }

    bool Bool(const char* key, bool fallback) const
    {
        const JsonValue* value = object.Find(key);
        if (!value)
            return fallback;
        if (!value->IsBool())
        {
            Complain(key, "is not true or false", fallback ? "true" : "false");
            return fallback;
        }
        return value->GetBool();
    }

    std::string String(const char* key) const
    {
        const JsonValue* value = object.Find(key);
        if (!value)
            return {};
        if (!value->IsString())
        {
            Complain(key, "is not a string", "\"\"");
            return {};
        }
        return value->GetString();
    }

    Vector3 Vector(const char* key) const
    {
        const JsonValue* value = object.Find(key);
        if (!value)
            return {};
        const auto& items = value->Items();
        if (!value->IsArray() || items.size() != 3 || !items[0].IsNumber() || !items[1].IsNumber() ||
            !items[2].IsNumber())
        {
            Complain(key, "is not an array of three numbers", "(0, 0, 0)");
            return {};
        }
        return {static_cast<float>(items[0].GetNumber()), static_cast<float>(items[1].GetNumber()),
                static_cast<float>(items[2].GetNumber())};
    }

    const std::vector<JsonValue>& Array(const char* key) const
    {
        const JsonValue* value = object.Find(key);
        if (!value)
            return EmptyArray.Items();
        if (!value->IsArray())
        {
            Complain(key, "is not an array", "none");
            return EmptyArray.Items();
        }
        return value->Items();
    }

    template <typename Enum, std::size_t Count>
    Enum Named(const char* key, const NameTable<Enum, Count>& table, Enum fallback) const
    {
        std::string text = String(key);
        if (text.empty())
            return fallback;
        for (const auto& [name, value] : table)
            if (text == name)
                return value;
        for (const auto& [name, value] : table)
            if (value == fallback)
                Complain(key, ("'" + text + "' is no known name").c_str(), name);
        return fallback;
    }

    const std::string& Where() const { return where; }
    const std::string& Controller() const { return controller; }

private:
    template <typename Fallback>
    void Complain(const char* key, const char* problem, const Fallback& fallback) const
    {
        Log::Error("AnimatorController '", controller, "': '", key, "' of ", where, " ", problem, ", using ",
                   fallback);
    }

    const JsonValue& object;
    std::string where;
    const std::string& controller;
};

bool IsObject(const JsonValue& value, std::string_view what, const std::string& controller)
{
    if (value.IsObject())
        return true;
    Log::Error("AnimatorController '", controller, "': an entry of ", what, " is not an object, skipping it");
    return false;
}

AnimatorTransition ReadTransition(const JsonValue& json, const std::string& where,
                                  const std::string& controller)
{
    Fields fields(json, "a transition of " + where, controller);
    AnimatorTransition transition;
    transition.targetName = fields.String("to");
    transition.hasExitTime = json.Find("exitTime") != nullptr;
    transition.exitTime = fields.Float("exitTime", 1.0f);
    transition.duration = fields.Float("duration", 0.0f);
    transition.offset = fields.Float("offset", 0.0f);
    transition.canTransitionToSelf = fields.Bool("canTransitionToSelf", false);
    for (const JsonValue& item : fields.Array("conditions"))
    {
        if (!IsObject(item, "conditions", controller))
            continue;
        Fields condition(item, "a condition of " + where, controller);
        transition.conditions.push_back({condition.String("parameter"),
                                         condition.Named("mode", ConditionModes, AnimatorConditionMode::If),
                                         condition.Float("threshold", 0.0f)});
    }
    return transition;
}

std::vector<AnimatorTransition> ReadTransitions(const std::vector<JsonValue>& items, const std::string& where,
                                                const std::string& controller)
{
    std::vector<AnimatorTransition> transitions;
    for (const JsonValue& item : items)
        if (IsObject(item, "transitions of " + where, controller))
            transitions.push_back(ReadTransition(item, where, controller));
    return transitions;
}

std::vector<AnimatorBehaviourSpec> ReadBehaviours(const std::vector<JsonValue>& items,
                                                  const std::string& where, const std::string& controller)
{
    std::vector<AnimatorBehaviourSpec> behaviours;
    for (const JsonValue& item : items)
    {
        if (!IsObject(item, "behaviours of " + where, controller))
            continue;
        Fields fields(item, "a behaviour of " + where, controller);
        AnimatorBehaviourSpec behaviour{fields.String("type"), JsonValue()};
        if (const JsonValue* values = item.Find("fields"); values && values->IsObject())
            behaviour.fields = *values;
        behaviours.push_back(std::move(behaviour));
    }
    return behaviours;
}

AnimatorState ReadState(const JsonValue& json, int machine, const std::string& where,
                        const std::string& controller)
{
    AnimatorState state;
    state.name = Fields(json, "a state of " + where, controller).String("name");
    std::string at = "state '" + state.name + "' of " + where;
    Fields fields(json, at, controller);
    state.tag = fields.String("tag");
    state.machine = machine;
    state.length = fields.Float("length", 1.0f);
    state.speed = fields.Float("speed", 1.0f);
    state.speedParameterName = fields.String("speedParameter");
    state.loop = fields.Bool("loop", true);
    state.rootVelocity = fields.Vector("rootVelocity");
    state.turnRate = fields.Float("turnRate", 0.0f);
    state.clipName = fields.String("clip");
    state.pose = fields.Named("pose", Poses, StandInPose::Stand);
    for (const JsonValue& item : fields.Array("events"))
    {
        if (!IsObject(item, "events of " + at, controller))
            continue;
        Fields event(item, "an event of " + at, controller);
        state.events.push_back({event.Float("time", 0.0f), event.String("method"), event.String("argument")});
    }
    state.behaviours = ReadBehaviours(fields.Array("behaviours"), at, controller);
    state.transitions = ReadTransitions(fields.Array("transitions"), at, controller);
    return state;
}

// Real controllers nest two or three deep; a document nesting deeper is broken, and each level
// lengthens every path below it.
constexpr int MaxMachineDepth = 16;

// A layer is read as its root machine; nested machines are walked with a work list, so no
// nesting depth in a document can exhaust the stack.
AnimatorLayer ReadLayer(const JsonValue& json, int index, const std::string& controller)
{
    AnimatorLayer layer;
    layer.name = Fields(json, "a layer", controller).String("name");
    if (layer.name.empty())
        layer.name = index == 0 ? "Base" : "Layer" + std::to_string(index); // full paths need a first part
    layer.weight = Fields(json, "layer '" + layer.name + "'", controller).Float("weight", 1.0f);
    layer.machines.clear();
    struct Pending
    {
        const JsonValue* source;
        int parent;
        int depth;
    };
    std::vector<Pending> work = {{&json, -1, 0}};
    for (std::size_t next = 0; next < work.size(); ++next)
    {
        const auto [source, parent, depth] = work[next];
        int index = static_cast<int>(layer.machines.size());
        std::string where =
            parent < 0 ? "layer '" + layer.name + "'" : "a machine of layer '" + layer.name + "'";
        Fields fields(*source, where, controller);
        AnimatorStateMachine machine;
        machine.name = parent < 0 ? layer.name : fields.String("name");
        machine.parent = parent;
        machine.entryName = fields.String("entry");
        machine.anyStateTransitions = ReadTransitions(fields.Array("anyState"), where, controller);
        machine.behaviours = ReadBehaviours(fields.Array("behaviours"), where, controller);
        layer.machines.push_back(std::move(machine));
        for (const JsonValue& item : fields.Array("states"))
            if (IsObject(item, "states of " + where, controller))
                layer.states.push_back(ReadState(item, index, where, controller));
        const std::vector<JsonValue>& children = fields.Array("machines");
        if (!children.empty() && depth == MaxMachineDepth)
        {
            Log::Error("AnimatorController '", controller, "': machines of layer '", layer.name,
                       "' nest deeper than ", MaxMachineDepth, ", skipping the deeper ones");
            continue;
        }
        for (const JsonValue& item : children)
            if (IsObject(item, "machines of " + where, controller))
                work.push_back({&item, index, depth + 1});
    }
    return layer;
}
} // namespace

std::shared_ptr<AnimatorController> AnimatorControllerReader::Read(std::string_view text,
                                                                   std::string_view name)
{
    JsonReadResult result = JsonReader::Read(text);
    if (!result.IsOk())
    {
        Log::Error("AnimatorController '", name, "': ", result.error->ToString(),
                   ", using an empty controller");
        auto empty = std::make_shared<AnimatorController>();
        empty->name = name;
        return empty;
    }
    return FromJson(result.value, name);
}

std::shared_ptr<AnimatorController> AnimatorControllerReader::FromJson(const JsonValue& document,
                                                                       std::string_view name)
{
    auto controller = std::make_shared<AnimatorController>();
    controller->name = name;
    if (!document.IsObject())
    {
        Log::Error("AnimatorController '", name,
                   "': the document is not an object, using an empty controller");
        return controller;
    }
    Fields fields(document, "the document", controller->name);
    if (std::string own = fields.String("name"); !own.empty())
        controller->name = own;
    for (const JsonValue& item : fields.Array("parameters"))
    {
        if (!IsObject(item, "parameters", controller->name))
            continue;
        Fields parameterFields(item, "a parameter", controller->name);
        AnimatorParameter parameter;
        parameter.name = parameterFields.String("name");
        parameter.type = parameterFields.Named("type", ParameterTypes, AnimatorParameterType::Float);
        if (parameter.type == AnimatorParameterType::Float)
            parameter.defaultValue.floatValue = parameterFields.Float("default", 0.0f);
        else if (parameter.type == AnimatorParameterType::Int)
            parameter.defaultValue.intValue = static_cast<int>(parameterFields.Float("default", 0.0f));
        else
            parameter.defaultValue.boolValue = parameterFields.Bool("default", false);
        controller->parameters.push_back(std::move(parameter));
    }
    for (const JsonValue& item : fields.Array("layers"))
        if (IsObject(item, "layers", controller->name))
            controller->layers.push_back(
                ReadLayer(item, static_cast<int>(controller->layers.size()), controller->name));
    controller->Link();
    return controller;
}

std::shared_ptr<AnimatorController> AnimatorControllerReader::Load(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        Log::Error("AnimatorController '", path, "': the file cannot be read, using an empty controller");
        auto empty = std::make_shared<AnimatorController>();
        empty->name = path;
        return empty;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return Read(text.str(), path);
}
