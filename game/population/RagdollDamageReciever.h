#pragma once

#include "engine/core/Ref.h"
#include "game/character/HitEntity.h"
#include "game/population/RagdollStatus.h"

class GameObject;
class Rigidbody;

// A limb of a lying ragdoll: what strikes it strikes the ragdoll's status, scaled for the limb, and
// pushes the whole body; a hard knock against the world hurts it too.
class RagdollDamageReciever : public HitEntity
{
public:
    static constexpr float OnCollisionKnockingTreshold = 6.0f; // m/s along the contact normal
    static constexpr float MaxVelocityCounter = 15.0f;         // the most damage that still pushes harder
    static inline float AppliedForceReducer = 20.0f;           // damage per m/s of push

    Ref<RagdollStatus> RdStatus;
    Ref<GameObject> rootParent;     // the ragdoll's root object
    Ref<GameObject> RecieverSensor; // the pooled sensor under the chest, none on other limbs
    float DamageMultiplier = 1.0f;

    void Reflect(FieldVisitor& visitor) override;

    // The episode is over: the sensor goes back to its pool and the status is forgotten.
    void DeInit();
    float Magnitude() const; // the limb's speed, m/s
    Rigidbody* BodyPartRigidbody() const;

    void OnHit(DamageType damageType, HitEntity* owner, float damage, const Vector3& hitPos,
               const Vector3& hitVector, float defenceReduction = 0.0f) override;
    void OnDie() override {}

protected:
    void OnCreate() override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    static int terrainLayerNumber;
    static int complexStaticObjectLayerNumber;
    static int staticObjectLayerNumber;
    static int characterLayerNumber;

    Ref<Rigidbody> rigidBody;
};
