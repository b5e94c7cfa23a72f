/*
 * Runs one lying episode of a ragdoll, from Init to DeInit. Init takes over the character's
 * health, defence and faction and fits receivers to the key limbs; their hits come back through
 * OnHit, and a death is handed on to the character the ragdoll replaced. CheckWakeUpAbility starts
 * a timed routine that polls the speed of those limbs and reports to the wake-up component on the
 * same object. Init and DeInit belong in pairs, since they register and unregister the body with
 * the EntityManager.
 */
#include "game/population/RagdollStatus.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/CharacterWaterSensor.h"
#include "game/core/PoolManager.h"
#include "game/population/EntityManager.h"
#include "game/population/RagdollDamageReciever.h"
#include "game/population/RagdollWakeUper.h"

#include <algorithm>
#include <exception>

static const bool ragdollStatusType = ComponentTypes::Register<RagdollStatus>("RagdollStatus");

void RagdollStatus::Reflect(FieldVisitor& visitor)
{
    HitEntity::Reflect(visitor);
    visitor.Field("WaterSensor", WaterSensor);
    visitor.Field("BoneSource", BoneSource);
}

void RagdollStatus::Init(float maxHp, float currentHp, const ::Defence& newDefence, GameObject& rootObject,
                         ::Faction newFaction)
{
    mainRootObject = &rootObject;
    EntityManager::Instance().RegisterLivingRagdoll(*this);
    wakeUper = GetComponent<RagdollWakeUper>();
    // Setup takes the current health first, the reverse of this method's own parameter order.
    Health->Setup(currentHp, maxHp);
    Defence.Set(newDefence);
    Faction = newFaction;
    Dead = false;
    const RagdollWakeUper* owner = wakeUper.Get();
    canNotWakeUpSpeed = owner && owner->IsPlayer() ? CanNotWakeUpSpeedPlayer : CanNotWakeUpSpeedNpc;
    // This controller is pooled apart from the ragdolls: the cache holds only while it lies in the same one.
    if (cachedRootObject.Get() != &rootObject)
    {
        rigidbodies.clear();
        for (Rigidbody* body : rootObject.GetComponentsInChildren<Rigidbody>())
            rigidbodies.emplace_back(body);
        cachedRootObject = &rootObject;
    }
    if (CharacterWaterSensor* sensor = WaterSensor.Get())
        sensor->Init(*this);
    // Runs last because it reads the rigidbodies list and copies Faction to the limbs; both must
    // already belong to this episode.
    FitRecievers(rootObject);
}

RagdollWakeUper* RagdollStatus::WakeUper() const
{
    return wakeUper.Get();
}

void RagdollStatus::FitRecievers(GameObject& rootObject)
{
    damageRecievers.clear();
    // The walk follows the order of the rigidbodies, not that of SourcedBonesNames, so the
    // hierarchy decides which limbs come after the chest.
    for (const Ref<Rigidbody>& body : rigidbodies)
    {
        Rigidbody* limb = body.Get();
        if (!limb)
            continue;
        GameObject& bone = limb->GetGameObject();
        const std::string& name = bone.GetName();
        if (std::find(SourcedBonesNames.begin(), SourcedBonesNames.end(), name) == SourcedBonesNames.end())
            continue;
        // Receivers stay on the bones between episodes, so an existing one is bound again; adding
        // another would leave two on the same limb.
        RagdollDamageReciever* reciever = bone.GetComponent<RagdollDamageReciever>();
        if (!reciever)
            reciever = &bone.AddComponent<RagdollDamageReciever>();
        damageRecievers.emplace_back(reciever);
        reciever->RdStatus = this;
        reciever->Faction = Faction;
        reciever->SetNPCShootVectorOffset(Vector3::Zero);
        reciever->rootParent = &rootObject;
        reciever->DamageMultiplier = name == HeadName ? HeadDamageMultiplier : DefaultDamageMultiplier;
        if (name != ChestName)
            continue;
        GameObject* sensor = TakeBoneSource(rootObject);
        if (!sensor)
            break; // the limbs after the chest stay bare this time; the body still lies and gets up
        sensor->GetTransform().SetParent(&bone.GetTransform(), false);
        sensor->GetTransform().SetLocalPosition(Vector3::Zero);
        sensor->GetTransform().SetLocalRotation(Quaternion::Identity);
        reciever->RecieverSensor = sensor;
    }
}

