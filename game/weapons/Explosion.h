#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Random.h"
#include "engine/math/Vector3.h"
#include "game/character/DamageType.h"
#include "game/weapons/Effect.h"
#include "game/weapons/ForceMultipliers.h"

#include <string>
#include <vector>

class Collider;
class GameObject;
class HitEntity;
class Rigidbody;

// A pooled blast: within one Init it hurts every entity in reach once and pushes the bodies, both
// falling off linearly with the distance from the centre, then goes back to its pool.
class Explosion : public Effect
{
public:
    static constexpr float MinMassToBeExploded = 4.5f; // kg: lighter bodies are never pushed

    std::string AffectedLayerMask;         // a named mask of the layer table: what the blast reaches
    std::string ExplosionBlockerLayerMask; // a named mask: what shields a target from it
    Ref<GameObject> ExplosionFxPrefab;
    float ExplosionRange = 10.0f; // m
    float MaxDamage = 100.0f;
    ::DamageType DamageType = ::DamageType::Explosion;
    bool ChangeHumanOnRagdoll = false; // hit humans, NPCs, ragdolls and vehicles are thrown too
    float MaxForce = 1000.0f;          // impulse at the centre
    ::ForceMultipliers ForceMultipliers;

    void Reflect(FieldVisitor& visitor) override;

    using Effect::Init;
    // A blast of the instance's own values; none at all while the player transforms.
    void Init(HitEntity* initiator, const std::vector<Ref<GameObject>>& ignoredGameObjects);
    // A blast of the given centre damage and radius; both stay on the instance for later blasts.
    void Init(HitEntity* initiator, float maxDamage, float explosionRange,
              const std::vector<Ref<GameObject>>& ignoredGameObjects);
    // As above, the push at the centre kept on the instance as well.
    void Init(HitEntity* initiator, float maxDamage, float explosionRange, float explosionForce,
              const std::vector<Ref<GameObject>>& ignoredGameObjects);

    // Takes a blast from the pool at a point and sets it off in the short form: the caller keeps nothing.
    static void SetOff(GameObject& prefab, const Vector3& at, HitEntity* initiator,
                       const std::vector<Ref<GameObject>>& ignoredGameObjects);

    // Where a vehicle's upward share comes from; tests steer it.
    void SetRandom(Random& source) { random = &source; }

private:
    void Blast(const std::vector<Ref<GameObject>>& ignoredGameObjects);
    void Affect(Collider& collider);
    void EntityRule(HitEntity& entity, Component& found);
    void VehiclePush(Component& status);
    void SimplePush(Rigidbody* body, float multiplier);
    void RigidbodyPush(Rigidbody* body, const Vector3& force, const Vector3& torque);
    bool Shielded();

    Random* random = &Random::Global();
    HitEntity* explosionInitiator = nullptr;
    float currentMaxDamage = 0;
    Vector3 centre;
    Vector3 currentTargetPos;
    Vector3 currentDirection;
    float currentDistance = 0;
    float currentForce = 0;
    float currentDamage = 0;
    std::uint32_t blockerMask = 0;
    int shielded = -1; // the current target's line test: -1 not made yet, else its answer
    std::vector<HitEntity*> explodedEntities;
};
