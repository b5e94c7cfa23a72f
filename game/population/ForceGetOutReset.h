#pragma once

#include "engine/animation/StateMachineBehaviour.h"

// Clears the animator's forced get-out flag near the end of the state it rides on, once per entry,
// so the NPC's next exit from a vehicle is an ordinary one unless forced again.
class ForceGetOutReset : public StateMachineBehaviour
{
public:
    static constexpr float ResetNormalizedTime = 0.9f;

    void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnStateMachineEnter(Animator& animator, int stateMachinePathHash) override;
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;

private:
    bool reseted = false;
};
