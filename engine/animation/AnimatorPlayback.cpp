/*
 * Steps an animator controller through time: each Evaluate moves the playing states on, raises the
 * events they passed and starts or finishes transitions, reporting to the caller through
 * callbacks. A layer has a current slot and, while a transition runs, a next slot as well. Advance
 * records in the slot the normalized span it has just covered; events, exit times and clip root
 * motion are all worked out from that span, so Advance has to come before them. The controller is
 * only read here; parameters, slots and root motion are what changes. Callbacks run in the middle
 * of an evaluation, which is why a reset asked for there is put off to its end.
 */
#include "engine/animation/AnimatorPlayback.h"

#include "engine/animation/AnimationClip.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace
{
// A frame long enough to pass more loops than this raises the events of the last ones only: a
// hitch must not turn into a burst of hundreds of footsteps.
constexpr int MaxLoopsPerAdvance = 16;

// Whether an advance from `from` to `to` passed the point p. The end counts; the start counts
// only for a state just entered, so an event at a state's very beginning is raised once.
bool Passed(float from, float to, bool includeStart, float p)
{
    // Spans follow one another and share an end point, so equality with the start is settled
    // first. A mark at 0.5 is passed by the span 0.25 to 0.5 and not again by 0.5 to 0.75.
    if (p == from)
        return includeStart;
    return to >= from ? (p > from && p <= to) : (p < from && p >= to);
}

// Calls visit(k) for each loop number k whose marks may lie between from and to, in playback order.
template <typename Visit> void ForEachLoop(float from, float to, bool loop, Visit visit)
{
    if (!loop)
    {
        // Without looping there is one set of marks, so time running on past 1 meets none of them
        // again.
        visit(0);
        return;
    }
    // A mark t of loop k sits at k + t with t in [0, 1], so loop floor(low) − 1 can still reach low.
    int first = static_cast<int>(std::floor(std::min(from, to))) - 1;
    // From 0.9 to 2.1 the loops visited are −1, 0, 1 and 2. That is wider than needed, so visitors
    // must still test each mark with Passed.
    int last = static_cast<int>(std::floor(std::max(from, to)));
    if (to >= from)
        for (int k = std::max(first, last - MaxLoopsPerAdvance); k <= last; ++k)
            visit(k);
    else
        for (int k = last; k >= std::max(first, last - MaxLoopsPerAdvance); --k)
            visit(k);
}
} // namespace

// The parameters keep a raw pointer to the controller that the shared pointer owns. It is taken
// from the member, since the argument of the same name is empty after the move, and this relies on
// controller being declared before parameters.
AnimatorPlayback::AnimatorPlayback(std::shared_ptr<const AnimatorController> controller)
    : controller(std::move(controller)), parameters(this->controller.get())
{
    if (this->controller)
        layers.resize(this->controller->layers.size());
}

void AnimatorPlayback::Evaluate(float deltaTime, float playbackSpeed, AnimatorCallbacks& callbacks)
{
    if (!controller)
        return;
    // A callback may call back into here. A nested run would change the slots the outer one is
    // still working on, so it is refused and time does not advance twice.
    if (evaluating)
    {
        Log::Error("Animator (", controller->name, "): evaluation asked for from inside one, ignoring it");
        return;
    }
    evaluating = true;
    // Cleared up front, so a controller without layers, or with an empty layer 0, reports no
    // motion instead of the previous frame's.
    rootMotion = {};
    for (int i = 0; i < static_cast<int>(layers.size()); ++i)
        EvaluateLayer(i, deltaTime, playbackSpeed, callbacks);
    evaluating = false;
    // Runs after the flag is cleared and every layer is done, when no code still refers to the
    // slots being overwritten.
    if (resetPending)
        ApplyReset();
}

void AnimatorPlayback::Reset()
{
    if (evaluating)
        resetPending = true;
    else
        ApplyReset();
}

void AnimatorPlayback::ApplyReset()
{
    resetPending = false;
    parameters.ResetToDefaults();
    // Each layer goes back to not started, so the next evaluation enters its entry state again. No
    // exit callbacks are raised for the states dropped here.
    layers.assign(layers.size(), LayerRun{});
    rootMotion = {};
}

