#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/population/BaseStatusNPC.h"
#include "game/population/RagdollWakeUper.h"

#include <cstdint>
#include <functional>

class CharacterWaterSensor;
class Transform;

// A human-shaped NPC's status: it drowns, reports the hero's attacks as crimes, and when knocked
// down or killed hands over to a pooled ragdoll posed bone by bone like its model.
class HumanoidStatusNPC : public BaseStatusNPC
{
public:
    static constexpr float DeductedHpForDrowning = 12.0f;
    static constexpr float BossDrowningFactor = 100.0f; // a boss must not linger in the water
    static constexpr float VelocityTreshold = 30.0f;    // the most damage that flings the ragdoll
    static constexpr float VelocityReduction = 5.0f;
    static constexpr const char* HipsPath = "metarig/hips";

    Ref<CharacterWaterSensor> WaterSensor;
    bool Ragdollable = true;         // falls and knock-downs lay it down as a ragdoll
    Ref<GameObject> Ragdoll;         // the ragdoll template
    float RagdollDestroyTime = 0.0f; // s a dead body lies before it goes back; 0 or less: it stays
    Ref<GameObject> RagdollWakeUper; // the wake-up template fitted to a body that may get up
    bool IsTransformer = false;      // a robot never leaves a damage-specific corpse
    float LastWaterHeight = 0.0f;

    void Reflect(FieldVisitor& visitor) override;

    void Drowning(float waterHight, float drowningDamageCounter) override;
    void OnHit(DamageType damageType, HitEntity* owner, float damage, const Vector3& hitPos,
               const Vector3& hitVector, float defenceReduction = 0.0f) override;
    void OnDie() override;
    void OnCollisionSpecific(const Collision* collision) override;

    virtual void ReplaceOnRagdoll(bool canWakeUp);
    // And pushes the ragdoll's hips by the impulse.
    virtual void ReplaceOnRagdoll(bool canWakeUp, const Vector3& forceVector);
    // It may get up while health is left.
    virtual void ReplaceOnRagdoll(float health, GameObject*& initedRagdoll);
    virtual void ReplaceOnRagdoll(bool canWakeUp, GameObject*& initedRagdoll);

    // The hips of the ragdoll standing in for the NPC; null without one.
    Transform* GetRagdollHips() const;
    GameObject* CurrentRagdoll() const { return currentRagdoll.Get(); }
    ::RagdollWakeUper* CurrentWakeUper() const { return currentWakeUper.Get(); }
    const Vector3& RagdollStartVelocity() const { return ragdollStartVelocity; }

protected:
    void OnCreate() override;
    void InitStatus() override;
    void DeInitStatus() override;

private:
    GameObject* TakeRagdoll(bool canWakeUp, const std::function<void(GameObject&)>& pose);
    void OnRagdollReturned(GameObject& ragdoll, std::uint32_t takeSerial);
    void StartDrowning(GameObject& ragdoll);
    void ArmWakeUper(GameObject& ragdoll);

    static int SmallDynamicLayerNumber;

    Ref<GameObject> currentRagdoll;
    std::uint32_t currentRagdollSerial = 0; // the activation of currentRagdoll this NPC took
    Ref<::RagdollWakeUper> currentWakeUper;
    Vector3 ragdollStartVelocity;
};
