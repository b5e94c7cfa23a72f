#pragma once

// The traffic's tests: a small city of sidewalks around the camera, with a walker template (tests only).

#include "engine/app/HeadlessRunner.h"
#include "engine/core/AssetFiles.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/character/FactionsManager.h"
#include "game/character/Player.h"
#include "game/core/PoolManager.h"
#include "game/core/SectorManager.h"
#include "game/core/TestProfileStore.h"
#include "game/population/BaseNPC.h"
#include "game/population/BaseStatusNPC.h"
#include "game/population/CivilianWeightObject.h"
#include "game/population/PedestrianHumanoidController.h"
#include "game/population/RoadMapDocument.h"
#include "game/population/SidewalkMapTestKit.h"
#include "game/population/SmartHumanoidController.h"
#include "game/population/TrafficManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

// The default grid (100 m sectors, the origin at the corner of sector 55) with the camera at the
// origin, a walker template lent by the pool and a marker of its mix, and a sidewalk map of rows of
// linked points, two walking lines each.
class TrafficFixture : public testing::Test
{
public:
    using Row = SidewalkRow;

protected:
    TrafficFixture()
    {
        std::filesystem::create_directories(folder);
        AssetFiles::SetRoot(folder.string());
        GameObject& camera = runner.GetScene().CreateGameObject("Camera");
        camera.SetTag(Camera::MainCameraTag);
        camera.AddComponent<Camera>();

        GameObject& factionsObject = runner.GetScene().CreateGameObject("Factions");
        factions = &factionsObject.AddComponent<FactionsManager>();

        player.Faction = Faction::Player; // as the hero's template has it
        walker.SetActive(false); // stands in for a template
        status.Faction = Faction::Civilian;
        npc.StatusNpc = &status;
        npc.Controllers = {{NPCControllerType::Simple, &Template<SimpleHumanoidController>("Simple")},
                           {NPCControllerType::Pedestrian, &Template<PedestrianHumanoidController>("Walk")},
                           {NPCControllerType::Smart, &Template<SmartHumanoidController>("Fight")}};
        weight.Distribution.Chances.push_back({&walker, 100.0f});
    }

    ~TrafficFixture() override
    {
        AssetFiles::SetRoot(previousRoot);
        std::filesystem::remove_all(folder);
    }

    template <typename T> T& Template(const char* name)
    {
        GameObject& object = runner.GetScene().CreateGameObject(name);
        object.SetActive(false);
        return object.AddComponent<T>();
    }

    // The sidewalk map, or another map of rows, in the test's folder.
    void WriteSidewalks(const std::vector<Row>& rows, const char* file = "Walkers.json")
    {
        WriteSidewalkMap(folder / file, rows);
    }

    TrafficManager& AddManager(int maxPedestrians)
    {
        GameObject& object = runner.GetScene().CreateGameObject("Traffic");
        object.SetActive(false);
        manager = &object.AddComponent<TrafficManager>();
        manager->SerializedMapForPedestrian = "Walkers.json";
        manager->CiviliansWeightPoints = &weights;
        manager->MaxCountPedestrians = maxPedestrians;
        manager->SetRandom(random);
        object.SetActive(true);
        return *manager;
    }

    void StepSeconds(float seconds) { runner.Step(static_cast<int>(seconds / 0.02f + 0.5f), 0.02f); }

    const std::string previousRoot = AssetFiles::GetRoot();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("traffic-" + std::to_string(::getpid()));
    HeadlessRunner runner;
    TestProfileStore store{"traffic"};
    SectorManager& sectors = runner.GetScene().CreateGameObject("Sectors").AddComponent<SectorManager>();
    PoolManager& pools = runner.GetScene().CreateGameObject("Pools").AddComponent<PoolManager>();
    Player& player = runner.GetScene().CreateGameObject("Hero").AddComponent<Player>();
    GameObject& walker = runner.GetScene().CreateGameObject("Citizen");
    BaseNPC& npc = walker.AddComponent<BaseNPC>();
    BaseStatusNPC& status = walker.AddComponent<BaseStatusNPC>();
    GameObject& weights = runner.GetScene().CreateGameObject("Weights");
    CivilianWeightObject& weight = weights.AddComponent<CivilianWeightObject>();
    FactionsManager* factions = nullptr;
    TrafficManager* manager = nullptr;
    Random random{11};
};