void AnimatorPlayback::EvaluateLayer(int layerIndex, float deltaTime, float playbackSpeed,
                                     AnimatorCallbacks& callbacks)
{
    const AnimatorLayer& layer = controller->layers[layerIndex];
    LayerRun& run = layers[layerIndex];
    if (layer.states.empty())
        return;
    // Entry and first advance share one evaluation, so the entry state also gets its first update
    // in it. The source of −1 makes Enter report every machine on the path.
    if (!run.started)
    {
        run.started = true;
        Enter(layerIndex, run.current, layer.machines[0].entryState, 0.0f, -1, callbacks);
    }

    Advance(layerIndex, run.current, deltaTime, playbackSpeed);
    if (run.next.state >= 0)
    {
        Advance(layerIndex, run.next, deltaTime, playbackSpeed);
        // The fade follows playback speed but not the states' own speeds. The absolute value lets
        // it finish under backward playback too; at playback speed 0 it stands still.
        run.transitionElapsed += std::abs(deltaTime * playbackSpeed);
    }
    // Needs the spans just recorded, and must come before a transition finishes, because finishing
    // drops the source slot that the blend reads.
    if (layerIndex == 0)
        AddRootMotion(layer, run, deltaTime, playbackSpeed);
    // Events come before any change of state, so a mark in a state's last span is still raised
    // when that state is left in this evaluation.
    RaiseEvents(layerIndex, run.current, callbacks);
    if (run.next.state >= 0)
        RaiseEvents(layerIndex, run.next, callbacks);

    // Finishing and choosing are alternatives: after a fade ends, the next transition is looked
    // for in the following evaluation at the earliest.
    if (run.next.state >= 0)
    {
        if (run.transitionElapsed >= run.transitionDuration)
            FinishTransition(layerIndex, callbacks);
    }
    else if (const AnimatorTransition* transition = ChooseTransition(layerIndex))
    {
        // Cleared before the target is entered, so a trigger set again by an enter callback
        // survives.
        ConsumeTriggers(*transition);
        run.transitionElapsed = 0.0f;
        run.transitionDuration = transition->duration;
        Enter(layerIndex, run.next, transition->target, transition->offset, run.current.state, callbacks);
        // Without a duration the transition is a cut. The target becomes current at once, its
        // enter callback coming before the source's exit.
        if (run.transitionDuration <= 0.0f)
            FinishTransition(layerIndex, callbacks);
    }

    // A state entered in this evaluation waits for its first advance before its first update.
    if (run.current.state >= 0 && !run.current.fresh)
        callbacks.StateUpdated(layerIndex, run.current.state, InfoOf(layerIndex, run.current));
    if (run.next.state >= 0 && !run.next.fresh)
        callbacks.StateUpdated(layerIndex, run.next.state, InfoOf(layerIndex, run.next));
}

void AnimatorPlayback::Enter(int layerIndex, Slot& slot, int state, float normalizedTime, int fromState,
                             AnimatorCallbacks& callbacks)
{
    const AnimatorLayer& layer = controller->layers[layerIndex];
    slot = Slot{};
    slot.state = state;
    // The offset is a fraction of the state: 0.25 into a state of 2 s starts at 0.5 s.
    slot.time = normalizedTime * layer.states[state].length;
    slot.lastFrom = slot.lastTo = normalizedTime;
    // Machines that already contain the source are not entered again. Moving between two states of
    // one machine therefore reports the state alone.
    for (int machine : layer.states[state].machinePath)
        if (fromState < 0 || !layer.IsInside(fromState, machine))
            callbacks.MachineEntered(layerIndex, machine);
    callbacks.StateEntered(layerIndex, state, InfoOf(layerIndex, slot));
}

void AnimatorPlayback::FinishTransition(int layerIndex, AnimatorCallbacks& callbacks)
{
    const AnimatorLayer& layer = controller->layers[layerIndex];
    LayerRun& run = layers[layerIndex];
    // A copy, because the slot is overwritten before the callbacks run. By then the queries
    // already show the target as current and no transition under way.
    Slot source = run.current;
    run.current = run.next;
    run.next = Slot{};
    run.transitionElapsed = 0.0f;
    run.transitionDuration = 0.0f;
    callbacks.StateExited(layerIndex, source.state, InfoOf(layerIndex, source));
    const std::vector<int>& path = layer.states[source.state].machinePath;
    // Walks the path in reverse, so machines are left in the opposite order to entering. Those
    // that also contain the target stay entered.
    for (auto machine = path.rbegin(); machine != path.rend(); ++machine)
        if (!layer.IsInside(run.current.state, *machine))
            callbacks.MachineExited(layerIndex, *machine);
}

