#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/character/Defence.h"
#include "game/character/Faction.h"

#include <string>
#include <vector>

class Animator;
class GameObject;
class HitEntity;
class Human;
class HumanoidStatusNPC;
class RagdollStatus;
class Transform;

// Sits under a ragdoll's hips while the ragdoll stands in for a knocked-down character: hands the
// character's health to the lying body; once the limbs have come to rest it blends the lying pose into
// a get-up animation on the ragdoll's own animator and, when that has played, puts the character back
// where the body stood up.
class RagdollWakeUper : public Component
{
public:
    enum class RagdollState
    {
        Animated = 0,
        Ragdolled = 1,
        BlendToAnim = 2,
    };

    struct BodyPart
    {
        Ref<::Transform> Transform;
        Vector3 StoredPosition;
        Quaternion StoredRotation;
    };

    static constexpr float getUpTransTime = 0.05f;  // s the root is placed before the blend starts
    static constexpr float ForceWakeupTime = 10.0f; // s pinned before the player fights free
    static constexpr float PushRigidbodiesRadius = 10.0f;
    static constexpr float PushForce = 500.0f;
    static constexpr float PeriodicDamage = 10.0f;
    static constexpr float ResistTimeout = 3.0f; // s between two straightenings of the limbs

    float BlendTime = 0.5f;
    std::string RayLayerMask = "Ground"; // a named mask: what the root may stand up on
    Ref<Animator> WakeUpAnimController;  // lends its controller to the ragdoll's animator
    float WakeUpFromChestAnimLength = 1.4f;
    float WakeUpFromBackAnimationLength = 1.6f;
    RagdollState CurrentState = RagdollState::Ragdolled;

    void Reflect(FieldVisitor& visitor) override;

    void Init(GameObject& rootObject, float maxHp, float currentHp, const ::Defence& newDefence,
              ::Faction newFaction);
    // false knocks a standing body back down; true starts getting a lying one up.
    void SetRagdollWakeUpStatus(bool wakeUp);
    void DeInitRagdoll(bool mainObjectDead, bool callOnDieEvent, bool instantly);
    // A body still moving: a player pinned for long pushes free, hurts and straightens his limbs.
    void TryWakeup();
    void Drowning(float waterDepth);
    void OnHealthChange(float amount);
    bool IsPlayer() const;
    HitEntity* OriginHitEntity() const { return mainHitEntity.Get(); }
    static void SetupRagdollMark(GameObject& object);

    // 1 while the root is placed, then down to 0 over BlendTime.
    float BlendWeight() const;
    const std::vector<BodyPart>& BodyParts() const { return bodyParts; }

protected:
    void OnCreate() override;
    void OnLateUpdate() override;

private:
    Routine ReplaceOnNpcWithDelay(float time);
    void StartBlend();
    void PlaceRoot();
    float GroundHeightBelow(const Vector3& point, float fallback) const;
    void SetBodiesKinematic(bool kinematic);
    Transform* RagdollRoot() const;

    static int BigDynamicLayerNumber;

    float rdEndTime = -100.0f;
    Vector3 rdHipPosition;
    Vector3 rdHeadPosition;
    Vector3 rdFeetPosition;
    std::vector<BodyPart> bodyParts;
    Ref<Animator> anim;
    Ref<::Transform> rootTransform;
    Ref<GameObject> mainObject;
    Ref<HitEntity> mainHitEntity;
    Ref<Human> mainHuman;
    Ref<HumanoidStatusNPC> humanoidNPC;
    float currentReplaceTime = 0.0f;
    Ref<RagdollStatus> rdStatus;
    float ragDollDestroyTime = 0.0f;
    float knockdownTime = 0.0f;
    float resistTime = 0.0f;
};
