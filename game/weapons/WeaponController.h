#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/weapons/AttackTargetParameters.h"
#include "game/weapons/ShotSFXType.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponArchetype.h"
#include "game/weapons/WeaponSet.h"

#include <vector>

class AudioSource;
class GameItemWeapon;
class HitEntity;
class Player;
class RangedWeapon;
class Text;
class Transform;
class UIImage;

// The weapon owner of a body: its weapon slots, the weapon in hand, the attack asked for, and the road
// of every hit of its weapons to the victim. The body's physics step only records a request; the
// animator's attack states fire it (ShootingAssistant, MeleeHitAssistant).
class WeaponController : public Component
{
public:
    void Reflect(FieldVisitor& visitor) override;

    // Once per model set-up: the owner, the fists in hand, no request yet.
    void Initialization();
    // Puts the weapon in hand away; a firearm gives its cartridge back to the reserve, which saves it.
    void Deinitialization();

    // Records a request (plain, along a direction, at an entity); nothing without a weapon in hand.
    void Attack();
    void Attack(HitEntity* victim);
    void Attack(const Vector3& direction);
    // Fires the recorded request with the weapon in hand.
    void AttackWithWeapon();
    void MeleeWeaponAttack(int attackState);
    // Aiming and holding change nothing here; the body's animation shows them.
    void Aim() {}
    void Hold() {}

    void ActivateFists();
    void ChooseSlot(int slotIndex);
    // Puts the item's weapon into the slot (inactive, not in hand) and writes the loadout; the item ID
    // the slot held before (0 for none), or -1 when refused.
    int EquipWeapon(GameItemWeapon& weaponItem, int slotIndex, bool temporary);
    void UnEquipWeapon(int slotIndex);
    static WeaponSlotTypes GetTargetSlot(const Weapon& incWeapon);
    bool WeaponSlotIsEmpty(int targetSlotIndex) const { return WeaponSet.SlotIsEmpty(targetSlotIndex); }
    void LockWeponSet() { WeaponSet.Locked = true; }
    void UnlockWeponSet() { WeaponSet.Locked = false; }
    void UpdatePlayerStats();
    void CheckReloadOnWakeUp();
    void HideWeapon();
    void ShowWeapon();
    void UpdateAmmoText();
    void UpdateAmmoText(RangedWeapon& rangedWeapon);
    bool CheckIsThisWeaponControllerWeapon(const Weapon* weapon) const
    {
        return weapon && weapon == CurrentWeapon;
    }
    void LostCurrentWeapon() {}

    // The older flat list of weapons, beside the slots; only ActivateWeaponByType is used from outside.
    void SwitchWeapon(bool right);
    void InitWeapon(int index);
    void GetWeapon(int index);
    void GetWeapon(const std::string& name);
    bool ActivateWeaponByType(WeaponArchetype weapArchetype);
    void AddWeaponInList(Weapon& weapon);
    void RemoveWeaponFromList(Weapon& weapon);

    const AttackTargetParameters& GetAttackTargetParameters() const { return attackTargetParameters; }
    int CurrentSlotIndex() const { return currentSlotIndex; }
    float MeleeWeaponDamageMultipler() const { return meleeWeaponDamageMultipler; }

    Ref<::AudioSource> AudioSource;
    Ref<HitEntity> Owner;
    Ref<Text> AmmoText;
    Ref<UIImage> WeaponImage;
    std::vector<Ref<Weapon>> Weapons;
    ::WeaponSet WeaponSet;
    Ref<Weapon> CurrentWeapon; // none before initialisation, or with an empty slot chosen

private:
    void InvokedAttack();
    void OnExitToMenu();
    void InitWeapon(); // binds the weapon in hand
    void DeInitWeapon(Weapon* weapon);
    void UpdateWeaponSlotPlaceholder(WeaponSlot& slot);

    void PerformAttackEvent(Weapon& weapon);
    void InflictDamageEvent(Weapon& weapon, HitEntity* owner, HitEntity& victim, const Vector3& hitPos,
                            const Vector3& hitVector, float defenceReduction);
    void AmmoChanged(Weapon& weapon);
    void RechargeStarted(Weapon& weapon);
    void MakeShotFlash(Transform* muzzle, ShotSFXType type);
    void MakeShotFireKick(float kickPower);
    bool OwnerIsPlayer() const;

    int currentSlotIndex = 0;
    int currentWeaponIndex = 0;
    AttackTargetParameters attackTargetParameters;
    Ref<::Player> player;
    // Melee damage of a player's weapons times the stat; 1 until the stat is read, and for a
    // transforming robot, whose fists would otherwise deal nothing.
    float meleeWeaponDamageMultipler = 1.0f;
};
