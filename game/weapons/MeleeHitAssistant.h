#pragma once

#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/Ref.h"

class WeaponController;

// On the animator's melee states: the blow the driver chose ("Melee") is struck once, on the state's
// first update.
class MeleeHitAssistant : public StateMachineBehaviour
{
public:
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;

private:
    WeaponController* Controller(Animator& animator);

    Ref<WeaponController> weaponController;
    int previousInteger = 0; // 0 until this entry's blow is struck
    int meleeAttackState = 0;
};
