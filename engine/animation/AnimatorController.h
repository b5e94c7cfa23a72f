#pragma once

#include "engine/core/JsonValue.h"
#include "engine/core/MethodList.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class AnimationClip;

// The shared, read-only description of an animator's state machines: what assets/animators/*.json
// holds. Many animators play one controller; each keeps its own values and times (AnimatorPlayback).
//
// Fill the names (parameter, target, state) and call Link(): it resolves them to indices, computes
// the ids and full paths, and logs and repairs whatever does not resolve, so a broken document
// still gives a controller that plays.

enum class AnimatorParameterType
{
    Float,
    Int,
    Bool,
    Trigger,
};

// A parameter's value; only the member of the parameter's type is meaningful.
struct AnimatorValue
{
    float floatValue = 0.0f;
    int intValue = 0;
    bool boolValue = false; // bools and triggers
};

struct AnimatorParameter
{
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    AnimatorValue defaultValue;
    int id = 0; // AnimatorHash of the name, set by Link
};

enum class AnimatorConditionMode
{
    If,       // bool or trigger is set
    IfNot,    // bool is clear
    Greater,  // float or int above the threshold
    Less,     // float or int below the threshold
    Equals,   // int equal to the threshold
    NotEqual, // int not equal to the threshold
};

struct AnimatorCondition
{
    std::string parameterName;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
    int parameter = -1; // index in the controller's parameters, set by Link
};

struct AnimatorTransition
{
    // A state of the owner's machine, a sub-machine of it (entered at its entry state), or a path
    // from the layer's root machine ("Climb.Start").
    std::string targetName;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f; // normalized time of the source state
    float duration = 0.0f; // seconds of cross-fade
    float offset = 0.0f;   // normalized time at which the target starts
    // Any-state transitions only. Off by default: an any-state transition on a bool would
    // otherwise restart its own target on every evaluation while the bool stays set.
    bool canTransitionToSelf = false;
    int target = -1; // state index in the layer, set by Link
};

// A named method called on the animator's object when playback passes a time of the state.
struct AnimatorStateEvent
{
    float normalizedTime = 0.0f; // within one loop: 0..1
    std::string method;
    MethodArgument argument; // none when the method takes none
};

// A state behaviour to create per animator: a registered type name and the field values to apply.
struct AnimatorBehaviourEntry
{
    std::string type;
    JsonValue fields; // an object of field name to value, or null
};

// How a stand-in figure is posed while a state without a clip plays.
enum class StandInPose
{
    Stand,
    Walk, // a walk cycle whose pace follows the state's root speed: walk and run alike
    Crouch,
    Fall, // arms up
};

struct AnimatorState
{
    std::string name;
    std::string tag;
    int machine = 0;                // the machine holding the state
    float length = 1.0f;            // seconds of one loop at speed 1
    float speed = 1.0f;             // negative plays backward
    std::string speedParameterName; // a float parameter multiplying the speed ("ShootSpeed"), or empty
    bool loop = true;
    Vector3 rootVelocity;  // m/s in the object's own axes, at speed 1
    float turnRate = 0.0f; // degrees per second about the vertical axis, at speed 1
    std::string clipName;  // empty: the figure is posed procedurally from `pose`
    StandInPose pose = StandInPose::Stand;
    std::vector<AnimatorStateEvent> events;
    std::vector<AnimatorBehaviourEntry> behaviours;
    std::vector<AnimatorTransition> transitions; // checked in this order

    // Set by Link.
    std::string fullPath; // "Layer.Machine.State"
    int nameHash = 0;
    int fullPathHash = 0;
    int tagHash = 0;
    int speedParameter = -1;
    std::vector<int> machinePath;              // the machines holding the state, the root first
    std::shared_ptr<const AnimationClip> clip; // given by the reader when it found clipName
};

struct AnimatorStateMachine
{
    std::string name;
    int parent = -1;       // -1 for the layer's root machine, which is machine 0
    std::string entryName; // a state or a sub-machine of this machine; empty: its first state
    std::vector<AnimatorTransition> anyStateTransitions;
    std::vector<AnimatorBehaviourEntry> behaviours; // also told of every state inside the machine

    // Set by Link.
    std::string fullPath;
    int entryState = -1; // the state this machine is entered at (through nested entries)
};

struct AnimatorLayer
{
    std::string name;
    float weight = 1.0f;
    bool ikPass = false;                           // the animator calls OnAnimatorIK for this layer
    std::vector<AnimatorStateMachine> machines{1}; // machines[0] is the root
    std::vector<AnimatorState> states;

    int FindState(std::string_view nameOrPath) const; // short name, full path or path below the layer; -1
    bool IsInside(int state, int machine) const;      // the state lies in the machine or below it
};

class AnimatorController
{
public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    void Link();
    int FindParameter(int id) const; // index, or -1
    int FindLayer(std::string_view layerName) const;

private:
    void LinkLayer(AnimatorLayer& layer);
    void LinkTransition(AnimatorLayer& layer, int machine, AnimatorTransition& transition,
                        std::string_view owner);
    int LinkParameter(std::string_view parameterName, std::string_view owner, std::string_view fallback);
};
