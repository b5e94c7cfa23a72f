#pragma once

#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorParameters.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <vector>

// Told of what an evaluation passes through, in the order it happens.
class AnimatorCallbacks
{
public:
    virtual ~AnimatorCallbacks() = default;
    virtual void StateEntered(int /*layer*/, int /*state*/, const AnimatorStateInfo& /*info*/) {}
    virtual void StateUpdated(int /*layer*/, int /*state*/, const AnimatorStateInfo& /*info*/) {}
    virtual void StateExited(int /*layer*/, int /*state*/, const AnimatorStateInfo& /*info*/) {}
    virtual void MachineEntered(int /*layer*/, int /*machine*/) {}
    virtual void MachineExited(int /*layer*/, int /*machine*/) {}
    virtual void EventPassed(int /*layer*/, const AnimatorStateEvent& /*event*/,
                             const AnimatorStateInfo& /*info*/)
    {
    }
};

// The motion an evaluation asks the root to make, in the object's own axes.
struct AnimatorRootMotion
{
    Vector3 localDeltaPosition;
    float deltaYaw = 0.0f; // degrees about the vertical axis
};

// One animator's run through a controller: parameter values, each layer's state, time and
// transition. Plain logic with no object behind it, so the rules are tested on their own.
//
// An evaluation, per layer: the first one enters the entry state; playing states advance by
// delta × playback speed × state speed × speed parameter; events passed on the way are raised;
// a transition under way finishes once its duration has run, or, with none under way, the first
// transition whose conditions and exit time hold starts (any-state ones first, outermost machine
// first, then the current state's in order) and consumes the triggers it tested; states that
// went on playing get their update. A transition is never interrupted.
class AnimatorPlayback
{
public:
    AnimatorPlayback() = default;
    explicit AnimatorPlayback(std::shared_ptr<const AnimatorController> controller);

    const AnimatorController* GetController() const { return controller.get(); }
    const std::shared_ptr<const AnimatorController>& GetSharedController() const { return controller; }
    AnimatorParameters& Parameters() { return parameters; }
    const AnimatorParameters& Parameters() const { return parameters; }

    void Evaluate(float deltaTime, float playbackSpeed, AnimatorCallbacks& callbacks);
    // Back to the entry states with default parameters; asked for during an evaluation (by a
    // behaviour, an event), it waits until that evaluation has finished.
    void Reset();

    int LayerCount() const { return static_cast<int>(layers.size()); }
    AnimatorStateInfo GetCurrentStateInfo(int layer) const;
    AnimatorStateInfo GetNextStateInfo(int layer) const; // invalid outside a transition
    bool IsInTransition(int layer) const;
    float GetTransitionProgress(int layer) const; // 0..1, 0 outside a transition
    int GetCurrentState(int layer) const; // index in the layer's states, -1 before the first evaluation
    int GetNextState(int layer) const;

    // The root motion of layer 0 over the last evaluation, blended across its transition.
    const AnimatorRootMotion& GetRootMotion() const { return rootMotion; }

private:
    struct Slot
    {
        int state = -1;
        float time = 0.0f;       // seconds along the state, negative when playing backward from its start
        bool fresh = true;       // entered and not yet advanced
        bool startCounts = true; // the last advance began at the entry point, which counts as passed
        float lastFrom = 0.0f;   // normalized span of the last advance
        float lastTo = 0.0f;
    };
    struct LayerRun
    {
        Slot current;
        Slot next;
        float transitionElapsed = 0.0f;
        float transitionDuration = 0.0f;
        bool started = false;
    };

    void EvaluateLayer(int layerIndex, float deltaTime, float playbackSpeed, AnimatorCallbacks& callbacks);
    void Enter(int layerIndex, Slot& slot, int state, float normalizedTime, int fromState,
               AnimatorCallbacks& callbacks);
    void FinishTransition(int layerIndex, AnimatorCallbacks& callbacks);
    void Advance(int layerIndex, Slot& slot, float deltaTime, float playbackSpeed);
    void RaiseEvents(int layerIndex, const Slot& slot, AnimatorCallbacks& callbacks);
    const AnimatorTransition* ChooseTransition(int layerIndex) const;
    bool Holds(int layerIndex, const AnimatorTransition& transition, const Slot& source) const;
    bool ConditionHolds(const AnimatorCondition& condition) const;
    void ConsumeTriggers(const AnimatorTransition& transition);
    float SpeedOf(const AnimatorState& state) const;
    AnimatorStateInfo InfoOf(int layerIndex, const Slot& slot) const;
    void AddRootMotion(const AnimatorLayer& layer, const LayerRun& run, float deltaTime, float playbackSpeed);
    void ApplyReset();

    std::shared_ptr<const AnimatorController> controller;
    AnimatorParameters parameters;
    std::vector<LayerRun> layers;
    AnimatorRootMotion rootMotion;
    bool evaluating = false;
    bool resetPending = false;
};
