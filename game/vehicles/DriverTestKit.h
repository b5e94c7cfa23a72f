#pragma once

// A street with the game's own car, driver, NPC and ragdoll templates lent by the real pool, the hero and
// the managers a leaving driver reaches (tests and benches only).

#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerTable.h"
#include "game/character/FactionsManager.h"
#include "game/character/Player.h"
#include "game/character/PlayerManager.h"
#include "game/core/PoolManager.h"
#include "game/core/TestProfileStore.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/DummyDriver.h"

#include <string>

struct DriverStreet
{
    explicit DriverStreet(HeadlessRunner& runner) : runner(runner)
    {
        GameObject& factionsObject = runner.GetScene().CreateGameObject("Factions");
        factionsObject.SetActive(false);
        factions = &factionsObject.AddComponent<FactionsManager>();
        // The police's friends, as the city's factions have them.
        factions->NpcRelationsList = {{Faction::Police, Faction::Police, Relations::Friendly},
                                      {Faction::Civilian, Faction::Police, Relations::Friendly},
                                      {Faction::Gang, Faction::Police, Relations::Hostile}};
        factionsObject.SetActive(true);
        runner.GetScene().CreateGameObject("PlayerManager").AddComponent<PlayerManager>();
        hero.Faction = Faction::Player;
        hero.Health->Setup(100.0f, 100.0f);
        hero.GetTransform().SetPosition(Vector3(-6, 0, 0));
        GameObject& ground = runner.GetScene().CreateGameObject("Ground");
        ground.SetLayer(LayerTable::Project().NameToLayer("Terrain"));
        ground.GetTransform().SetPosition(Vector3(0, -0.5f, 0));
        ground.AddComponent<BoxCollider>().SetSize(Vector3(200, 1, 200));
    }

    // A copy of the vehicle template from the pool, parked at the point.
    DrivableVehicle& TakeCar(const Vector3& at = Vector3::Zero, const char* name = "Car")
    {
        GameObject& car = pools.GetFromPool(Templates::Find(name)->GetRoot(), at, Quaternion::Identity);
        return *car.GetComponent<DrivableVehicle>();
    }

    // As the traffic seats one: a pooled driver under the car, told to sit.
    DummyDriver& Seat(DrivableVehicle& car, const char* driver = "Citizen1Driver")
    {
        DummyDriver& dummy =
            *pools.GetFromPool(Templates::Find(driver)->GetRoot()).GetComponent<DummyDriver>();
        dummy.GetTransform().SetParent(&car.GetTransform(), false);
        dummy.GetTransform().SetLocalPosition(Vector3::Zero);
        dummy.InitDriver(car);
        return dummy;
    }

    void StepSeconds(float seconds, float delta = 0.02f)
    {
        runner.Step(static_cast<int>(seconds / delta + 0.5f), delta);
    }

    HeadlessRunner& runner;
    TestProfileStore store{"driver"};
    PoolManager& pools = runner.GetScene().CreateGameObject("Pools").AddComponent<PoolManager>();
    FactionsManager* factions = nullptr;
    Player& hero = runner.GetScene().CreateGameObject("Hero").AddComponent<Player>();
};
