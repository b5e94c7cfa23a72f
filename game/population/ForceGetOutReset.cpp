/*
 * Drops the animator's "ForceGet" flag once the state passes 0.9 of its length; either enter
 * callback arms it again.
 */
#include "game/population/ForceGetOutReset.h"

#include "engine/animation/Animator.h"

// The comma expression runs Register during static initialisation, so controllers can name the
// type.
static const bool forceGetOutResetType =
    (StateMachineBehaviour::Register<ForceGetOutReset>("ForceGetOutReset"), true);

void ForceGetOutReset::OnStateEnter(Animator&, const AnimatorStateInfo&, int)
{
    reseted = false;
}

void ForceGetOutReset::OnStateMachineEnter(Animator&, int)
{
    reseted = false;
}

void ForceGetOutReset::OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int)
{
    if (reseted || stateInfo.normalizedTime <= ResetNormalizedTime)
        return;
    animator.SetBool("ForceGet", false);
    reseted = true;
}
