#include "game/character/PlayerDieManager.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/DontGoThroughThings.h"
#include "game/character/FactionsManager.h"
#include "game/character/Player.h"
#include "game/character/PlayerInteractionsManager.h"

#include <string>

static const bool playerDieManagerType = ComponentTypes::Register<PlayerDieManager>("PlayerDieManager");

namespace
{
constexpr int MarkedPorts = 3; // the city's "Port1".."Port3"
} // namespace

void PlayerDieManager::RagdolChanger::Reflect(FieldVisitor& visitor)
{
    visitor.Field("Type", Type);
    visitor.Field("Ragdoll", Ragdoll);
}

PlayerDieManager* PlayerDieManager::Instance()
{
    return FindInstance<PlayerDieManager>({InstanceKind::FoundInScene, MissingInstance::Null});
}

void PlayerDieManager::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("RagdolChangers", RagdolChangers);
    visitor.Field("HospitalRessurectPoint", HospitalRessurectPoint);
    visitor.Field("PoliceRessurectPoint", PoliceRessurectPoint);
    visitor.Field("Ports", Ports);
}

GameObject* PlayerDieManager::GetSpecificRagdoll(DamageType type) const
{
    for (const RagdolChanger& changer : RagdolChangers)
        if (changer.Type == type)
            return changer.Ragdoll.Get();
    return nullptr;
}

void PlayerDieManager::OnPlayerDie()
{
    if (deadEventTriggered)
        return;
    deadEventTriggered = true;
    PlayerDiedEvent.Raise(Time::CurrentTime());
    PlayerInteractionsManager::Instance().SwitchInOutVehicleButtons(false, false, false);
    if (FactionsManager::Exists())
    {
        FactionsManager& factions = FactionsManager::Instance();
        factions.ChangePlayerRelations(Faction::Police, Relations::Neutral);
        factions.ChangeFriendlyFactionsRelation(Faction::Police, Relations::Neutral);
    }
    StartRoutine(AutomaticSequence());
}

Routine PlayerDieManager::AutomaticSequence()
{
    // Real time: a death in slow motion still brings him back on time.
    co_await Wait::Realtime(DeadEventDelay);
    RessurectPlayer();
    deadEventTriggered = false;
}

void PlayerDieManager::RessurectPlayer()
{
    ::Player* player = PlayerInteractionsManager::Instance().Player();
    if (!player)
    {
        Log::Error("PlayerDieManager on '", GetName(), "': no player to resurrect");
        return;
    }
    player->Resurrect();
    if (GameObject* point = RespawnPoint(*player))
    {
        const Transform& at = point->GetTransform();
        // The jump to the point is no pass through the walls between.
        if (DontGoThroughThings* guard = player->GetComponent<DontGoThroughThings>())
            guard->SetPrevPostion(at.GetPosition());
        Transform& body = player->GetTransform();
        body.SetPositionAndRotation(at.GetPosition(), at.GetRotation());
        if (Rigidbody* rigidbody = player->GetComponent<Rigidbody>())
        {
            rigidbody->SetPosition(at.GetPosition());
            rigidbody->SetRotation(at.GetRotation());
        }
    }
    PlayerResurrectEvent.Raise(Time::CurrentTime());
}

GameObject* PlayerDieManager::RespawnPoint(const ::Player& player)
{
    FindMarkers();
    GameObject* point = nullptr;
    const char* missing = nullptr;
    const HitEntity* killer = player.LastHitOwner.Get();
    if (player.LastDamageType == DamageType::Water)
    {
        point = NearestPort(player.GetTransform().GetPosition());
        missing = "port";
    }
    else if (killer && killer->Faction == Faction::Police)
    {
        point = PoliceRessurectPoint.Get();
        missing = "police respawn point";
    }
    else
    {
        point = HospitalRessurectPoint.Get();
        missing = "hospital respawn point";
    }
    if (!point)
        Log::Error("PlayerDieManager on '", GetName(), "': no ", missing, "; he stands up where he fell");
    return point;
}

GameObject* PlayerDieManager::NearestPort(const Vector3& position)
{
    GameObject* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (const Ref<GameObject>& port : Ports)
    {
        GameObject* candidate = port.Get();
        if (!candidate)
            continue;
        const float distance = Vector3::Distance(position, candidate->GetTransform().GetPosition());
        if (!nearest || distance < nearestDistance) // a later port wins only when strictly nearer
        {
            nearest = candidate;
            nearestDistance = distance;
        }
    }
    return nearest;
}

void PlayerDieManager::FindMarkers()
{
    Runtime& runtime = Runtime::Current();
    if (!HospitalRessurectPoint.Get())
        HospitalRessurectPoint = runtime.Find("HospitalRessurectPoint");
    if (!PoliceRessurectPoint.Get())
        PoliceRessurectPoint = runtime.Find("PoliceRessurectPoint");
    bool anyPort = false;
    for (const Ref<GameObject>& port : Ports)
        anyPort = anyPort || port.Get();
    if (anyPort)
        return;
    Ports.clear();
    for (int i = 1; i <= MarkedPorts; ++i)
        if (GameObject* port = runtime.Find("Port" + std::to_string(i)))
            Ports.emplace_back(port);
}
