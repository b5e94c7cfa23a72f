/*
 * Drives a weapon whose ammunition is the player's stamina, while other owners use the inherited
 * cartridge count. The attack state is decided from the friend test, the attack delay, recharging
 * and the shots left, in that order. A shot is paid for in ChangeAmmo, which then tells the
 * listeners.
 */
#include "game/weapons/EnergyAmmoRangedWeapon.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/Physics.h"
#include "game/character/FactionsManager.h"
#include "game/character/Human.h"
#include "game/character/Player.h"
#include "game/character/TargetManager.h"
#include "game/economy/StatsManager.h"

static const bool energyAmmoRangedWeaponType =
    ComponentTypes::Register<EnergyAmmoRangedWeapon>("EnergyAmmoRangedWeapon");

void EnergyAmmoRangedWeapon::Reflect(FieldVisitor& visitor)
{
    RangedWeapon::Reflect(visitor);
    visitor.Field("EnergyPerShot", EnergyPerShot);
}

int EnergyAmmoRangedWeapon::AmmoInCartridgeCount() const
{
    // Whole shots the stamina can pay for: 10 stamina at 4 a shot gives 2, and the remaining 2 buy
    // nothing.
    if (const auto* shooter = dynamic_cast<const Player*>(WeaponOwner()))
        if (const StatsManager* stats = shooter->stats.Get())
            return Mathf::TruncToInt(stats->stamina.Current / EnergyPerShot);
    return ammoInCartridgeCount;
}

bool EnergyAmmoRangedWeapon::FriendInSights() const
{
    const HitEntity* owner = WeaponOwner();
    if (!owner || !FactionsManager::Exists())
        return false;
    // The ray starts at the muzzle, or at the weapon itself without one. For a player it is
    // replaced by the camera's aiming ray when a TargetManager exists.
    Ray sights(Muzzle.Get() ? Muzzle->GetPosition() : GetTransform().GetPosition(),
               owner->GetTransform().GetForward());
    if (dynamic_cast<const Player*>(owner))
        if (const TargetManager* aiming = TargetManager::Instance())
            sights = aiming->GetCameraScreenPointToRay();
    RaycastHit hit;
    if (!Physics::Raycast(sights.origin, sights.direction, hit, AttackDistance,
                          LayerTable::Project().GetMask({"Character"})))
        return false;
    const Human* human = hit.GetGameObject()->GetComponentInParent<Human>(); // a body's sensors too
    return human && human != owner &&
           FactionsManager::Instance().GetRelations(human->Faction, owner->Faction) == Relations::Friendly;
}

RangedAttackState EnergyAmmoRangedWeapon::GetRangedAttackState()
{
    LastGetStateTime = Time::CurrentTime();
    // Asked first, so a friend in the sights is reported even during the attack delay or a
    // recharge.
    if (FriendInSights())
        return RangedAttackState::ShootInFriendly;
    if (Time::CurrentTime() - lastAttackTime < AttackDelay)
        return RangedAttackState::Idle;
    if (IsRecharging)
        return RangedAttackState::Recharge;
    return AmmoInCartridgeCount() > 0 ? RangedAttackState::Shoot : RangedAttackState::Idle;
}

void EnergyAmmoRangedWeapon::ChangeAmmo(int amount)
{
    // An owner who is no Player falls through this branch unchanged, which makes his shots free.
    // Gains, and changes to a weapon without an owner, go to the stored count.
    if (amount < 0 && WeaponOwner())
    {
        if (auto* shooter = dynamic_cast<Player*>(WeaponOwner()))
            if (StatsManager* stats = shooter->stats.Get())
                stats->stamina.Change(-EnergyPerShot);
    }
    else
        ammoInCartridgeCount = Mathf::AddSaturating(ammoInCartridgeCount, amount);
    AmmoChangedEvent.Invoke(*this);
}
