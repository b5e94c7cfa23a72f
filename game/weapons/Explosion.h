#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

class GameObject;
class HitEntity;

// A pooled blast: within one Init it hurts every entity in reach once and pushes the bodies, both
// falling off linearly with the distance from the centre, then goes back to its pool.
class Explosion : public Component
{
public:
    void Reflect(FieldVisitor& visitor) override;

    // A blast of the given centre damage, radius and push; the ignored objects are skipped.
    void Init(HitEntity* initiator, float maxDamage, float explosionRange, float explosionForce,
              const std::vector<Ref<GameObject>>& ignoredGameObjects);

    float MaxDamage = 100.0f;
    float ExplosionRange = 5.0f; // m
    float MaxForce = 500.0f;     // impulse at the centre
};
