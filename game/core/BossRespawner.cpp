/*
 * Takes a boss copy from a pool when its marker is enabled and the delay has run out, and gives it
 * back when the marker is disabled. The due time is tested only in OnEnable, so a boss killed
 * while the marker stays on is replaced at a later enable. Spawn hooks OnBossReturned to the
 * copy's return, and that is where a kill starts the delay.
 */
#include "game/core/BossRespawner.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Instance.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/PoolManager.h"
#include "game/core/RespawnEntities.h"
#include "game/core/RespawnMarker.h"
#include "game/core/ServiceSlot.h"

static const bool bossRespawnerType = ComponentTypes::Register<BossRespawner>("BossRespawner");

void BossRespawner::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("ObjectPrefab", ObjectPrefab);
    visitor.Field("RespawnTime", RespawnTime);
    visitor.Field("SpawnManiacNpc", SpawnManiacNpc);
    visitor.Field("BossHPBar", BossHPBar);
}

void BossRespawner::OnCreate()
{
    SetUp();
}

void BossRespawner::SetUp()
{
    // OnCreate and OnEnable both come here; without the flag each enable would reset
    // lostControllTime and cancel a running delay.
    if (awaked)
        return;
    awaked = true;
    RespawnMarker::DestroyPlaceholder(*this);
    lostControllTime = Time::CurrentTimeAsDouble() - RespawnTime; // the first enable spawns at once
    ShowBar(false);
}

void BossRespawner::OnEnable()
{
    SetUp();
    ShowBar(true); // also while the next boss is awaited
    // A boss killed at 5 with a delay of 60 is due from 65 on; a copy that is still out blocks a
    // second one.
    if (!controlledObject.Get() && Time::CurrentTimeAsDouble() >= lostControllTime + RespawnTime)
    {
        if (GameObject* prefab = ObjectPrefab.Get())
            Spawn(*prefab);
        else
            Log::Error("BossRespawner on '", GetGameObject().GetName(), "': no template to spawn");
    }
    if (GameObject* copy = controlledObject.Get())
        RespawnMarker::PlaceCopy(*copy, *this);
}

void BossRespawner::OnDisable()
{
    ShowBar(false);
    // The pool goes first when the whole scene ends; its copies go with it then.
    if (GameObject* copy = controlledObject.Get(); copy && SingleInstance<PoolManager>::Exists())
        PoolManager::Instance().ReturnToPool(copy);
    // Cleared only after the return, because OnBossReturned needs controlledHitEntity to tell a
    // kill from a plain return.
    controlledObject = nullptr;
    controlledHitEntity = nullptr;
}

void BossRespawner::Spawn(GameObject& prefab)
{
    GameObject& copy = RespawnMarker::TakeCopy(prefab, *this);
    controlledObject = &copy;
    RespawnEntities& entities = ServiceSlot<RespawnEntities>::Current();
    controlledHitEntity = entities.FindEntity(copy);
    // Without an entity or a bar the boss is still spawned, only its health is not shown.
    if (Component* entity = controlledHitEntity.Get())
        if (GameObject* bar = BossHPBar.Get())
            entities.ShowHealth(*bar, *entity);
    NpcSpawnOrder order;
    order.combat = true;
    order.backToDummy = true;
    order.maniac = SpawnManiacNpc;
    order.targetsPlayer = true;
    entities.SetUpNpc(copy, order);
    PoolManager::Instance().AddBeforeReturnEvent(&copy, *this, &BossRespawner::OnBossReturned);
}

void BossRespawner::OnBossReturned(GameObject&)
{
    // A boss returned alive leaves lostControllTime as it was, already far enough back, so the
    // next enable spawns again without a wait.
    if (Component* entity = controlledHitEntity.Get();
        entity && ServiceSlot<RespawnEntities>::Current().EntityWasKilled(*entity))
        lostControllTime = Time::CurrentTimeAsDouble();
    controlledObject = nullptr;
    controlledHitEntity = nullptr;
}

void BossRespawner::ShowBar(bool show)
{
    if (GameObject* bar = BossHPBar.Get())
        bar->SetActive(show);
}
