/*
 * Passes a melee state's blow from the animator to the weapon controller. Entering the state
 * stores the blow's number and arms previousInteger; the first update spends it.
 */
#include "game/weapons/MeleeHitAssistant.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/GameManager.h"
#include "game/weapons/WeaponController.h"

static const bool meleeHitAssistantType =
    (StateMachineBehaviour::Register<MeleeHitAssistant>("MeleeHitAssistant"), true);

WeaponController* MeleeHitAssistant::Controller(Animator& animator)
{
    // A failed search is not remembered, so each call repeats it until a controller is found.
    if (!weaponController.Get())
    {
        weaponController = animator.GetComponent<WeaponController>();
        // NPC bodies share these states without a controller of this kind: quiet unless debugging.
        if (!weaponController.Get() && GameManager::ShowDebugs)
            Log::Error("Can't find WeaponController");
    }
    return weaponController.Get();
}

void MeleeHitAssistant::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int)
{
    previousInteger = 0;
    meleeAttackState = animator.GetInteger("Melee");
    Controller(animator);
}

void MeleeHitAssistant::OnStateUpdate(Animator& animator, const AnimatorStateInfo&, int)
{
    if (previousInteger != 0)
        return;
    // Spent before the controller is looked up, so a body without one does not search again on
    // every frame.
    previousInteger = 1;
    if (WeaponController* weapons = Controller(animator))
        weapons->MeleeWeaponAttack(meleeAttackState);
}
