/*
 * Turns a blow named by its state number into a span of time in which a damage trigger is open.
 * GetMeleeAttackState offers a state, MeleeAttack takes one back, starts the cooldown and leaves
 * two SwitchTrigger routines to open and close the matching trigger. Start-up keeps the configured
 * delay and lengths, and every change of attack speed is worked out from those. Init and DeInit
 * ready and close the triggers as the weapon changes hands, and Init may come before start-up.
 */
#include "game/weapons/MeleeWeapon.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/character/Player.h"
#include "game/economy/StatsManager.h"
#include "game/population/EntityManager.h"
#include "game/weapons/MeleeDamageTrigger.h"

static const bool meleeWeaponType = ComponentTypes::Register<MeleeWeapon>("MeleeWeapon");

void MeleeWeapon::MeleeAnim::Reflect(FieldVisitor& visitor)
{
    visitor.Field("AnimationState", AnimationState);
    visitor.Field("DamageTrigger", DamageTrigger);
    visitor.Field("AnimationLength", AnimationLength);
}

void MeleeWeapon::Reflect(FieldVisitor& visitor)
{
    Weapon::Reflect(visitor);
    visitor.Field("MeleeType", MeleeType);
    visitor.Field("MeleeAnimations", MeleeAnimations);
}

// Without stats the answer is 0, which UpdateDelay takes as leaving the weapon as it is.
static float AttackSpeedOf(const Player& player)
{
    const StatsManager* stats = player.stats.Get();
    return stats ? stats->GetPlayerStat(StatsList::MeleeWeaponAttackSpeed) : 0.0f;
}

void MeleeWeapon::OnStart()
{
    Weapon::OnStart();
    Archetype = WeaponArchetype::Melee;
    player = dynamic_cast<Player*>(WeaponOwner());
    InitUpgrades();
}

void MeleeWeapon::InitUpgrades()
{
    // Must run while the configured values still stand. After a speed of 1.25 has made 1 s into
    // 0.8 s, a second call would keep 0.8 as the base and shorten it to 0.64.
    baseDelay = AttackDelay;
    animationsLength.clear();
    for (MeleeAnim& animation : MeleeAnimations)
    {
        animationsLength.push_back(animation.AnimationLength);
        if (MeleeDamageTrigger* trigger = animation.DamageTrigger.Get())
        {
            trigger->Init(*this);
            trigger->Damage = Damage;
            trigger->SetAttackStatus(false);
        }
    }
    upgradesInited = true;
    if (player)
    {
        meleeWeaponPlayerAttackSpeed = AttackSpeedOf(*player);
        UpdateDelay(meleeWeaponPlayerAttackSpeed);
    }
}

void MeleeWeapon::UpdateDelay(float attackSpeed)
{
    // The controller may bind a pooled weapon before it has started: nothing is kept to scale yet.
    if (!upgradesInited || !(attackSpeed > 0))
        return;
    // Divides the kept base and not the current delay, so that successive speeds replace each
    // other and do not multiply.
    AttackDelay = baseDelay / attackSpeed;
    for (std::size_t i = 0; i < MeleeAnimations.size() && i < animationsLength.size(); ++i)
        MeleeAnimations[i].AnimationLength = animationsLength[i] / attackSpeed;
}

void MeleeWeapon::UpdateStats(const Player& holder)
{
    const float speed = AttackSpeedOf(holder);
    if (!(speed > meleeWeaponPlayerAttackSpeed))
        return;
    // Before start-up this changes nothing, though the speed is still noted; InitUpgrades then
    // reads a player's stat afresh.
    UpdateDelay(speed);
    meleeWeaponPlayerAttackSpeed = speed;
}

MeleeAttackState MeleeWeapon::GetMeleeAttackState()
{
    // Only MeleeAttack sets lastAttackTime, so asking for a state does not start the cooldown.
    if (Time::CurrentTime() - lastAttackTime < AttackDelay)
        return MeleeAttackState::Idle;
    if (MeleeAnimations.empty())
        return MeleeAttackState::None;
    animationRandom = random->Range(0, static_cast<int>(MeleeAnimations.size()));
    return MeleeAnimations[animationRandom].AnimationState;
}

void MeleeWeapon::Init()
{
    Weapon::Init();
    DamageTriggerActivator(true);
    // A pooled weapon comes back in other hands: its triggers and its player follow the new holder.
    player = dynamic_cast<Player*>(WeaponOwner());
    for (MeleeAnim& animation : MeleeAnimations)
        if (MeleeDamageTrigger* trigger = animation.DamageTrigger.Get())
            trigger->Init(*this);
}

void MeleeWeapon::DeInit()
{
    DamageTriggerActivator(false);
}

void MeleeWeapon::DamageTriggerActivator(bool activate)
{
    for (MeleeAnim& animation : MeleeAnimations)
        if (MeleeDamageTrigger* trigger = animation.DamageTrigger.Get())
        {
            // Closed on both ways, so a weapon put away in mid-swing does not come back with an
            // open trigger.
            trigger->SetAttackStatus(false);
            trigger->GetGameObject().SetActive(activate);
            if (activate)
                trigger->Damage = Damage;
        }
}

Routine MeleeWeapon::SwitchTrigger(Ref<MeleeDamageTrigger> trigger, float delay, bool open)
{
    // The trigger may be gone when the wait ends, so the Ref is resolved only afterwards.
    co_await Wait::Seconds(delay);
    if (MeleeDamageTrigger* alive = trigger.Get())
        alive->SetAttackStatus(open);
}

void MeleeWeapon::MeleeAttack(int attackState)
{
    if (!IsActiveAndEnabled())
        return;
    for (MeleeAnim& animation : MeleeAnimations)
    {
        if (static_cast<int>(animation.AnimationState) != attackState)
            continue;
        lastAttackTime = Time::CurrentTime();
        // Both waits count from now: an animation of 0.8 s opens its trigger at 0.16 s and closes
        // it at 0.8 s. Entries that share the state each swing and each raise the event.
        StartRoutine(SwitchTrigger(animation.DamageTrigger, animation.AnimationLength / 5.0f, true));
        StartRoutine(SwitchTrigger(animation.DamageTrigger, animation.AnimationLength, false));
        PerformAttackEvent.Invoke(*this);
    }
    // Outside the loop: one alarm for each call, even when no animation matched.
    HitAlarm();
}

void MeleeWeapon::HitAlarm()
{
    if (player)
        EntityManager::Instance().OverallAlarm(player, nullptr, GetTransform().GetPosition(), AlarmRange);
}

void MeleeWeapon::SetDamage(float newDamage)
{
    Damage = newDamage;
    for (MeleeAnim& animation : MeleeAnimations)
        if (MeleeDamageTrigger* trigger = animation.DamageTrigger.Get())
            trigger->Damage = newDamage;
}
