/*
 * Turns the progress of a shooting state into requests for shots: entering binds the weapons, sets
 * the playback speed and clears the flag that the updates check and set.
 */
#include "game/population/NPCShootingAssistant.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "game/population/SmartHumanoidWeaponController.h"
#include "game/weapons/Weapon.h"

static const bool npcShootingAssistantType =
    (StateMachineBehaviour::Register<NPCShootingAssistant>("NPCShootingAssistant"), true);

void NPCShootingAssistant::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int)
{
    // A delay of 0 leaves "ShootSpeed" as it was, which also avoids dividing by zero.
    if (SmartHumanoidWeaponController* weapons = weaponController.Bind(animator))
        if (const Weapon* weapon = weapons->CurrentWeapon(); weapon && weapon->AttackDelay > 0.0f)
            animator.SetFloat("ShootSpeed", 1.0f / weapon->AttackDelay);
    shooted = false;
}

void NPCShootingAssistant::OnStateUpdate(Animator&, const AnimatorStateInfo& stateInfo, int)
{
    if (!shooted)
    {
        if (SmartHumanoidWeaponController* weapons = weaponController.Get())
            weapons->InvokedAttack();
        shooted = true;
    }
    // Checked after the shot, so passing RearmTime takes effect on the next update.
    if (stateInfo.normalizedTime > RearmTime)
        shooted = false;
}
