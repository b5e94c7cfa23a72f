/*
 * Builds a hero, a camera, an input source and an object for each mode it offers in the runner's
 * scene, so a test drives the modes by writing fields and stepping frames. Values go from
 * ScriptedCameraInput through the InputManager's channels, and the outcome is read from Eye or the
 * camera. The manager stays inactive after construction: a test prepares the scene, calls Start,
 * then steps the runner. After a mode switch, SettleSwitch runs out the blend before anything is
 * measured.
 */
#pragma once

// The camera rig built in code for the camera tests (tests only): the game's rig, with a preset whose
// channels the test writes, a hero target and, on request, walls.

#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/camera/AircraftCameraMode.h"
#include "game/camera/AircraftConfig.h"
#include "game/camera/CameraCollision.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CarConfig.h"
#include "game/camera/CollisionConfig.h"
#include "game/camera/DeadCameraMode.h"
#include "game/camera/DeadConfig.h"
#include "game/camera/EmptyCameraMode.h"
#include "game/camera/EmptyConfig.h"
#include "game/camera/FlyCameraMode.h"
#include "game/camera/FlyConfig.h"
#include "game/camera/ThirdPersonCameraMode.h"
#include "game/camera/ThirdPersonCameraModeBIG.h"
#include "game/camera/ThirdPersonConfig.h"
#include "game/camera/ThirdPersonConfigBIG.h"
#include "game/camera/VehicleCameraMode.h"
#include "game/controls/GameInput.h"
#include "game/controls/InputManager.h"

#include <optional>

// Writes the channels the test sets, every frame, as the game's preset would.
class ScriptedCameraInput : public GameInput
{
public:
    // Nothing here clears these fields after a refresh, so a value holds until the test changes
    // it. A single press of reset needs the test to set it back to false.
    Vector2 rotate;
    Vector2 move;
    bool reset = false;
    bool crouch = false;
    bool aim = false;
    int updates = 0; // refreshes so far

    InputPreset PresetType() const override { return InputPreset::ThirdPerson; }
    void UpdateInput(InputManager::Channels& inputs) override
    {
        // Counted before the channels are written, so a test can tell whether a step refreshed the
        // input at all.
        ++updates;
        SetInput(inputs, InputType::Rotate, rotate);
        SetInput(inputs, InputType::Move, move);
        SetInput(inputs, InputType::Reset, reset);
        SetInput(inputs, InputType::Crouch, crouch);
        SetInput(inputs, InputType::Aim, aim);
    }
};

// Read once by the rig's constructor; changing the options afterwards has no effect. With the
// defaults the camera starts about 3.16 m from the hero's origin, the root of 1 + 9.
struct CameraRigOptions
{
    bool collision = true;
    Vector3 heroPosition{0.0f, 0.0f, 0.0f};
    Vector3 cameraPosition{0.0f, 1.0f, -3.0f};
};

