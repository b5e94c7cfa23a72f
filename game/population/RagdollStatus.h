#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/character/HitEntity.h"

#include <vector>

class CharacterWaterSensor;
class GameObject;
class RagdollWakeUper;
class Rigidbody;

// The lying body's own health while a ragdoll stands in for a character; it watches the bones and
// asks its wake-up to stand the body up once they have come to rest.
class RagdollStatus : public HitEntity
{
public:
    static constexpr float CanNotWakeUpSpeedPlayer = 0.3f; // m/s a bone may still move for the player
    static constexpr float CanNotWakeUpSpeedNpc = 0.1f;
    static constexpr float BeginCheckWakeUpAbilityTime = 1.0f;
    static constexpr float CheckWakeUpAbilityPeriod = 1.0f;

    Ref<CharacterWaterSensor> WaterSensor; // bound to this body on Init when set

    void Reflect(FieldVisitor& visitor) override;

    void Init(float maxHp, float currentHp, const ::Defence& newDefence, GameObject& rootObject,
              ::Faction newFaction);
    void DeInit();
    void CheckWakeUpAbility();
    void OnHit(DamageType damageType, HitEntity* owner, float damage, const Vector3& hitPos,
               const Vector3& hitVector, float defenceReduction = 0.0f) override;
    void OnDie() override;

private:
    Routine WakeUpCheck();
    bool BonesAtRest() const;

    Ref<RagdollWakeUper> wakeUper;
    Ref<GameObject> mainRootObject;
    std::vector<Ref<Rigidbody>> rigidbodies;
    float canNotWakeUpSpeed = CanNotWakeUpSpeedNpc;
    RoutineHandle check;
};
