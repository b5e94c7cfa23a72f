#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/RespawnedObjectType.h"

// A marker in the city that keeps one object at its spot: an NPC, a pickup or a collection item.
// It works only when switched on, which the stash does when the marker's sector comes on: then, when
// no copy is out and the delay since the last kill or take has passed, a copy comes from the pool.
// A copy that goes back to its pool for another reason (its own sector stashed) restarts no delay.
class ObjectRespawner : public Component
{
public:
    Ref<GameObject> ObjectPrefab; // the template lent from the pool
    RespawnedObjectType ObjectType = RespawnedObjectType::Entity;
    float RespawnTime = 60.0f;  // s of game time after a kill or a take
    bool SpawnGuardNpc = false; // the NPC gets the combat controller and the maniac flag
    bool SpawnManiacNpc = false;
    bool DebugVal = false; // logs its steps

    void Reflect(FieldVisitor& visitor) override;

    void SetCollectionRespawner() { ObjectType = RespawnedObjectType::CollectionItem; }
    void SetIsTaken(bool val) { isTaken = val; }
    bool IsTaken() const { return isTaken; }
    GameObject* GetControlledObject() const { return controlledObject.Get(); }

protected:
    void OnCreate() override;
    // The enable step: spawn when due, then put the copy out. A marker switched off leaves its copy.
    void OnEnable() override;

    void SetUp();
    // The last copy was killed or taken long enough ago that the next one is due now.
    void MakeDueNow(float delays);

    Ref<GameObject> controlledObject;

private:
    void Spawn(GameObject& prefab);
    void OnControlledObjectReturned(GameObject& copy);

    bool isTaken = false;          // a collection item of this marker was collected for good
    double lostControllTime = 0.0; // game time; double, so that now - delay + delay is now again
    bool awaked = false;
    Ref<Component> controlledEntity;
    Ref<Component> controlledPickup;
};
