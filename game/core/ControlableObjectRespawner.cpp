/*
 * Swaps a respawner's template at run time and lets the inherited enable path do the spawning.
 */
#include "game/core/ControlableObjectRespawner.h"

#include "engine/core/ComponentTypes.h"
#include "game/core/PoolManager.h"

static const bool controlableObjectRespawnerType =
    ComponentTypes::Register<ControlableObjectRespawner>("ControlableObjectRespawner");

void ControlableObjectRespawner::SetNewObject(GameObject* newObject, RespawnedObjectType newObjectType,
                                              bool instantReturn)
{
    if (!newObject)
        return;
    if (GameObject* copy = controlledObject.Get(); copy && instantReturn)
        PoolManager::Instance().ReturnToPool(copy);
    ObjectPrefab = newObject;
    // None keeps the present type and changes the template alone.
    if (newObjectType != RespawnedObjectType::None)
        ObjectType = newObjectType;
    MakeDueNow(2.0f);
    // Run by hand because a marker that is already on gets no enable of its own; one that is off
    // makes the check when it is next enabled.
    if (IsActiveAndEnabled())
        OnEnable();
}
