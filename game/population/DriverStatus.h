#pragma once

#include "engine/core/Ref.h"
#include "game/character/HitEntity.h"

#include <cstdint>

class DummyDriver;
class GameObject;
class Player;
struct Ray;
struct RaycastHit;

// The hurtable stand-in for whoever sits in a vehicle's driver seat: shots through the windows reach
// it. The player's hits, drowning and death go on to the player; an NPC driver's seat keeps health of
// its own and tells its seated driver when it dies.
class DriverStatus : public HitEntity
{
public:
    bool IsPlayer = false;
    bool InArmoredVehicle = false; // only Instant damage reaches the seat, unless a transformer sits in it

    // Somebody takes the seat: the player's object or a dummy driver's. Alive, with the health, defence
    // and faction of the one it stands for.
    void Init(GameObject& originalDriver, bool vulnerable);

    // A seat's collider is a trigger, so that it never pushes the vehicle it sits in; a shot meets it
    // all the same. The nearest seat on the ray within the distance, other than the shooter's own.
    static bool MeetsShot(const Ray& ray, float distance, std::uint32_t mask, const HitEntity* shooter,
                          RaycastHit& hit);

    void Drowning(float waterHeight, float drowningDamageCounter) override;
    void OnHit(DamageType damageType, HitEntity* owner, float damage, const Vector3& hitPos,
               const Vector3& hitVector, float defenceReduction = 0.0f) override;
    void OnDie() override;

private:
    void CopyFrom(const HitEntity& original);
    bool IgnoresHit(DamageType damageType) const;

    Ref<DummyDriver> dummyDriver;
    Ref<::Player> playerScript;
};