// Holds plain pointers to objects that the scene creates, and has no destructor of its own: the
// objects stay in the scene when the rig goes. The runner must outlive the rig.
class CameraRig
{
public:
    // Assembles the rig in dependency order: hero and input, then the camera with its optional
    // collision, then the modes, and last the manager that refers to them.
    explicit CameraRig(HeadlessRunner& runner, CameraRigOptions options = {}) : runner(runner)
    {
        Scene& scene = runner.GetScene();
        hero = &scene.CreateGameObject("Hero");
        hero->SetTag("Player");
        hero->GetTransform().SetPosition(options.heroPosition);
        root = &scene.CreateGameObject("GameCamera");
        GameObject& input = Child(*root, "CameraInput");
        // Inactive while its components are added, so the preset and the InputManager are both in
        // place when the object is activated.
        input.SetActive(false);
        preset = &input.AddComponent<ScriptedCameraInput>();
        inputManager = &input.AddComponent<InputManager>();
        input.SetActive(true);
        eye = &Child(*root, "Main Camera");
        eye->SetTag("MainCamera");
        // Set after Child has parented the eye, so the parenting cannot disturb the position asked
        // for.
        eye->GetTransform().SetPosition(options.cameraPosition);
        camera = &eye->AddComponent<Camera>();
        if (options.collision)
        {
            // Present only together with the collision component, and added ahead of it. Without
            // both, the collision pointer stays null and CameraMode::Init finds nothing on this
            // rig.
            eye->AddComponent<CollisionConfig>();
            collision = &eye->AddComponent<CameraCollision>();
        }
        GameObject& modes = Child(*root, "Modes");
        GameObject& onFoot = Child(modes, "ThirdPerson");
        // Each mode shares an object with its own configuration, which is added first; keep that
        // pairing and order when adding a mode.
        onFootConfig = &onFoot.AddComponent<ThirdPersonConfig>();
        thirdPerson = &onFoot.AddComponent<ThirdPersonCameraMode>();
        GameObject& big = Child(modes, "ThirdPersonBig");
        big.AddComponent<ThirdPersonConfigBIG>();
        thirdPersonBig = &big.AddComponent<ThirdPersonCameraModeBIG>();
        GameObject& driven = Child(modes, "Vehicle");
        driven.AddComponent<CarConfig>();
        vehicle = &driven.AddComponent<VehicleCameraMode>();
        GameObject& flying = Child(modes, "Fly");
        flying.AddComponent<FlyConfig>();
        fly = &flying.AddComponent<FlyCameraMode>();
        GameObject& piloted = Child(modes, "Aircraft");
        piloted.AddComponent<AircraftConfig>();
        aircraft = &piloted.AddComponent<AircraftCameraMode>();
        GameObject& none = Child(modes, "None");
        none.AddComponent<EmptyConfig>();
        empty = &none.AddComponent<EmptyCameraMode>();
        GameObject& fallen = Child(modes, "Dead");
        fallen.AddComponent<DeadConfig>();
        dead = &fallen.AddComponent<DeadCameraMode>();
        managerObject = &Child(modes, "CameraManager");
        // Kept inactive while the camera, target and start mode are assigned, so all three are
        // known by the time Start activates it.
        managerObject->SetActive(false);
        manager = &managerObject->AddComponent<CameraManager>();
        manager->SetCamera(camera);
        manager->SetCameraTarget(&hero->GetTransform());
        // The on-foot mode is the default start; a test can assign another through manager before
        // calling Start.
        manager->SetActivateModeOnStart(thirdPerson);
    }

    // Creates the manager: the start mode activates.
    CameraManager& Start()
    {
        managerObject->SetActive(true);
        return *manager;
    }

    // The size goes to the collider and the transform's scale is left alone. Walls can be added at
    // any point in a test, and the caller gets the object back to move or disable it.
    GameObject& Wall(const char* name, const Vector3& position, const Vector3& size)
    {
        GameObject& wall = runner.GetScene().CreateGameObject(name);
        wall.GetTransform().SetPosition(position);
        wall.AddComponent<BoxCollider>().SetSize(size);
        return wall;
    }

    // Steps until the manager's blend from the previous mode's view has ended, so what a test measures
    // next is the current mode's own placement; false when it never ends.
    bool SettleSwitch(float delta = 0.02f, int maxFrames = 200)
    {
        // The defaults allow 200 steps of 0.02 s, so 4 s of game time. With no blend running, no
        // frame is stepped.
        for (int frame = 0; frame < maxFrames && manager->IsInTransition(); ++frame)
            runner.Step(delta);
        // Asked again because the loop also ends at the frame limit; a blend that ends on the last
        // allowed step still counts as settled.
        return !manager->IsInTransition();
    }

    Transform& Eye() const { return eye->GetTransform(); }

    HeadlessRunner& runner;
    GameObject* hero = nullptr;
    GameObject* root = nullptr;
    GameObject* eye = nullptr;
    GameObject* managerObject = nullptr;
    Camera* camera = nullptr;
    // Null when the options turn collision off, so tests must check it or know their options.
    CameraCollision* collision = nullptr;
    ScriptedCameraInput* preset = nullptr;
    InputManager* inputManager = nullptr;
    // The only configuration kept as a pointer, giving tests direct access to the on-foot
    // parameters.
    ThirdPersonConfig* onFootConfig = nullptr;
    ThirdPersonCameraMode* thirdPerson = nullptr;
    ThirdPersonCameraModeBIG* thirdPersonBig = nullptr;
    VehicleCameraMode* vehicle = nullptr;
    FlyCameraMode* fly = nullptr;
    AircraftCameraMode* aircraft = nullptr;
    EmptyCameraMode* empty = nullptr;
    DeadCameraMode* dead = nullptr;
    CameraManager* manager = nullptr;

private:
    // Creates the object in the runner's scene, then hangs it under the parent, so the rig forms
    // one tree below root. The hero and the walls stay outside it.
    GameObject& Child(GameObject& parent, const char* name)
    {
        GameObject& child = runner.GetScene().CreateGameObject(name);
        child.GetTransform().SetParent(&parent.GetTransform(), false);
        return child;
    }
};
