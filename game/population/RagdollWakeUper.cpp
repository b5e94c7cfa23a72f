#include "game/population/RagdollWakeUper.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/camera/CameraManager.h"
#include "game/character/HumanoidRagdoll.h"
#include "game/character/Player.h"
#include "game/core/PoolManager.h"
#include "game/population/RagdollStatus.h"

static const bool ragdollWakeUperType = ComponentTypes::Register<RagdollWakeUper>("RagdollWakeUper");

void RagdollWakeUper::Init(GameObject& rootObject, float maxHp, float currentHp, const ::Defence& newDefence,
                           ::Faction newFaction)
{
    mainObject = &rootObject;
    mainHitEntity = rootObject.GetComponent<HitEntity>();
    mainHuman = dynamic_cast<Human*>(mainHitEntity.Get());
    ragDollDestroyTime = mainHuman.Get() ? mainHuman->DestroyTime : 0.0f;
    CurrentState = RagdollState::Ragdolled;
    rdStatus = GetComponent<RagdollStatus>();
    Transform* root = RagdollRoot();
    if (RagdollStatus* status = rdStatus.Get(); status && root)
    {
        status->Init(maxHp, currentHp, newDefence, root->GetGameObject(), newFaction);
        status->CheckWakeUpAbility();
    }
}

bool RagdollWakeUper::IsPlayer() const
{
    return dynamic_cast<const Player*>(mainHuman.Get()) != nullptr;
}

HitEntity* RagdollWakeUper::OriginHitEntity() const
{
    return mainHitEntity.Get();
}

Transform* RagdollWakeUper::RagdollRoot() const
{
    const HumanoidRagdoll* ragdoll = GetComponentInParent<HumanoidRagdoll>();
    return ragdoll ? &ragdoll->GetTransform() : nullptr;
}

void RagdollWakeUper::SetRagdollWakeUpStatus(bool wakeUp)
{
    if (!wakeUp)
    {
        if (CurrentState != RagdollState::Animated)
            return;
        CurrentState = RagdollState::Ragdolled;
        if (RagdollStatus* status = rdStatus.Get())
            status->CheckWakeUpAbility();
        return;
    }
    if (CurrentState != RagdollState::Ragdolled)
        return;
    // No get-up animation yet: the body stands where the hips lie as soon as they rest.
    DeInitRagdoll(false, true, false);
}

void RagdollWakeUper::DeInitRagdoll(bool mainObjectDead, bool callOnDieEvent, bool)
{
    GameObject* character = mainObject.Get();
    if (!character)
        return;
    const Transform* root = RagdollRoot();
    const Transform& hips = *GetTransform().GetParent();
    const float yaw = root ? root->GetEulerAngles().y : 0.0f;
    character->GetTransform().SetPositionAndRotation(hips.GetPosition(), Quaternion::Euler(0.0f, yaw, 0.0f));
    RagdollStatus* status = rdStatus.Get();
    if (status)
        status->DeInit();

    HitEntity* entity = mainHitEntity.Get();
    Human* human = mainHuman.Get();
    if (mainObjectDead)
    {
        if (callOnDieEvent && entity)
            entity->OnDieEventCaller();
        if (human && ragDollDestroyTime > 0.0f)
            human->SetDestroyRagdollTime(Time::CurrentTime() + ragDollDestroyTime);
    }
    else
    {
        if (entity && status)
            entity->Health.Setup(status->Health.Current, entity->Health.Max);
        if (human)
            human->ClearCurrentRagdoll();
        if (auto* player = dynamic_cast<Player*>(human))
        {
            if (CameraManager* camera =
                    FindInstance<CameraManager>({InstanceKind::FoundInScene, MissingInstance::Null}))
            {
                camera->SetCameraTarget(&player->GetTransform());
                camera->SetCameraConfigMode("Default");
            }
            player->ResetRotation();
            player->SetEnabled(true);
        }
        character->SetActive(true);
    }
    mainObject = nullptr;
    if (PoolManager* pools =
            FindInstance<PoolManager>({InstanceKind::Registered, MissingInstance::LogAndNull}))
        pools->ReturnToPool(&GetGameObject());
}

void RagdollWakeUper::OnHealthChange(float amount)
{
    if (auto* player = dynamic_cast<Player*>(mainHuman.Get()))
        player->Health.Change(-amount);
    else
        SetRagdollWakeUpStatus(false);
}
