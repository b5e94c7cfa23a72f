#pragma once

#include "engine/animation/AnimatorStateInfo.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class Animator;
class FieldVisitor;

// Logic that rides on animator states: fire the shot while the shooting state plays, swing the
// blade once per melee state. A controller names behaviours by type on its states (and on its
// machines, which then hear of every state inside them). Each animator makes its own instance of
// each on first use, so a behaviour's flags belong to one figure; it reaches the figure through
// the animator it is handed.
//
// Register a class once, before controllers naming it are played:
//   StateMachineBehaviour::Register<ShootingAssistant>("ShootingAssistant");
class StateMachineBehaviour
{
public:
    using Factory = std::function<std::unique_ptr<StateMachineBehaviour>()>;

    virtual ~StateMachineBehaviour() = default;

    // The fields a controller document may set ("fields" of the behaviour's entry).
    virtual void Reflect(FieldVisitor& /*visitor*/) {}

    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/,
                              int /*layerIndex*/)
    {
    }
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/,
                               int /*layerIndex*/)
    {
    }
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/,
                             int /*layerIndex*/)
    {
    }
    // On a machine's behaviours: the machine was entered, or left; the hash is of its full path.
    virtual void OnStateMachineEnter(Animator& /*animator*/, int /*stateMachinePathHash*/) {}
    virtual void OnStateMachineExit(Animator& /*animator*/, int /*stateMachinePathHash*/) {}

    template <typename T> static void Register(std::string typeName)
    {
        RegisterFactory(std::move(typeName), [] { return std::make_unique<T>(); });
    }
    static void RegisterFactory(std::string typeName, Factory factory);
    // A new instance of a registered type, or null when none is registered under the name.
    static std::unique_ptr<StateMachineBehaviour> Create(std::string_view typeName);
};
