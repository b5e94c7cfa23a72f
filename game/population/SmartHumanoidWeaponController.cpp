/*
 * Borrows a pooled weapon set for an NPC, keeps at most one of its weapons current and turns that
 * weapon's state into an AttackState for the caller. Init must run before weapons can be used, and
 * DeInit gives the set back. Every switch goes through ChangeWeapon, which shuts the old weapon
 * down before the new one is activated and its events are bound here. Attack stores a victim, and
 * InvokedAttack later passes it to the current weapon, whose events come back to the handlers that
 * play sounds and effects and deliver damage.
 */
#include "game/population/SmartHumanoidWeaponController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/character/HitEntity.h"
#include "game/core/PoolManager.h"
#include "game/population/BaseNPC.h"
#include "game/population/BaseStatusNPC.h"
#include "game/population/SpecificNPCLinks.h"
#include "game/population/WeaponForSmartHumanoidNPC.h"
#include "game/weapons/MeleeWeapon.h"
#include "game/weapons/RangedWeapon.h"
#include "game/weapons/WeaponManager.h"

static const bool smartHumanoidWeaponControllerType =
    ComponentTypes::Register<SmartHumanoidWeaponController>("SmartHumanoidWeaponController");

void SmartHumanoidWeaponController::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("DebugLog", DebugLog);
    visitor.Field("WeaponAudio", WeaponAudio);
}

void SmartHumanoidWeaponController::Init(BaseNPC& controlledNPC)
{
    controllerOwner = controlledNPC.StatusNpc.Get();
    const SpecificNPCLinks* links = controlledNPC.SpecificNpcLinks.Get();
    GameObject* usingWeapons = links ? links->UsingWeapons.Get() : nullptr;
    // The component is checked on the source object first because the pool call below dereferences
    // it. On this early return currentWeapon is left alone, and the other methods accept a null
    // weapon.
    if (!usingWeapons || !usingWeapons->GetComponent<WeaponForSmartHumanoidNPC>())
    {
        Log::Error("NPC '", controlledNPC.GetGameObject().GetName(), "' has no weapon set: it fights unarmed");
        return;
    }
    WeaponForSmartHumanoidNPC& set = PoolManager::Instance().GetFromPool(
        *usingWeapons->GetComponent<WeaponForSmartHumanoidNPC>(), GetTransform().GetPosition(),
        GetTransform().GetRotation());
    // The local pose is reset after parenting because it is relative to the parent: the set then
    // sits exactly on this transform and moves with it.
    set.GetTransform().SetParent(&GetTransform(), false);
    set.GetTransform().SetLocalPosition(Vector3::Zero);
    set.GetTransform().SetLocalRotation(Quaternion::Identity);
    set.Init(controlledNPC, *this);
    currentInitedWeapons = &set;
    // Weapons is read only after the set's Init, which receives this controller. A lone weapon is
    // taken directly, without an ammo test, since ActivateWeaponByType refuses to switch when
    // there are fewer than two. With more, a ranged weapon with ammo is preferred and melee is the
    // fallback.
    if (Weapons.empty())
        Log::Error("Weapon set '", usingWeapons->GetName(), "' holds no weapon: its NPC fights unarmed");
    else if (Weapons.size() == 1)
        ChangeWeapon(*Weapons[0].Get());
    else if (!ActivateWeaponByType(WeaponArchetype::Ranged))
        ActivateWeaponByType(WeaponArchetype::Melee);
}

void SmartHumanoidWeaponController::DeInit()
{
    controllerOwner = nullptr;
    victim = nullptr;
    // The current weapon is released while the set is still held, so its handlers are unbound
    // before the set goes back to the pool for another user.
    DeInitWeapon();
    if (WeaponForSmartHumanoidNPC* set = currentInitedWeapons.Get())
    {
        set->DeInit();
        PoolManager::Instance().ReturnToPool(set);
    }
    currentInitedWeapons = nullptr;
    Weapons.clear();
}

bool SmartHumanoidWeaponController::CurrentIs(WeaponArchetype archetype) const
{
    const Weapon* weapon = currentWeapon.Get();
    return weapon && weapon->Archetype == archetype;
}

