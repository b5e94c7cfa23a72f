#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/character/HitEntity.h"

#include <array>
#include <string_view>
#include <vector>

class CharacterWaterSensor;
class GameObject;
class RagdollDamageReciever;
class RagdollWakeUper;
class Rigidbody;

// The lying body's own health while a ragdoll stands in for a character. Seven key limbs carry
// receivers that pass their hits on; the body watches them and asks its wake-up to stand it up once
// they have come to rest.
class RagdollStatus : public HitEntity
{
public:
    static constexpr float CanNotWakeUpSpeedPlayer = 0.3f; // m/s a limb may still move for the player
    static constexpr float CanNotWakeUpSpeedNpc = 0.1f;
    static constexpr float BeginCheckWakeUpAbilityTime = 1.0f;
    static constexpr float CheckWakeUpAbilityPeriod = 1.0f;
    static constexpr float HeadDamageMultiplier = 5.0f;
    static constexpr float DefaultDamageMultiplier = 1.0f;
    static constexpr const char* HeadName = "head";
    static constexpr const char* ChestName = "chest";
    static constexpr float ToSpecificBodyForceCounter = 1.5f; // the struck limb's share of a push
    static constexpr std::array<std::string_view, 7> SourcedBonesNames = {
        "hips", "head", "chest", "upper_arm.L", "upper_arm.R", "shin.L", "shin.R"};

    Ref<CharacterWaterSensor> WaterSensor; // bound to this body on Init when set
    Ref<GameObject> BoneSource;            // the sensor template fitted under the chest each episode

    void Reflect(FieldVisitor& visitor) override;

    void Init(float maxHp, float currentHp, const ::Defence& newDefence, GameObject& rootObject,
              ::Faction newFaction);
    void DeInit();
    void CheckWakeUpAbility();
    // Every limb of the body gets force as a velocity change, the struck one 1.5 times.
    void ApplyForce(const Rigidbody& appliedBodyPart, const Vector3& force);

    void Drowning(float waterHeight, float drowningDamageCounter) override;
    void OnHit(DamageType damageType, HitEntity* owner, float damage, const Vector3& hitPos,
               const Vector3& hitVector, float defenceReduction = 0.0f) override;
    void OnDie() override;

    RagdollWakeUper* WakeUper() const;
    const std::vector<Ref<Rigidbody>>& Rigidbodies() const { return rigidbodies; }
    const std::vector<Ref<RagdollDamageReciever>>& DamageRecievers() const { return damageRecievers; }

private:
    Routine WakeUpCheck();
    bool LimbsAtRest() const;
    void FitRecievers(GameObject& rootObject);
    GameObject* TakeBoneSource(const GameObject& rootObject) const;

    Ref<RagdollWakeUper> wakeUper;
    Ref<GameObject> mainRootObject;
    Ref<GameObject> cachedRootObject; // whose bodies rigidbodies holds
    std::vector<Ref<Rigidbody>> rigidbodies;
    std::vector<Ref<RagdollDamageReciever>> damageRecievers;
    float canNotWakeUpSpeed = CanNotWakeUpSpeedNpc;
    RoutineHandle check;
};
