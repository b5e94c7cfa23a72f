#pragma once

#include "engine/animation/StateMachineBehaviour.h"

// While its state plays, the graphic on the animator's object fades in and out once: alpha 0 at the
// state's start and end, 1 halfway. Clips move transforms only; this is how a blink shows.
class GraphicAlphaPulse : public StateMachineBehaviour
{
public:
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnStateExit(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;

private:
    static void SetAlpha(Animator& animator, float alpha);
};