// Returns null both when no template is set and when the pool throws, so a knock-down goes on
// without the sensor. The reported flag is shared by all ragdolls: after the first failure, later
// ones are silent, even for another body.
GameObject* RagdollStatus::TakeBoneSource(const GameObject& rootObject) const
{
    static bool reported = false; // a missing sensor would otherwise be logged at every knock-down
    try
    {
        if (GameObject* source = BoneSource.Get())
            return &PoolManager::Instance().GetFromPool(*source);
        if (!reported)
            Log::Error("Ragdoll '", rootObject.GetName(), "' has no chest sensor template");
    }
    catch (const std::exception& error)
    {
        if (!reported)
            Log::Error("Ragdoll '", rootObject.GetName(), "' got no chest sensor: ", error.what());
    }
    reported = true;
    return nullptr;
}

void RagdollStatus::DeInit()
{
    StopRoutine(check);
    // The limbs are released before the list is cleared, because the list is how their sensors are
    // found and given back. cachedRootObject is kept, so a next Init on the same root skips the
    // search for bodies.
    for (const Ref<RagdollDamageReciever>& reciever : damageRecievers)
        if (RagdollDamageReciever* limb = reciever.Get())
            limb->DeInit();
    damageRecievers.clear();
    mainRootObject = nullptr;
    EntityManager::Instance().UnregisterRagdoll(*this);
}

void RagdollStatus::CheckWakeUpAbility()
{
    if (!GetGameObject().IsActiveInHierarchy())
        return;
    // Stopping the earlier routine keeps one check running at a time; a repeated call starts the
    // initial one-second wait again.
    StopRoutine(check);
    check = StartRoutine(WakeUpCheck());
}

Routine RagdollStatus::WakeUpCheck()
{
    co_await Wait::Seconds(BeginCheckWakeUpAbilityTime);
    while (!LimbsAtRest())
    {
        if (RagdollWakeUper* owner = wakeUper.Get())
            owner->TryWakeup();
        co_await Wait::Seconds(CheckWakeUpAbilityPeriod);
    }
    if (RagdollWakeUper* owner = wakeUper.Get())
        owner->SetRagdollWakeUpStatus(true);
}

// Looks at the limbs with receivers, not at all bodies. A limb moving at exactly the limit counts
// as resting, and an empty list counts as at rest.
bool RagdollStatus::LimbsAtRest() const
{
    for (const Ref<RagdollDamageReciever>& reciever : damageRecievers)
        if (const RagdollDamageReciever* limb = reciever.Get(); limb && limb->Magnitude() > canNotWakeUpSpeed)
            return false;
    return true;
}

void RagdollStatus::ApplyForce(const Rigidbody& appliedBodyPart, const Vector3& force)
{
    for (const Ref<Rigidbody>& body : rigidbodies)
        if (Rigidbody* limb = body.Get())
            limb->AddForce(force * (limb == &appliedBodyPart ? ToSpecificBodyForceCounter : 1.0f),
                           ForceMode::VelocityChange);
}

void RagdollStatus::Drowning(float waterHeight, float)
{
    if (RagdollWakeUper* owner = wakeUper.Get())
        owner->Drowning(waterHeight);
    if (Dead)
        return;
    // Read before OnDie, which can end the episode through DeInitRagdoll; DeInit sets
    // mainRootObject to null.
    GameObject* root = mainRootObject.Get();
    OnDie();
    if (root)
        for (Rigidbody* limb : root->GetComponentsInChildren<Rigidbody>())
            limb->SetVelocity(Vector3::Zero);
}

void RagdollStatus::OnHit(DamageType damageType, HitEntity* owner, float damage, const Vector3& hitPos,
                          const Vector3& hitVector, float defenceReduction)
{
    RagdollWakeUper* body = wakeUper.Get();
    HitEntity* origin = body ? body->OriginHitEntity() : nullptr;
    // Copied before the base handles the hit, so the character already has the flag if this hit
    // proves fatal.
    if (origin)
        origin->KilledByAbillity = KilledByAbillity;
    HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
    // Passes on the damage as it came in, not what is left after defence.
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
    // The character dies by the hand of whoever last hit the lying body. The player's ragdoll is
    // not taken down here, unlike an NPC's.
    origin->Die(LastHitOwner.Get());
    if (!body->IsPlayer())
        body->DeInitRagdoll(true, true, false);
}