// Rebuilds the shared attackState on each call, so nothing lingers from the previous one. The
// returned reference points to that member, and the next call overwrites it; copy it to keep a
// result.
const AttackState& SmartHumanoidWeaponController::UpdateAttackState(bool attack)
{
    attackState = AttackState{};
    attackState.MeleeAttackState = MeleeAttackState::None;
    attackState.RangedAttackState = RangedAttackState::None;
    attackState.RangedWeaponType = RangedWeaponType::None;
    attackState.MeleeWeaponType = MeleeWeaponType::Hand;
    Weapon* weapon = currentWeapon.Get();
    auto* ranged = dynamic_cast<RangedWeapon*>(weapon);
    if (ranged)
        attackState.RangedWeaponType = ranged->RangedWeaponType;
    if (DebugLog && weapon)
        Log::Info("NPC weapon: ", static_cast<int>(weapon->WeaponNameInList));
    // Even without an attack the ranged type is reported, while a melee weapon still shows as Hand
    // until attack is true.
    if (!attack)
        return attackState;
    if (ranged)
    {
        attackState.Aim = true;
        attackState.RangedAttackState = ranged->GetRangedAttackState();
        // Aiming holds throughout a ranged attack, but CanAttack is true only in the Shoot state.
        attackState.CanAttack = attackState.RangedAttackState == RangedAttackState::Shoot;
    }
    else if (auto* melee = dynamic_cast<MeleeWeapon*>(weapon))
    {
        attackState.MeleeWeaponType = melee->MeleeType;
        attackState.MeleeAttackState = melee->GetMeleeAttackState();
        attackState.CanAttack = attackState.MeleeAttackState != MeleeAttackState::None &&
                                attackState.MeleeAttackState != MeleeAttackState::Idle;
    }
    return attackState;
}

void SmartHumanoidWeaponController::HideWeapon()
{
    // Only the object's visibility changes: the weapon stays current and its event handlers stay
    // bound.
    if (Weapon* weapon = currentWeapon.Get())
        weapon->GetGameObject().SetActive(false);
}

void SmartHumanoidWeaponController::ShowWeapon()
{
    if (Weapon* weapon = currentWeapon.Get())
        weapon->GetGameObject().SetActive(true);
}

void SmartHumanoidWeaponController::InvokedAttack()
{
    // The victim is read at the moment of release, so a later Attack call replaces the target of a
    // blow already being animated.
    if (Weapon* weapon = currentWeapon.Get())
        weapon->Attack(controllerOwner.Get(), victim.Get());
}

void SmartHumanoidWeaponController::MeleeWeaponAttack(int meleeAttackState)
{
    if (auto* melee = dynamic_cast<MeleeWeapon*>(currentWeapon.Get()))
        melee->MeleeAttack(meleeAttackState);
}

namespace
{
// Anything that is not a RangedWeapon can always fight; a ranged one needs at least one round in
// AmmoCount.
bool CanFight(const Weapon& weapon)
{
    const auto* ranged = dynamic_cast<const RangedWeapon*>(&weapon);
    return !ranged || ranged->AmmoCount() > 0;
}
} // namespace

bool SmartHumanoidWeaponController::ActivateWeaponByType(WeaponArchetype archetype)
{
    // The current weapon counts as a success even with no ammo left; CheckCurrentWeaponAmmoExist
    // answers that question separately.
    if (CurrentIs(archetype))
        return true;
    if (Weapons.size() <= 1)
        return false;
    // Order in Weapons decides. With a ranged weapon at 0 rounds, another at 5 and a melee one,
    // asking for Ranged skips the first and picks the second.
    for (const Ref<Weapon>& held : Weapons)
        if (Weapon* weapon = held.Get(); weapon && weapon->Archetype == archetype && CanFight(*weapon))
        {
            ChangeWeapon(*weapon);
            return true;
        }
    return false;
}

// Only asks and never switches. Unlike ActivateWeaponByType, it also tests the current weapon's
// ammo and works with a single weapon.
bool SmartHumanoidWeaponController::HaveWeaponWithArchetype(WeaponArchetype archetype) const
{
    for (const Ref<Weapon>& held : Weapons)
        if (const Weapon* weapon = held.Get(); weapon && weapon->Archetype == archetype)
            if (archetype != WeaponArchetype::Ranged ||
                (dynamic_cast<const RangedWeapon*>(weapon) && CanFight(*weapon)))
                return true;
    return false;
}

