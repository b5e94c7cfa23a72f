#pragma once

#include "game/weapons/RangedWeapon.h"

// A beam gun: the player pays its shots with stamina, NPCs fire it for free, and it never fires at a
// friend in its sights.
class EnergyAmmoRangedWeapon : public RangedWeapon
{
public:
    void Reflect(FieldVisitor& visitor) override;

    int AmmoInCartridgeCount() const override;
    int AmmoCount() const override { return AmmoInCartridgeCount(); }
    std::string AmmoCountText() const override { return std::to_string(AmmoInCartridgeCount()); }
    ::RangedAttackState GetRangedAttackState() override;
    void ChangeAmmo(int amount) override;
    void DeInit() override {} // nothing to give back

    float EnergyPerShot = 1.0f; // stamina a player's shot costs

private:
    bool FriendInSights() const;
};
