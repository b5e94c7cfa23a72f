#include "game/population/HumanoidStatusNPC.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/CharacterStatDisplay.h"
#include "game/character/CharacterWaterSensor.h"
#include "game/character/FactionsManager.h"
#include "game/character/PlayerDieManager.h"
#include "game/character/RagdollPose.h"
#include "game/core/PoolManager.h"
#include "game/population/BaseNPC.h"
#include "game/population/RagdollDrowning.h"
#include "game/population/RagdollMark.h"
#include "game/population/RagdollWakeUper.h"
#include "game/ui/UIGame.h"

#include <exception>
#include <functional>

static const bool humanoidStatusNpcType = ComponentTypes::Register<HumanoidStatusNPC>("HumanoidStatusNPC");

int HumanoidStatusNPC::SmallDynamicLayerNumber = -1;

void HumanoidStatusNPC::Reflect(FieldVisitor& visitor)
{
    BaseStatusNPC::Reflect(visitor);
    visitor.Field("WaterSensor", WaterSensor);
    visitor.Field("Ragdollable", Ragdollable);
    visitor.Field("Ragdoll", Ragdoll);
    visitor.Field("RagdollDestroyTime", RagdollDestroyTime);
    visitor.Field("RagdollWakeUper", RagdollWakeUper);
    visitor.Field("IsTransformer", IsTransformer);
}

void HumanoidStatusNPC::OnCreate()
{
    BaseStatusNPC::OnCreate();
    if (SmallDynamicLayerNumber == -1)
        SmallDynamicLayerNumber = LayerTable::Project().NameToLayer("SmallDynamic");
}

void HumanoidStatusNPC::InitStatus()
{
    BaseStatusNPC::InitStatus();
    if (CharacterWaterSensor* sensor = WaterSensor.Get())
        sensor->Init(*this);
    if (Faction != Faction::Boss)
        return;
    const UIGame* hud = FindInstance<UIGame>({InstanceKind::FoundInScene, MissingInstance::Null});
    const GameObject* bar = hud ? hud->BossHpBar.Get() : nullptr;
    if (CharacterStatDisplay* display =
            bar ? bar->GetComponentInChildren<CharacterStatDisplay>(true) : nullptr)
    {
        Health->StatDisplay = display;
        display->Setup(Health->Current, Health->Max);
    }
}

void HumanoidStatusNPC::DeInitStatus()
{
    BaseStatusNPC::DeInitStatus();
    IsInWater = false;
    currentRagdoll = nullptr;
    currentWakeUper = nullptr;
}

void HumanoidStatusNPC::Drowning(float waterHight, float drowningDamageCounter)
{
    IsInWater = true;
    float damage = drowningDamageCounter * DeductedHpForDrowning;
    if (Faction == Faction::Boss)
        damage *= BossDrowningFactor;
    OnHit(DamageType::Water, nullptr, damage, Vector3::Zero, Vector3::Zero, 0.0f);
    LastWaterHeight = waterHight;
}

void HumanoidStatusNPC::OnHit(DamageType damageType, HitEntity* owner, float damage, const Vector3& hitPos,
                              const Vector3& hitVector, float defenceReduction)
{
    FactionsManager::OnHitBy(owner, *this);
    BaseStatusNPC::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
}

void HumanoidStatusNPC::OnDie()
{
    if (Dead)
        return;
    if (const HitEntity* killer = LastHitOwner.Get(); killer && killer->Faction == Faction::Player)
    {
        if (FactionsManager::Exists())
            FactionsManager::Instance().CommitedACrime();
    }
    if (!currentRagdoll.Get())
        ReplaceOnRagdoll(false);
    else if (::RagdollWakeUper* wakeUper = currentWakeUper.Get())
        wakeUper->DeInitRagdoll(true, false, false);
    DieAndReturn();
}

void HumanoidStatusNPC::OnCollisionSpecific(const Collision*)
{
    if (Ragdollable)
        ReplaceOnRagdoll(!Dead);
}

void HumanoidStatusNPC::ReplaceOnRagdoll(bool canWakeUp)
{
    GameObject* dropped = nullptr;
    ReplaceOnRagdoll(canWakeUp, dropped);
}

void HumanoidStatusNPC::ReplaceOnRagdoll(bool canWakeUp, const Vector3& forceVector)
{
    GameObject* ragdoll = nullptr;
    ReplaceOnRagdoll(canWakeUp, ragdoll);
    Transform* hips = ragdoll ? ragdoll->GetTransform().Find(HipsPath) : nullptr;
    if (Rigidbody* body = hips ? hips->GetGameObject().GetComponent<Rigidbody>() : nullptr)
        body->AddForce(forceVector, ForceMode::Impulse);
}

void HumanoidStatusNPC::ReplaceOnRagdoll(float health, GameObject*& initedRagdoll)
{
    ReplaceOnRagdoll(health > 0.0f, initedRagdoll);
}

