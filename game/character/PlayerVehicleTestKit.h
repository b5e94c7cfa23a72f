#pragma once

// The hero from the game's template on a test ground with the game scene's managers, the get-in and
// get-out buttons, and parked vehicles of any kind built in code (tests only).

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/ButtonHandler.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/HeroTestKit.h"
#include "game/character/PlayerDieManager.h"
#include "game/character/PlayerInteractionsManager.h"
#include "game/character/PlayerManager.h"
#include "game/core/TestProfileStore.h"
#include "game/quests/GameEventManager.h"
#include "game/vehicles/DrivableCar.h"
#include "game/vehicles/VehicleController.h"
#include "game/vehicles/VehicleSource.h"
#include "game/vehicles/VehicleStatus.h"

#include <gtest/gtest.h>

// A car that counts what its driver's seat tells it.
class SeatCountingCar : public DrivableCar
{
public:
    int seatHits = 0;
    void OnDriverStatusDamageEvent(float, HitEntity*) override { ++seatHits; }
};

// The hero beside a parked car facing +z, its door (entry 0) on his side, +x; the managers of the game
// scene and the get-in and get-out buttons.
class PlayerVehicleTest : public testing::Test
{
public: // the case tables of the tests arrange their cases through it
    PlayerVehicleTest()
    {
        Scene& scene = runner.GetScene();
        scene.CreateGameObject("GameEventManager").AddComponent<GameEventManager>();
        manager = &scene.CreateGameObject("PlayerManager").AddComponent<PlayerManager>();
        deaths = &scene.CreateGameObject("PlayerDieManager").AddComponent<PlayerDieManager>();
        deaths->DeadMessage = "Knocked out"; // typed in 2.2 s, then he stands again
        scene.CreateGameObject("HospitalRessurectPoint").GetTransform().SetPosition(Vector3(-30, 0, 0));
        interactions =
            &scene.CreateGameObject("PlayerInteractionsManager").AddComponent<PlayerInteractionsManager>();
        interactions->GetInVehicleButton = &Button("GetIn");
        interactions->GetOutVehicleButton = &Button("GetOut");
        car = &MakeVehicle<SeatCountingCar>("Car", Vector3(0, 0.8f, 0));
        body = car->GetComponent<Rigidbody>();
        door = car->VehiclePoints.EnterFromPositions[0].Get();
        otherDoor = car->VehiclePoints.EnterFromPositions[1].Get();
        car->ExitLeftMinDistance = 2.0f;
        car->ExitRightMinDistance = 2.0f;
        runner.Step(10, 0.02f);
    }

    GameObject& Button(const char* name)
    {
        GameObject& button = runner.GetScene().CreateGameObject(name);
        button.AddComponent<ButtonHandler>().SetButtonName(PlayerInteractionsManager::GetInOutButton);
        button.SetActive(false);
        return button;
    }

    // A weightless vehicle of the kind at the position, facing +z: its status box, source box, idle
    // wheel set, low-detail body and controller template; its entries 0 at +x and 1 at -x, 1.5 m out
    // at ground level, then 2 and 3 behind it.
    template <typename Kind, typename Controller = VehicleController>
    Kind& MakeVehicle(const char* name, const Vector3& position)
    {
        Scene& scene = runner.GetScene();
        GameObject& controllerTemplate = scene.CreateGameObject("ControllerTemplate");
        controllerTemplate.SetActive(false);
        controllerTemplate.AddComponent<Controller>();
        GameObject& object = scene.CreateGameObject(name);
        object.GetTransform().SetPosition(position);
        object.AddComponent<Rigidbody>().SetUseGravity(false);
        GameObject& status = Child(object, "Status", Vector3::Zero);
        status.SetLayer(LayerTable::Project().NameToLayer("BigDynamic"));
        status.AddComponent<BoxCollider>().SetSize(Vector3(2.0f, 1.4f, 4.0f));
        status.AddComponent<VehicleStatus>().Health->Setup(1000.0f, 1000.0f);
        GameObject& source = Child(object, "Source", Vector3::Zero);
        source.SetLayer(LayerTable::Project().NameToLayer("Ignore Raycast"));
        BoxCollider& sourceBox = source.AddComponent<BoxCollider>();
        sourceBox.SetSize(Vector3(2.4f, 1.6f, 4.4f));
        sourceBox.SetTrigger(true);
        source.AddComponent<VehicleSource>();
        GameObject& wheels = Child(object, "Wheels", Vector3::Zero);
        wheels.SetActive(false);
        const float ground = -position.y;
        Transform& entry0 = Child(object, "Entry0", Vector3(1.5f, ground, 0.0f)).GetTransform();
        Transform& entry1 = Child(object, "Entry1", Vector3(-1.5f, ground, 0.0f)).GetTransform();
        Transform& entry2 = Child(object, "Entry2", Vector3(0.0f, ground, -3.0f)).GetTransform();
        Transform& entry3 = Child(object, "Entry3", Vector3(1.5f, ground, -1.5f)).GetTransform();
        Kind& vehicle = object.AddComponent<Kind>();
        vehicle.SimpleModel = &Child(object, "SimpleModel", Vector3::Zero);
        vehicle.Wheels = &wheels;
        vehicle.VehicleSubstrateColider = &Child(object, "Substrate", Vector3::Zero);
        vehicle.VehicleControllerPrefab = &controllerTemplate;
        for (Transform* entry : {&entry0, &entry1, &entry2, &entry3})
            vehicle.VehiclePoints.EnterFromPositions.emplace_back(entry);
        return vehicle;
    }

    GameObject& Child(GameObject& parent, const char* name, const Vector3& localPosition)
    {
        GameObject& child = runner.GetScene().CreateGameObject(name);
        child.GetTransform().SetParent(&parent.GetTransform(), false);
        child.GetTransform().SetLocalPosition(localPosition);
        return child;
    }

    // Seated as the walk to the door seats him on arrival.
    void GetIn(DrivableVehicle& vehicle)
    {
        interactions->LastDrivableVehicle = &vehicle;
        interactions->InteractionWithVehicle();
        ASSERT_TRUE(interactions->inVehicle);
        // He may leave once his last slide onto the door is over.
        for (int frame = 0; frame < 50 && interactions->MovePlayerToVehicle; ++frame)
            runner.Step(1, 0.02f);
    }
    void GetIn() { GetIn(*car); }

    void Drive(float speed) { body->SetVelocity(Vector3(0, 0, speed)); }

    Vector3 Feet() const { return hero.hero.GetTransform().GetPosition(); }

    HeadlessRunner runner;
    TestProfileStore store{"player-vehicle"};
    HeroOnGround hero{runner, Vector3(1.8f, 0, 0)}; // his sensor touches the car
    PlayerManager* manager = nullptr;
    PlayerDieManager* deaths = nullptr;
    PlayerInteractionsManager* interactions = nullptr;
    SeatCountingCar* car = nullptr;
    Rigidbody* body = nullptr;
    Transform* door = nullptr;
    Transform* otherDoor = nullptr;
};
