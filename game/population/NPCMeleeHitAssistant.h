#pragma once

#include "engine/animation/StateMachineBehaviour.h"
#include "game/population/NPCWeaponBinding.h"

// On an NPC's melee states: the blow the state was entered for ("Melee" as it stood then) is
// started once per entry, on the state's first update.
class NPCMeleeHitAssistant : public StateMachineBehaviour
{
public:
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;

private:
    NPCWeaponBinding weaponController;
    int meleeAttackState = 0;
    bool hitted = false;
};