GameObject* HumanoidStatusNPC::TakeRagdoll(bool canWakeUp, const std::function<void(GameObject&)>& pose)
{
    GameObject* prefab = Ragdoll.Get();
    if (!canWakeUp && !IsTransformer)
        if (const PlayerDieManager* deaths = PlayerDieManager::Instance())
            if (GameObject* specific = deaths->GetSpecificRagdoll(LastDamageType))
                prefab = specific;
    const Transform& transform = GetTransform();
    try
    {
        return &PoolManager::Instance().GetFromPool(*prefab, transform.GetPosition(), transform.GetRotation(),
                                                    pose);
    }
    catch (const std::exception&)
    {
        Log::Error("Current ragdoll for object ", GetName(), " not inited!");
        return nullptr;
    }
}

void HumanoidStatusNPC::ReplaceOnRagdoll(bool canWakeUp, GameObject*& initedRagdoll)
{
    initedRagdoll = nullptr;
    if (!Ragdoll.Get() || currentRagdoll.Get())
        return;
    // Posed like the model before it wakes: its limbs are made once, already where the body stood.
    GameObject* ragdoll = TakeRagdoll(canWakeUp, [this](GameObject& body) {
        LastDamage = Mathf::Min(LastDamage, VelocityTreshold);
        ragdollStartVelocity = LastHitVector * (LastDamage / VelocityReduction);
        const BaseNPC* npc = GetBaseNPC();
        if (GameObject* model = npc ? npc->RootModel.Get() : nullptr)
            CopyTransformRecurse(model->GetTransform(), body.GetTransform(), SmallDynamicLayerNumber,
                                 ragdollStartVelocity);
    });
    if (!ragdoll)
        return;
    currentRagdoll = ragdoll;
    currentRagdollSerial = ragdoll->GetActivationSerial();
    Ref<HumanoidStatusNPC> self = this;
    const std::uint32_t serial = currentRagdollSerial;
    PoolManager& pools = PoolManager::Instance();
    pools.AddBeforeReturnEvent(ragdoll, PoolEventProcessor::Key::Named("HumanoidStatusNPC.currentRagdoll"),
                               [self, serial](GameObject& returned) {
                                   if (HumanoidStatusNPC* status = self.Get())
                                       status->OnRagdollReturned(returned, serial);
                               });

    Transform& ragdollTransform = ragdoll->GetTransform();
    initedRagdoll = ragdoll;
    GetGameObject().SetActive(false);

    if (IsInWater)
        StartDrowning(*ragdoll);
    if (!canWakeUp)
    {
        Transform* hips = ragdollTransform.Find(HipsPath);
        if (hips && !hips->GetGameObject().GetComponent<RagdollMark>())
            hips->GetGameObject().AddComponent<RagdollMark>();
        if (RagdollDestroyTime > 0.0f)
            pools.ReturnToPoolWithDelay(ragdoll, RagdollDestroyTime);
    }
    else if (RagdollWakeUper.Get())
        ArmWakeUper(*ragdoll);
}

void HumanoidStatusNPC::OnRagdollReturned(GameObject& ragdoll, std::uint32_t takeSerial)
{
    // The NPC may have been taken again and knocked down anew before an old body went back: that
    // body's return must not drop the new one.
    if (currentRagdoll.Get() == &ragdoll && currentRagdollSerial == takeSerial)
        currentRagdoll = nullptr;
}

void HumanoidStatusNPC::StartDrowning(GameObject& ragdoll)
{
    Transform* hips = ragdoll.GetTransform().Find(HipsPath);
    if (!hips)
        return;
    Ref<RagdollDrowning> floats = &ragdoll.AddComponent<RagdollDrowning>();
    floats->Init(*hips, LastWaterHeight);
    PoolManager::Instance().AddBeforeReturnEvent(&ragdoll,
                                                 PoolEventProcessor::Key::Named("HumanoidStatusNPC.drowning"),
                                                 [floats](GameObject&) { Object::Destroy(floats.Get()); });
}

void HumanoidStatusNPC::ArmWakeUper(GameObject& ragdoll)
{
    Transform* hips = ragdoll.GetTransform().Find(HipsPath);
    ::RagdollWakeUper* wakeUper = ragdoll.GetComponentInChildren<::RagdollWakeUper>();
    if (!wakeUper && hips)
    {
        GameObject& made = PoolManager::Instance().GetFromPool(*RagdollWakeUper.Get());
        made.GetTransform().SetParent(hips, false);
        made.GetTransform().SetLocalPosition(Vector3::Zero);
        made.GetTransform().SetLocalRotation(Quaternion::Identity);
        wakeUper = made.GetComponent<::RagdollWakeUper>();
    }
    currentWakeUper = wakeUper;
    if (wakeUper)
        wakeUper->Init(GetGameObject(), Health->Max, Health->Current, Defence, Faction);
}

Transform* HumanoidStatusNPC::GetRagdollHips() const
{
    GameObject* ragdoll = currentRagdoll.Get();
    return ragdoll ? ragdoll->GetTransform().Find(HipsPath) : nullptr;
}
