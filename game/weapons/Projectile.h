#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/character/DamageType.h"

#include <vector>

class GameObject;
class HitEntity;
class Rigidbody;

// A pooled body a launcher fires: it flies with the velocity it was given, hurts what it touches
// first, bursts into a pooled explosion and goes back to its pool; one that meets nothing goes back
// after MaxFlightTime.
class Projectile : public Component
{
public:
    static constexpr float MaxFlightTime = 10.0f; // s

    void Reflect(FieldVisitor& visitor) override;

    // -1 keeps the template's value of the blast and of the direct hit.
    virtual void Init(HitEntity* owner, float explosionMaxDamage, float projectileDamage,
                      DamageType damageType, float damageReduction);
    void SetIgnoredGameObjects(const std::vector<Ref<GameObject>>& objects) { IgnoredGameObjects = objects; }
    // Bursts now and goes back to the pool.
    void onHit();
    Rigidbody* GetRigidbody() const;
    HitEntity* GetOwner() const;

    Ref<GameObject> ExplosionPrefab;
    float ExplosionRange = 5.0f;
    float ExplosionDamage = 100.0f;
    float ExplosionForce = 500.0f;
    float ProjectileDamage = 50.0f;
    DamageType HitDamageType = DamageType::Explosion;
    float DefenceIgnorance = 0.0f;
    std::vector<Ref<GameObject>> IgnoredGameObjects;

protected:
    void OnFixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;

    void DeInit();

    Ref<HitEntity> currentOwner;
    float flightTime = 0.0f; // s since Init
};
