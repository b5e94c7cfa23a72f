#pragma once

// Doubles of the respawners' services and the street they stand in (tests only).

#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/core/ObjectRespawner.h"
#include "game/core/PoolManager.h"
#include "game/core/RespawnEntities.h"
#include "game/core/RespawnPickups.h"
#include "game/core/ServiceSlot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Stands for an NPC's damageable part and for a pickup alike: the doubles look for it.
class Mortal : public Component
{
public:
    bool gone = false; // killed, or taken
};

// Marks a collection item's template.
class Collectable : public Component
{
};

class FakeEntities : public RespawnEntities
{
public:
    Component* FindEntity(GameObject& copy) override { return copy.GetComponentInChildren<Mortal>(true); }
    bool EntityWasKilled(Component& entity) override { return static_cast<Mortal&>(entity).gone; }
    void SetUpNpc(GameObject&, const NpcSpawnOrder& order) override { orders.push_back(order); }
    void ShowHealth(GameObject& bar, Component&) override { healthShownOn.push_back(bar.GetName()); }

    std::vector<NpcSpawnOrder> orders;
    std::vector<std::string> healthShownOn;
};

class FakePickups : public RespawnPickups
{
public:
    Component* FindPickup(GameObject& copy) override { return copy.GetComponent<Mortal>(); }
    bool IsCollectionPickup(const GameObject& prefab) override { return prefab.GetComponent<Collectable>(); }
    bool PickupWasTaked(Component& pickup) override { return static_cast<Mortal&>(pickup).gone; }
    void OnPickupCreate(ObjectRespawner& respawner, GameObject* copy) override
    {
        created.push_back(respawner.GetName() + " " + (copy ? copy->GetName() : "null"));
    }

    std::vector<std::string> created;
};

// A street with a pool and the doubles in their slots; time moves in whole quarters of a second.
class RespawnerTest : public testing::Test
{
protected:
    RespawnerTest()
    {
        runner.SetFixedDeltaTime(Quarter);
        entitiesBefore = ServiceSlot<RespawnEntities>::Replace(&entities);
        pickupsBefore = ServiceSlot<RespawnPickups>::Replace(&pickups);
    }
    ~RespawnerTest() override
    {
        ServiceSlot<RespawnEntities>::Replace(entitiesBefore);
        ServiceSlot<RespawnPickups>::Replace(pickupsBefore);
    }

    // A switched-off scene object standing in for a template: its own hooks never run.
    GameObject& Template(const std::string& name, bool mortal = true)
    {
        GameObject& prefab = runner.GetScene().CreateGameObject(name);
        prefab.SetActive(false);
        if (mortal)
            prefab.AddComponent<Mortal>();
        return prefab;
    }

    // A switched-off marker on the street with its placeholder model; T is its respawner.
    template <typename T> T& Marker(GameObject& prefab)
    {
        GameObject& marker = runner.GetScene().CreateGameObject("Marker");
        marker.SetActive(false);
        marker.GetTransform().SetParent(&street.GetTransform(), false);
        marker.GetTransform().SetPosition(MarkerPlace);
        GameObject& placeholder = runner.GetScene().CreateGameObject("Placeholder");
        placeholder.GetTransform().SetParent(&marker.GetTransform(), false);
        T& respawner = marker.AddComponent<T>();
        respawner.ObjectPrefab = &prefab;
        return respawner;
    }

    void At(float seconds)
    {
        while (Time::CurrentTime() < seconds)
            runner.Step(Quarter);
    }

    static void Revisit(Component& marker)
    {
        marker.GetGameObject().SetActive(false);
        marker.GetGameObject().SetActive(true);
    }

    static void KillAndReturn(GameObject& copy)
    {
        copy.GetComponentInChildren<Mortal>(true)->gone = true;
        PoolManager::Instance().ReturnToPool(&copy);
    }

    static constexpr float Quarter = 0.25f;
    const Vector3 MarkerPlace{12.0f, 0.0f, -4.0f};
    HeadlessRunner runner;
    PoolManager& pools = runner.GetScene().CreateGameObject("Pools").AddComponent<PoolManager>();
    GameObject& street = runner.GetScene().CreateGameObject("Street");
    FakeEntities entities;
    FakePickups pickups;
    RespawnEntities* entitiesBefore = nullptr;
    RespawnPickups* pickupsBefore = nullptr;
};
