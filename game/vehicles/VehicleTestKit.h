#pragma once

// A parked vehicle built in code, the pools it borrows from and a hero to drive it (tests only).

#include "engine/app/HeadlessRunner.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/Player.h"
#include "game/core/PointSoundManager.h"
#include "game/core/PoolManager.h"
#include "game/quests/GameEventManager.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleController.h"
#include "game/vehicles/VehicleSource.h"
#include "game/vehicles/VehicleStatus.h"

#include <string>
#include <vector>

inline int Layer(const char* name)
{
    return LayerTable::Project().NameToLayer(name);
}

// A template standing in the scene: inactive, so its own hooks never run.
inline GameObject& MakeTemplate(HeadlessRunner& runner, const char* name)
{
    GameObject& object = runner.GetScene().CreateGameObject(name);
    object.SetActive(false);
    return object;
}

inline GameObject& MakeChild(HeadlessRunner& runner, GameObject& parent, const char* name,
                             const Vector3& localPosition = Vector3::Zero)
{
    GameObject& child = runner.GetScene().CreateGameObject(name);
    child.GetTransform().SetParent(&parent.GetTransform(), false);
    child.GetTransform().SetLocalPosition(localPosition);
    return child;
}

struct VehicleRigOptions
{
    bool gravity = false; // the tests set velocities by hand
    bool controllerTemplate = true;
};

// The vehicle's parts: a weightless body, its status box on the big-dynamic layer, the source box, the
// low-detail body, the wheel set and the substrate; with a controller template of the kind given.
template <typename Kind = DrivableVehicle, typename Controller = VehicleController> struct VehicleRig
{
    explicit VehicleRig(HeadlessRunner& runner, VehicleRigOptions options = {})
        : runner(runner), pools(runner.GetScene().CreateGameObject("Pools").AddComponent<PoolManager>()),
          events(runner.GetScene().CreateGameObject("Events").AddComponent<GameEventManager>()),
          controllerTemplate(MakeTemplate(runner, "ControllerTemplate")),
          controller(controllerTemplate.AddComponent<Controller>()),
          player(runner.GetScene().CreateGameObject("Hero").AddComponent<Player>()),
          object(runner.GetScene().CreateGameObject("Car"))
    {
        player.Faction = Faction::Player;
        object.GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
        object.AddComponent<Rigidbody>().SetUseGravity(options.gravity);
        GameObject& statusObject = MakeChild(runner, object, "Status");
        statusObject.SetLayer(Layer("BigDynamic"));
        statusObject.AddComponent<BoxCollider>().SetSize({2.0f, 1.4f, 4.0f});
        status = &statusObject.AddComponent<VehicleStatus>();
        status->Health->Setup(1000.0f, 1000.0f);
        GameObject& source = MakeChild(runner, object, "Source");
        source.SetLayer(Layer("Ignore Raycast"));
        source.AddComponent<BoxCollider>().SetTrigger(true);
        source.AddComponent<VehicleSource>();
        simpleModel = &MakeChild(runner, object, "SimpleModel");
        wheels = &MakeChild(runner, object, "Wheels");
        wheels->SetActive(false);
        substrate = &MakeChild(runner, object, "Substrate");
        vehicle = &object.AddComponent<Kind>();
        vehicle->SimpleModel = simpleModel;
        vehicle->Wheels = wheels;
        vehicle->VehicleSubstrateColider = substrate;
        if (options.controllerTemplate)
            vehicle->VehicleControllerPrefab = &controllerTemplate;
    }

    Controller* Driven() const { return dynamic_cast<Controller*>(vehicle->GetController()); }

    HeadlessRunner& runner;
    PoolManager& pools;
    GameEventManager& events;
    GameObject& controllerTemplate;
    Controller& controller;
    Player& player;
    GameObject& object;
    VehicleStatus* status = nullptr;
    GameObject* simpleModel = nullptr;
    GameObject* wheels = nullptr;
    GameObject* substrate = nullptr;
    Kind* vehicle = nullptr;
};

// The point sounds of a scene, one clip per kind named after its number ("sound3"), and what the pool
// has lent out to play them.
struct PointSoundRig
{
    explicit PointSoundRig(HeadlessRunner& runner)
        : runner(runner), speaker(MakeTemplate(runner, "Speaker")),
          object(runner.GetScene().CreateGameObject("PointSounds"))
    {
        speaker.AddComponent<AudioSource>().SetPlayOnAwake(false);
        object.SetActive(false);
        PointSoundManager& sounds = object.AddComponent<PointSoundManager>();
        sounds.pointSound = &speaker;
        for (int kind = 0; kind <= static_cast<int>(TypeOfSound::Fail); ++kind)
            sounds.AudioClips.push_back({"sound" + std::to_string(kind),
                                         {},
                                         ClipOf(static_cast<TypeOfSound>(kind)),
                                         1.0f,
                                         static_cast<TypeOfSound>(kind)});
        object.SetActive(true);
    }

    static std::string ClipOf(TypeOfSound kind) { return "sound" + std::to_string(static_cast<int>(kind)); }
    // Every kind's clip, for the test's audio folder.
    static std::vector<std::pair<std::string, float>> Clips()
    {
        std::vector<std::pair<std::string, float>> clips;
        for (int kind = 0; kind <= static_cast<int>(TypeOfSound::Fail); ++kind)
            clips.emplace_back(ClipOf(static_cast<TypeOfSound>(kind)), 5.0f); // still out when counted
        return clips;
    }

    // The clips of the copies the pool has lent out, in the order taken.
    std::vector<std::string> Playing(PoolManager& pools) const
    {
        std::vector<AudioSource*> sources(64);
        sources.resize(static_cast<std::size_t>(pools.GetItemInUse<AudioSource>(sources)));
        std::vector<std::string> clips;
        for (AudioSource* source : sources)
            if (source->GetClip())
                clips.push_back(source->GetClip()->GetName());
        return clips;
    }

    HeadlessRunner& runner;
    GameObject& speaker;
    GameObject& object;
};
