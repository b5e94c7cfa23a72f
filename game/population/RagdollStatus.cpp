#include "game/population/RagdollStatus.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/CharacterWaterSensor.h"
#include "game/population/EntityManager.h"
#include "game/population/RagdollWakeUper.h"

static const bool ragdollStatusType = ComponentTypes::Register<RagdollStatus>("RagdollStatus");

void RagdollStatus::Reflect(FieldVisitor& visitor)
{
    HitEntity::Reflect(visitor);
    visitor.Field("WaterSensor", WaterSensor);
}

void RagdollStatus::Init(float maxHp, float currentHp, const ::Defence& newDefence, GameObject& rootObject,
                         ::Faction newFaction)
{
    mainRootObject = &rootObject;
    wakeUper = GetComponent<RagdollWakeUper>();
    Health.Setup(currentHp, maxHp);
    Defence.Set(newDefence);
    Faction = newFaction;
    Dead = false;
    const RagdollWakeUper* owner = wakeUper.Get();
    canNotWakeUpSpeed = owner && owner->IsPlayer() ? CanNotWakeUpSpeedPlayer : CanNotWakeUpSpeedNpc;
    rigidbodies.clear();
    for (Rigidbody* body : rootObject.GetComponentsInChildren<Rigidbody>())
        rigidbodies.emplace_back(body);
    if (CharacterWaterSensor* sensor = WaterSensor.Get())
        sensor->Init(*this);
    EntityManager::Instance().RegisterLivingRagdoll(*this);
}

void RagdollStatus::DeInit()
{
    StopRoutine(check);
    mainRootObject = nullptr;
    rigidbodies.clear();
    EntityManager::Instance().UnregisterRagdoll(*this);
}

void RagdollStatus::CheckWakeUpAbility()
{
    if (!GetGameObject().IsActiveInHierarchy())
        return;
    StopRoutine(check);
    check = StartRoutine(WakeUpCheck());
}

Routine RagdollStatus::WakeUpCheck()
{
    co_await Wait::Seconds(BeginCheckWakeUpAbilityTime);
    while (!BonesAtRest())
        co_await Wait::Seconds(CheckWakeUpAbilityPeriod);
    if (RagdollWakeUper* owner = wakeUper.Get())
        owner->SetRagdollWakeUpStatus(true);
}

bool RagdollStatus::BonesAtRest() const
{
    for (const Ref<Rigidbody>& body : rigidbodies)
        if (const Rigidbody* bone = body.Get(); bone && bone->GetVelocity().Magnitude() > canNotWakeUpSpeed)
            return false;
    return true;
}

void RagdollStatus::OnHit(DamageType damageType, HitEntity* owner, float damage, const Vector3& hitPos,
                          const Vector3& hitVector, float defenceReduction)
{
    RagdollWakeUper* body = wakeUper.Get();
    HitEntity* origin = body ? body->OriginHitEntity() : nullptr;
    if (origin)
        origin->KilledByAbillity = KilledByAbillity;
    HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
    if (body)
        body->OnHealthChange(damage);
}

void RagdollStatus::OnDie()
{
    Dead = true;
    RagdollWakeUper* body = wakeUper.Get();
    HitEntity* origin = body ? body->OriginHitEntity() : nullptr;
    if (!origin)
        return;
    origin->KilledByAbillity = KilledByAbillity;
    origin->Die(LastHitOwner.Get());
    if (!body->IsPlayer())
        body->DeInitRagdoll(true, true, false);
}
