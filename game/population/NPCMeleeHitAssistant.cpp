/*
 * Passes an animator's melee state on to the NPC's weapons: entering binds them and clears the
 * flag that the updates then check.
 */
#include "game/population/NPCMeleeHitAssistant.h"

#include "engine/animation/Animator.h"
#include "game/population/SmartHumanoidWeaponController.h"

static const bool npcMeleeHitAssistantType =
    (StateMachineBehaviour::Register<NPCMeleeHitAssistant>("NPCMeleeHitAssistant"), true);

void NPCMeleeHitAssistant::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int)
{
    weaponController.Bind(animator);
    meleeAttackState = animator.GetInteger("Melee");
    hitted = false;
}

void NPCMeleeHitAssistant::OnStateUpdate(Animator&, const AnimatorStateInfo&, int)
{
    if (hitted)
        return;
    if (SmartHumanoidWeaponController* weapons = weaponController.Get())
        weapons->MeleeWeaponAttack(meleeAttackState);
    // Set even when no weapons are bound: that entry's blow is dropped, not tried again on a later
    // update.
    hitted = true;
}