bool SmartHumanoidWeaponController::CheckCurrentWeaponAmmoExist() const
{
    const Weapon* weapon = currentWeapon.Get();
    // Being unarmed returns true, so a missing weapon is not reported as out of ammo.
    return !weapon || CanFight(*weapon);
}

void SmartHumanoidWeaponController::ChangeWeapon(Weapon& newWeapon)
{
    // Choosing the current weapon again must not run its DeInit and Init a second time.
    if (currentWeapon.Get() == &newWeapon)
        return;
    // This has to come first: it works on currentWeapon, which InitWeapon overwrites.
    DeInitWeapon();
    InitWeapon(newWeapon);
}

void SmartHumanoidWeaponController::InitWeapon(Weapon& newWeapon)
{
    currentWeapon = &newWeapon;
    newWeapon.GetGameObject().SetActive(true);
    newWeapon.Init();
    // Set, not added: a weapon answers one holder at a time, as the hero's controller does it.
    newWeapon.PerformAttackEvent.Set(*this, &SmartHumanoidWeaponController::OnPerformAttack);
    newWeapon.InflictDamageEvent.Set(*this, &SmartHumanoidWeaponController::OnInflictDamage);
    if (auto* ranged = dynamic_cast<RangedWeapon*>(&newWeapon))
        ranged->RechargeStartedEvent.Set(*this, &SmartHumanoidWeaponController::OnRechargeStarted);
}

void SmartHumanoidWeaponController::DeInitWeapon()
{
    Weapon* weapon = currentWeapon.Get();
    // Reached on the first switch after Init and when an unarmed NPC is shut down.
    if (!weapon)
        return;
    weapon->PerformAttackEvent.Clear();
    weapon->InflictDamageEvent.Clear();
    weapon->DeInit();
    if (auto* ranged = dynamic_cast<RangedWeapon*>(weapon))
        ranged->RechargeStartedEvent.Clear();
    weapon->GetGameObject().SetActive(false);
    currentWeapon = nullptr;
}

void SmartHumanoidWeaponController::OnPerformAttack(Weapon& weapon)
{
    weapon.PlayAttackSound(WeaponAudio.Get());
    auto* ranged = dynamic_cast<RangedWeapon*>(&weapon);
    WeaponManager* effects = WeaponManager::Instance();
    // The sound above plays for any weapon, but the shot effect needs a ranged weapon, a live
    // WeaponManager and a muzzle.
    if (ranged && effects && ranged->Muzzle.Get())
        effects->StartShootSFX(*ranged->Muzzle.Get(), ranged->ShotSfx);
}

void SmartHumanoidWeaponController::OnInflictDamage(Weapon& weapon, HitEntity* owner, HitEntity& target,
                                                    const Vector3& hitPos, const Vector3& hitVector,
                                                    float defenceReduction)
{
    // Type and amount of damage are read from the weapon at the time of the hit; the rest is
    // passed on unchanged.
    target.OnHit(weapon.WeaponDamageType, owner, weapon.Damage, hitPos, hitVector, defenceReduction);
}

void SmartHumanoidWeaponController::OnRechargeStarted(Weapon& weapon)
{
    if (auto* ranged = dynamic_cast<RangedWeapon*>(&weapon))
        Weapon::PlaySound(WeaponAudio.Get(), ranged->RechargeSound);
}

void SmartHumanoidWeaponController::OnEnable()
{
    // Taken again with an empty cartridge: the reload finishes at once.
    auto* ranged = dynamic_cast<RangedWeapon*>(currentWeapon.Get());
    if (ranged && ranged->AmmoInCartridgeCount() == 0)
        ranged->RechargeFinish();
}

void SmartHumanoidWeaponController::Attack(HitEntity* entity)
{
    // Passing null clears the recorded victim.
    victim = entity;
}

HitEntity* SmartHumanoidWeaponController::RecordedVictim() const
{
    return victim.Get();
}