void AnimatorPlayback::Advance(int layerIndex, Slot& slot, float deltaTime, float playbackSpeed)
{
    const AnimatorState& state = controller->layers[layerIndex].states[slot.state];
    // Normalized time is not wrapped: 2.3 means the third loop, 30% of the way through.
    // ForEachLoop counts on this to number the loops.
    slot.lastFrom = slot.time / state.length;
    slot.time += deltaTime * playbackSpeed * SpeedOf(state);
    slot.lastTo = slot.time / state.length;
    // Takes the old value of fresh before it is cleared, so the start point counts in the first
    // advance after entry and in no later one.
    slot.startCounts = slot.fresh;
    slot.fresh = false;
}

void AnimatorPlayback::RaiseEvents(int layerIndex, const Slot& slot, AnimatorCallbacks& callbacks)
{
    const AnimatorState& state = controller->layers[layerIndex].states[slot.state];
    if (state.events.empty())
        return;
    bool forward = slot.lastTo >= slot.lastFrom;
    int count = static_cast<int>(state.events.size());
    ForEachLoop(slot.lastFrom, slot.lastTo, state.loop, [&](int k) {
        for (int i = 0; i < count; ++i)
        {
            // The list is walked backward when time runs backward. Events come out in playback
            // order only if the list is sorted by time.
            const AnimatorStateEvent& event = state.events[forward ? i : count - 1 - i];
            // Marks are placed on the unwrapped scale: an event at 0.5 in loop 2 is compared as
            // 2.5. The info passed along holds the time at the end of the advance, not at the
            // event.
            if (Passed(slot.lastFrom, slot.lastTo, slot.startCounts,
                       static_cast<float>(k) + event.normalizedTime))
                callbacks.EventPassed(layerIndex, event, InfoOf(layerIndex, slot));
        }
    });
}

const AnimatorTransition* AnimatorPlayback::ChooseTransition(int layerIndex) const
{
    const AnimatorLayer& layer = controller->layers[layerIndex];
    const Slot& current = layers[layerIndex].current;
    const AnimatorState& state = layer.states[current.state];
    // Only machines containing the current state are asked. The target test keeps a bool that
    // stays true from restarting the same state every evaluation, unless the transition allows
    // that.
    for (int machine : state.machinePath)
        for (const AnimatorTransition& transition : layer.machines[machine].anyStateTransitions)
            if ((transition.target != current.state || transition.canTransitionToSelf) &&
                Holds(layerIndex, transition, current))
                return &transition;
    for (const AnimatorTransition& transition : state.transitions)
        if (Holds(layerIndex, transition, current))
            return &transition;
    return nullptr;
}

bool AnimatorPlayback::Holds(int layerIndex, const AnimatorTransition& transition, const Slot& source) const
{
    // With no conditions this loop passes, leaving the exit time alone to decide.
    for (const AnimatorCondition& condition : transition.conditions)
        if (!ConditionHolds(condition))
            return false;
    if (!transition.hasExitTime)
        return true;
    // Below 1 on a looping state the exit time comes round once a loop; otherwise it is a point
    // of no return that, once passed, lets the transition go whenever its conditions hold.
    const AnimatorState& state = controller->layers[layerIndex].states[source.state];
    if (state.loop && transition.exitTime < 1.0f)
    {
        bool passed = false;
        ForEachLoop(source.lastFrom, source.lastTo, true, [&](int k) {
            passed = passed || Passed(source.lastFrom, source.lastTo, source.startCounts,
                                      static_cast<float>(k) + transition.exitTime);
        });
        return passed;
    }
    return source.lastTo >= transition.exitTime;
}

bool AnimatorPlayback::ConditionHolds(const AnimatorCondition& condition) const
{
    const AnimatorValue& value = parameters.ValueAt(condition.parameter);
    bool isInt = controller->parameters[condition.parameter].type == AnimatorParameterType::Int;
    // Greater and Less compare as floats, so an int parameter is converted first.
    float number = isInt ? static_cast<float>(value.intValue) : value.floatValue;
    switch (condition.mode)
    {
    case AnimatorConditionMode::If:
        return value.boolValue;
    case AnimatorConditionMode::IfNot:
        return !value.boolValue;
    case AnimatorConditionMode::Greater:
        return number > condition.threshold;
    case AnimatorConditionMode::Less:
        return number < condition.threshold;
    case AnimatorConditionMode::Equals:
        return value.intValue == Mathf::TruncToInt(condition.threshold);
    case AnimatorConditionMode::NotEqual:
        return value.intValue != Mathf::TruncToInt(condition.threshold);
    }
    return false;
}

