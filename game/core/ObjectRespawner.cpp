/*
 * Lends a copy of a template from the pool when the marker is enabled and the delay has passed,
 * and watches for that copy going back. OnEnable makes the whole decision, Spawn takes and
 * prepares the copy, and OnControlledObjectReturned, called before the copy returns to the pool,
 * forgets it and notes the time if it was killed or taken. lostControllTime links the two ends:
 * the return writes it and the next enable reads it.
 */
#include "game/core/ObjectRespawner.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/PoolManager.h"
#include "game/core/RespawnEntities.h"
#include "game/core/RespawnMarker.h"
#include "game/core/RespawnPickups.h"
#include "game/core/ServiceSlot.h"

static const bool objectRespawnerType = ComponentTypes::Register<ObjectRespawner>("ObjectRespawner");

namespace
{
bool IsEntityKind(RespawnedObjectType type)
{
    return type == RespawnedObjectType::Entity || type == RespawnedObjectType::Boss;
}

bool IsPickupKind(RespawnedObjectType type)
{
    return type == RespawnedObjectType::Pickup || type == RespawnedObjectType::CollectionItem;
}
} // namespace

void ObjectRespawner::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("ObjectPrefab", ObjectPrefab);
    visitor.Field("ObjectType", ObjectType);
    visitor.Field("RespawnTime", RespawnTime);
    visitor.Field("SpawnGuardNpc", SpawnGuardNpc);
    visitor.Field("SpawnManiacNpc", SpawnManiacNpc);
    visitor.Field("DebugVal", DebugVal);
}

void ObjectRespawner::MakeDueNow(float delays)
{
    // With RespawnTime 60, delays 1 and a clock at 10, the time becomes -50, and -50 + 60 gives 10
    // again, so the check in OnEnable passes at once.
    lostControllTime = Time::CurrentTimeAsDouble() - static_cast<double>(delays) * RespawnTime;
}

void ObjectRespawner::OnCreate()
{
    SetUp();
}

void ObjectRespawner::SetUp()
{
    // Called from both OnCreate and OnEnable; a second pass would make the marker due again and
    // cut short a running delay.
    if (awaked)
        return;
    awaked = true;
    RespawnMarker::DestroyPlaceholder(*this);
    MakeDueNow(1.0f); // the first enable spawns at once
    if (GameObject* prefab = ObjectPrefab.Get();
        prefab && ServiceSlot<RespawnPickups>::Current().IsCollectionPickup(*prefab))
        SetCollectionRespawner();
    if (DebugVal)
        Log::Info("isTaken = ", BoolToText(isTaken));
}

void ObjectRespawner::OnEnable()
{
    SetUp();
    if (!controlledObject.Get() && Time::CurrentTimeAsDouble() >= lostControllTime + RespawnTime)
    {
        // Returns before the report below, so an item collected for good is neither spawned nor
        // reported again.
        if (ObjectType == RespawnedObjectType::CollectionItem && isTaken)
            return;
        if (GameObject* prefab = ObjectPrefab.Get())
            Spawn(*prefab);
        else
            Log::Error("ObjectRespawner on '", GetGameObject().GetName(), "': no template to spawn");
    }
    GameObject* copy = controlledObject.Get();
    if (copy)
        RespawnMarker::PlaceCopy(*copy, *this);
    if (ObjectType == RespawnedObjectType::CollectionItem)
        ServiceSlot<RespawnPickups>::Current().OnPickupCreate(*this, copy);
    if (DebugVal)
    {
        Log::Info("controlledObject = ", copy ? copy->GetName() : "null");
        Log::Info("respawner = ", GetGameObject().GetName());
    }
}

void ObjectRespawner::Spawn(GameObject& prefab)
{
    GameObject& copy = RespawnMarker::TakeCopy(prefab, *this);
    controlledObject = &copy;
    controlledEntity = nullptr;
    controlledPickup = nullptr;
    if (IsEntityKind(ObjectType))
    {
        RespawnEntities& entities = ServiceSlot<RespawnEntities>::Current();
        controlledEntity = entities.FindEntity(copy);
        NpcSpawnOrder order;
        order.combat = SpawnGuardNpc;
        order.backToDummy = !SpawnGuardNpc;
        // A guard is always a maniac too: SpawnGuardNpc true with SpawnManiacNpc false still gives
        // combat true, backToDummy false, maniac true.
        order.maniac = SpawnManiacNpc || SpawnGuardNpc;
        order.targetsPlayer = ObjectType == RespawnedObjectType::Boss;
        entities.SetUpNpc(copy, order);
    }
    if (IsPickupKind(ObjectType))
        controlledPickup = ServiceSlot<RespawnPickups>::Current().FindPickup(copy);
    PoolManager::Instance().AddBeforeReturnEvent(&copy, *this, &ObjectRespawner::OnControlledObjectReturned);
}

void ObjectRespawner::OnControlledObjectReturned(GameObject&)
{
    Component* entity = controlledEntity.Get();
    Component* pickup = controlledPickup.Get();
    // Asked here, while the two refs are still set and the copy still carries the state of its
    // loss; a copy without an entity or pickup part counts as not lost.
    bool lost = (entity && ServiceSlot<RespawnEntities>::Current().EntityWasKilled(*entity)) ||
                (pickup && ServiceSlot<RespawnPickups>::Current().PickupWasTaked(*pickup));
    // Otherwise the old time stands, and as the marker was already due when this copy was spawned,
    // the next enable can spawn again without a wait.
    if (lost)
        lostControllTime = Time::CurrentTimeAsDouble();
    controlledObject = nullptr;
    controlledEntity = nullptr;
    controlledPickup = nullptr;
}
