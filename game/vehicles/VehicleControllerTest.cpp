/*
 * Drives the vehicle controller and the wheel controller in a headless scene, stepping time by
 * hand and reading the results back from the components. The first test builds the camera and the
 * HUD's controls to see both handed to the vehicle. DeepWaterTest adds a danger indicator and a
 * water sensor and floods the scene on demand, while WheelControllerTest hangs a single wheel
 * under a floating body. Expected numbers follow from the step length, so changing it means
 * working them out again.
 */
#include "game/vehicles/VehicleController.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/Instantiate.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/CameraRigTestKit.h"
#include "game/camera/VehicleCameraMode.h"
#include "game/character/WaterSensor.h"
#include "game/controls/ControlPanel.h"
#include "game/controls/ControlsPanelManager.h"
#include "game/ui/DangerIndicator.h"
#include "game/vehicles/SimpleWheelController.h"
#include "game/vehicles/VehicleTestKit.h"

#include <gtest/gtest.h>

namespace
{
// Seconds per step, so 50 steps make one second.
constexpr float Step = 0.02f;

TEST(VehicleControllerTest, TakingTheWheelTurnsTheControlsAndTheCameraToTheVehicle)
{
    HeadlessRunner runner;
    CameraRig camera(runner);
    CameraManager& manager = camera.Start();
    Scene& scene = runner.GetScene();
    GameObject& ui = scene.CreateGameObject("UI");
    GameObject& canvas = scene.CreateGameObject("Canvas");
    canvas.GetTransform().SetParent(&ui.GetTransform(), false);
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    GameObject& game = scene.CreateGameObject("Game");
    game.GetTransform().SetParent(&canvas.GetTransform(), false);
    game.AddComponent<RectTransform>();
    Instantiate("Controls", &game.GetTransform())->SetName("Controls");
    VehicleRig<> rig(runner);
    // Differs from the controller's default name, so finding it in the camera's configuration at
    // the end proves that it was passed on.
    rig.controller.ConfigName = "Tank";
    runner.Step(1, Step);

    rig.vehicle->Drive(rig.player);

    ControlsPanelManager& panels = ControlsPanelManager::Instance();
    ASSERT_NE(panels.GetActivePanel(), nullptr);
    // The controller keeps its default vehicle type, Car, so the car panel must be the active one.
    EXPECT_EQ(&panels.GetActivePanel()->GetTransform(), &panels.GetControlPanel(ControlsType::Car));
    ASSERT_NE(manager.GetCurrentCameraMode(), nullptr);
    EXPECT_EQ(manager.GetCurrentCameraMode(), camera.vehicle);
    EXPECT_EQ(manager.GetCameraTarget(), &rig.object.GetTransform());
    EXPECT_EQ(camera.vehicle->GetComponent<CarConfig>()->GetCurrentMode(), "Tank");
}

class DeepWaterTest : public testing::Test
{
protected:
    DeepWaterTest()
    {
        GameObject& indicatorObject = runner.GetScene().CreateGameObject("Danger");
        indicatorObject.SetActive(false);
        indicator = &indicatorObject.AddComponent<DangerIndicator>();
        GameObject& panel = MakeChild(runner, indicatorObject, "Panel");
        panel.SetActive(false);
        indicator->Panel = &panel;
        // Switched on only now that Panel is set, so the indicator never runs in the scene without
        // its panel.
        indicatorObject.SetActive(true);
        GameObject& sensorObject = MakeChild(runner, rig.object, "WaterSensor");
        sensorObject.AddComponent<SphereCollider>().SetTrigger(true);
        rig.vehicle->SetWaterSensor(&sensorObject.AddComponent<WaterSensor>());
        rig.player.Remote = true; // the controller alone ticks his health
    }

    // Fills the space around the origin with a trigger box on the water layer and returns it, so a
    // test can drain it again. With the object at y 3 and the centre 5 below, the 10 high box
    // reaches from y -7 to y 3, and 10 to each side.
    GameObject& Flood()
    {
        GameObject& water = runner.GetScene().CreateGameObject("Water");
        water.SetLayer(Layer("Water"));
        water.GetTransform().SetPosition({0, 3, 0});
        BoxCollider& volume = water.AddComponent<BoxCollider>();
        volume.SetTrigger(true);
        volume.SetCenter({0, -5, 0});
        volume.SetSize({20, 10, 20});
        return water;
    }

