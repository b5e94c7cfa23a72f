#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/character/Defence.h"
#include "game/character/Faction.h"

class GameObject;
class HitEntity;
class Human;
class RagdollStatus;
class Transform;

// Sits under a ragdoll's hips while the ragdoll stands in for a knocked-down character: hands the
// character's health to the lying body, and once the bones have come to rest puts the character
// back on its feet where the hips lie.
class RagdollWakeUper : public Component
{
public:
    enum class RagdollState
    {
        Animated = 0,
        Ragdolled = 1,
        BlendToAnim = 2,
    };

    RagdollState CurrentState = RagdollState::Ragdolled;

    void Init(GameObject& rootObject, float maxHp, float currentHp, const ::Defence& newDefence,
              ::Faction newFaction);
    // false knocks a standing body back down; true stands a lying one up.
    void SetRagdollWakeUpStatus(bool wakeUp);
    void DeInitRagdoll(bool mainObjectDead, bool callOnDieEvent, bool instantly);
    void OnHealthChange(float amount);
    bool IsPlayer() const;
    HitEntity* OriginHitEntity() const;

private:
    Transform* RagdollRoot() const;

    Ref<GameObject> mainObject;
    Ref<HitEntity> mainHitEntity;
    Ref<Human> mainHuman;
    Ref<RagdollStatus> rdStatus;
    float ragDollDestroyTime = 0.0f;
};
