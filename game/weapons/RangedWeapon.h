#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/character/CastResult.h"
#include "game/character/RangedAttackState.h"
#include "game/weapons/RangedWeaponType.h"
#include "game/weapons/ShotSFXType.h"
#include "game/weapons/Weapon.h"

#include <string>

class JointAmmoContainer;
class Player;
class Transform;

// A firearm: a cartridge and a reserve, a timed reload, scatter, and shot rays cast through the aiming
// service. The player's reserve is the shared container of the weapon's ammunition kind; NPCs and
// vehicle guns keep theirs in AmmoOutOfCartridgeCount.
class RangedWeapon : public Weapon
{
public:
    static constexpr float TimeToDisableBigGunModel = 1.0f; // s a big gun stays shown after use
    static constexpr const char* MuzzleName = "Muzzle";

    AttackEvent AmmoChangedEvent;
    AttackEvent RechargeStartedEvent;
    AttackEvent RechargeSuccessfullEvent;
    AttackEvent AfterAttackEvent; // after each pellet

    RangedWeapon() { Archetype = WeaponArchetype::Ranged; }
    void Reflect(FieldVisitor& visitor) override;

    void Init() override;
    void DeInit() override;
    void Attack(HitEntity* owner) override;
    void Attack(HitEntity* owner, const Vector3& direction) override;
    void Attack(HitEntity* owner, HitEntity* victim) override;

    virtual int AmmoInCartridgeCount() const;
    void SetAmmoInCartridgeCount(int count) { ammoInCartridgeCount = count; }
    virtual int AmmoCount() const; // reserve and cartridge
    virtual std::string AmmoCountText() const;
    virtual ::RangedAttackState GetRangedAttackState();
    virtual void ChangeAmmo(int amount);

    Vector3 GetScatterVector();
    Vector3 ScatterVector() { return GetScatterVector(); }
    void MakeShootTrace(const Vector3& direction, float length);
    void OnShootAlarm(HitEntity* owner, HitEntity* victim);
    int Reserve() const;
    bool IsCartridgeEmpty() const { return AmmoInCartridgeCount() <= 0; }
    // Spends the shot's round and tells the holder; false, at no cost, unless the state is Shoot.
    bool PrepareAttack();
    void CheckRecharge();
    void RechargeCall() { StartRoutine(Recharge()); }
    void RechargeStart();
    void RechargeFinish();
    void Discharge();
    float GetRechargeStatus() const;

    ::RangedWeaponType RangedWeaponType = ::RangedWeaponType::Pistol;
    bool BigGun = false; // the visible parts show only while the weapon is in use
    ShotSFXType ShotSfx = ShotSFXType::Gun;
    Ref<GameObject> Tracer; // the trace template; none draws no trace
    std::string RechargeSound;
    int ShotgunBulletsCount = 8;
    float RechargeDelay = 1.0f; // s
    float ScatterAngle = 0.0f;  // degrees, the half-angle of the scatter cone
    float FireKickPower = 0.0f; // degrees of the camera's kick on the player's shot
    bool IsFiniteAmmo = true;   // false: shots leave the reserve alone and reloads are free
    float ShootAlarmRange = 10.0f;
    Ref<Transform> Muzzle; // the child named "Muzzle" when not set
    bool IgnoreMuzzleDirection = false;
    bool IsRecharging = false;
    Ref<JointAmmoContainer> AmmoContainer; // the player's reserve of the kind
    float RangedFireDistanceNPC = 15.0f;
    int AmmoCartridgeCapacity = 1;
    int AmmoOutOfCartridgeCount = 0; // the reserve without a container
    float EnergyCost = 0.0f;         // above 0: the player's shots are paid with stamina
    Vector3 LastHitDirectionVector;
    Vector3 LastHitPosition;
    float LastGetStateTime = -1e9f; // the minigun and energy variants stamp it

protected:
    void OnStart() override;
    void OnUpdate() override;

    // One pellet's result: the hit to the holder, its sound, the trace, the last-hit record, the alarm.
    int Pellets() const; // rays per shot: a shotgun's pellets, else one
    void ReportShot(HitEntity* owner, const CastResult& result, const Vector3& direction);

    Routine Recharge();
    void SetReserve(int count);
    bool SavesReserve() const; // the default player model's rounds, not its stamina
    void ShowWeaponObjects(bool shown);

    int ammoInCartridgeCount = 0;
    float rechargeStartTime = 0.0f;
    Ref<Player> player;
    float maxScatterRadius = 0.0f; // tan(ScatterAngle)
    bool victimIsPlayer = false;
};