    // Must stay above the rig: members are built in the order they are declared, and the rig is
    // built from the runner.
    HeadlessRunner runner;
    VehicleRig<> rig{runner};
    DangerIndicator* indicator = nullptr;
};

TEST_F(DeepWaterTest, SinkingStopsTheEngineAndWarnsTheDriverTillTheVehicleIsOut)
{
    rig.vehicle->Drive(rig.player);
    VehicleController& controller = *rig.vehicle->GetController();
    GameObject& water = Flood();
    // Gives the sensor and the vehicle 0.6 s to notice the water. The check that follows ends the
    // test if the vehicle never counted as deep, as the later results would then mean nothing.
    runner.Step(30, Step);
    ASSERT_TRUE(rig.vehicle->DeepInWater);

    EXPECT_FALSE(controller.IsEngineEnabled());
    EXPECT_TRUE(indicator->IsShown());
    EXPECT_EQ(indicator->Message(), "You are drowning.");

    // Switching the water off stands for leaving it; the vehicle itself isn't moved.
    water.SetActive(false);
    runner.Step(30, Step);

    EXPECT_TRUE(controller.IsEngineEnabled());
    EXPECT_FALSE(indicator->IsShown());
}

TEST_F(DeepWaterTest, TheDriversHealthRegeneratesWhileHeDrives)
{
    rig.player.Health->Setup(50.0f, 100.0f);
    rig.player.Health->RegenPerSecond = 10.0f;
    rig.vehicle->Drive(rig.player);

    runner.Step(50, Step);

    // 50 steps of 0.02 s at 10 health a second add 10 to the starting 50. A second ticker would
    // bring it to 70.
    EXPECT_NEAR(rig.player.Health->Current, 60.0f, 0.01f);
}

class WheelControllerTest : public testing::Test
{
protected:
    WheelControllerTest()
    {
        Rigidbody& body = car.AddComponent<Rigidbody>();
        body.SetUseGravity(false); // floats until a test lays ground under it
        body.SetMass(300.0f);
        // With a single wheel under it the body could tip over, so its rotation is locked.
        body.SetConstraints(FreezeRotation);
        GameObject& wheelObject = MakeChild(runner, car, "Wheel", {0, 0.5f, 0});
        wheel = &wheelObject.AddComponent<WheelCollider>();
        wheel->SetRadius(0.4f);
        model = &MakeChild(runner, wheelObject, "Model").GetTransform();
        // Added last on purpose: its OnCreate looks for the collider on the same object, takes its
        // radius of 0.4 and picks the first child as the model, so all three must be there
        // already.
        controller = &wheelObject.AddComponent<SimpleWheelController>();
    }

    HeadlessRunner runner;
    GameObject& car = runner.GetScene().CreateGameObject("Car");
    WheelCollider* wheel = nullptr;
    Transform* model = nullptr;
    SimpleWheelController* controller = nullptr;
};

TEST_F(WheelControllerTest, InTheAirTheWheelGrowsAStepEveryTenthUpToHalfAgainAndShrinksOnTheGround)
{
    EXPECT_FLOAT_EQ(controller->GetMaxWheelRadius(), 0.6f);
    runner.Step(1, Step); // the first tick runs at once
    EXPECT_FLOAT_EQ(wheel->GetRadius(), 0.42f);
    // Brings the count to five steps, 0.08 s after the first tick, so the 0.1 s period isn't over
    // and the radius holds. The sixth step completes it.
    runner.Step(4, Step);
    EXPECT_FLOAT_EQ(wheel->GetRadius(), 0.42f);
    runner.Step(1, Step);
    EXPECT_FLOAT_EQ(wheel->GetRadius(), 0.44f);
    // From 0.44 the cap is eight ticks of 0.02 away, about 40 steps, so 100 leave plenty to show
    // that the growth stops.
    runner.Step(100, Step);
    EXPECT_NEAR(wheel->GetRadius(), 0.6f, 0.0201f); // grows while below the cap, one step past it at most

    GameObject& ground = runner.GetScene().CreateGameObject("Ground");
    // The box is 0.2 high and centred at -0.1, which puts its top at y 0.
    ground.GetTransform().SetPosition({0, -0.1f, 0});
    ground.AddComponent<BoxCollider>().SetSize({10, 0.2f, 10});
    car.GetComponent<Rigidbody>()->SetUseGravity(true);
    // 1.2 s cover the fall and the shrinking, which needs only five or six ticks of 0.04 from the
    // largest radius.
    runner.Step(60, Step);
    EXPECT_TRUE(wheel->IsGrounded());
    EXPECT_FLOAT_EQ(wheel->GetRadius(), 0.4f); // by 0.04 a tenth, never below the start
    controller->ResetWheelCollider();
    EXPECT_FLOAT_EQ(wheel->GetRadius(), 0.4f);
}

TEST_F(WheelControllerTest, TheModelTakesTheWheelsPoseEveryFrameAndABikesKeepsItsPoint)
{
    car.GetTransform().SetPosition({3, 2, 1});
    // The model is moved in the frame update, so a step must run before its position can be
    // compared.
    runner.Step(1, Step);
    Vector3 position;
    Quaternion rotation;
    wheel->GetWorldPose(position, rotation);
    EXPECT_EQ(model->GetPosition(), position);

    // Set at height 5 against the wheel's 0.5 and off to the side, so a model that took the
    // point's height or kept the wheel's x and z would be caught.
    Transform& point = MakeChild(runner, car, "Point", {0.3f, 5, 0.7f}).GetTransform();
    controller->IsBikeWheel = true;
    controller->WheelPoint = &point;
    runner.Step(1, Step);
    // Read again after the step, as the earlier pose may no longer be the wheel's current one.
    wheel->GetWorldPose(position, rotation);
    EXPECT_FLOAT_EQ(model->GetPosition().x, point.GetPosition().x);
    EXPECT_FLOAT_EQ(model->GetPosition().y, position.y);
    EXPECT_FLOAT_EQ(model->GetPosition().z, point.GetPosition().z);
}
} // namespace
