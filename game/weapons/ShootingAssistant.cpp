/*
 * Turns the time of an animator state into attack calls on the body's WeaponController. Entering
 * the state rearms the flag, and the updates call AttackWithWeapon, which repeats the request the
 * controller already holds.
 */
#include "game/weapons/ShootingAssistant.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/weapons/WeaponController.h"

static const bool shootingAssistantType =
    (StateMachineBehaviour::Register<ShootingAssistant>("ShootingAssistant"), true);

WeaponController* ShootingAssistant::Controller(Animator& animator)
{
    // Looked up on first use and kept; while none is found, each call searches again and logs
    // again.
    if (!weaponController.Get())
    {
        weaponController = animator.GetComponent<WeaponController>();
        if (!weaponController.Get())
            Log::Error("Can't find WeaponController");
    }
    return weaponController.Get();
}

void ShootingAssistant::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int)
{
    if (WeaponController* weapons = Controller(animator))
        if (const Weapon* weapon = weapons->CurrentWeapon.Get())
            animator.SetFloat("ShootSpeed", 1.0f / weapon->AttackDelay);
    shooted = false;
}

void ShootingAssistant::OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int)
{
    if (!shooted)
    {
        if (WeaponController* weapons = Controller(animator))
            weapons->AttackWithWeapon();
        shooted = true;
    }
    // Tested after the shot, so past 0.9 the flag is cleared within the same update and the next
    // one fires.
    if (stateInfo.normalizedTime > RearmTime)
        shooted = false;
}