void AnimatorPlayback::ConsumeTriggers(const AnimatorTransition& transition)
{
    // Clears every trigger the transition names, whatever the condition's mode. Triggers that only
    // other transitions test stay set.
    for (const AnimatorCondition& condition : transition.conditions)
        if (controller->parameters[condition.parameter].type == AnimatorParameterType::Trigger)
            parameters.ClearTriggerAt(condition.parameter);
}

float AnimatorPlayback::SpeedOf(const AnimatorState& state) const
{
    // A negative index means no speed parameter. Otherwise the two multiply: speed 2 with a
    // parameter of 0.5 plays at 1, and a parameter of 0 holds the state still.
    return state.speedParameter < 0 ? state.speed
                                    : state.speed * parameters.ValueAt(state.speedParameter).floatValue;
}

AnimatorStateInfo AnimatorPlayback::InfoOf(int layerIndex, const Slot& slot) const
{
    AnimatorStateInfo info;
    // An empty slot has no state to look up, so the default info goes back without valid being
    // set.
    if (slot.state < 0)
        return info;
    const AnimatorState& state = controller->layers[layerIndex].states[slot.state];
    info.nameHash = state.nameHash;
    info.fullPathHash = state.fullPathHash;
    info.tagHash = state.tagHash;
    info.normalizedTime = slot.time / state.length;
    info.length = state.length;
    info.speed = state.speed;
    info.speedMultiplier =
        state.speedParameter < 0 ? 1.0f : parameters.ValueAt(state.speedParameter).floatValue;
    info.loop = state.loop;
    info.valid = true;
    return info;
}

void AnimatorPlayback::AddRootMotion(const AnimatorLayer& layer, const LayerRun& run, float deltaTime,
                                     float playbackSpeed)
{
    // The authored velocity over this evaluation, plus what the clip's root curves moved.
    auto deltaOf = [&](const Slot& slot) {
        const AnimatorState& state = layer.states[slot.state];
        // A velocity of 1.5 at state speed 2 over 0.1 s moves 0.3. The clip's part below is not
        // scaled by speed, since the span it is read over already includes it.
        Vector3 delta = state.rootVelocity * (SpeedOf(state) * playbackSpeed * deltaTime);
        if (state.clip)
            delta +=
                state.clip->RootDelta(slot.lastFrom * state.clip->length, slot.lastTo * state.clip->length);
        return delta;
    };
    auto turnOf = [&](const Slot& slot) {
        const AnimatorState& state = layer.states[slot.state];
        return state.turnRate * SpeedOf(state) * playbackSpeed * deltaTime;
    };
    rootMotion.localDeltaPosition = deltaOf(run.current);
    rootMotion.deltaYaw = turnOf(run.current);
    if (run.next.state < 0)
        return;
    // The elapsed time already includes this evaluation, so 0.1 s into a 0.4 s fade weighs the
    // target at 0.25.
    float weight =
        run.transitionDuration > 0.0f ? std::min(1.0f, run.transitionElapsed / run.transitionDuration) : 1.0f;
    rootMotion.localDeltaPosition =
        Vector3::LerpUnclamped(rootMotion.localDeltaPosition, deltaOf(run.next), weight);
    rootMotion.deltaYaw += (turnOf(run.next) - rootMotion.deltaYaw) * weight;
}

AnimatorStateInfo AnimatorPlayback::GetCurrentStateInfo(int layer) const
{
    if (layer < 0 || layer >= LayerCount())
        return {};
    return InfoOf(layer, layers[layer].current);
}

AnimatorStateInfo AnimatorPlayback::GetNextStateInfo(int layer) const
{
    if (layer < 0 || layer >= LayerCount())
        return {};
    return InfoOf(layer, layers[layer].next);
}

bool AnimatorPlayback::IsInTransition(int layer) const
{
    return layer >= 0 && layer < LayerCount() && layers[layer].next.state >= 0;
}

float AnimatorPlayback::GetTransitionProgress(int layer) const
{
    // The first test also checks the layer's range, so it must precede the indexing.
    if (!IsInTransition(layer) || layers[layer].transitionDuration <= 0.0f)
        return 0.0f;
    return std::min(1.0f, layers[layer].transitionElapsed / layers[layer].transitionDuration);
}

int AnimatorPlayback::GetCurrentState(int layer) const
{
    return layer >= 0 && layer < LayerCount() ? layers[layer].current.state : -1;
}

int AnimatorPlayback::GetNextState(int layer) const
{
    return layer >= 0 && layer < LayerCount() ? layers[layer].next.state : -1;
}
