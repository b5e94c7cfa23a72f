#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "game/core/PoolManager.h"
#include "game/core/QualityManager.h"
#include "game/core/SectorManager.h"
#include "game/core/TestProfileStore.h"
#include "game/population/BaseNPC.h"
#include "game/population/CivilianWeightObject.h"
#include "game/population/DummyNPCSensor.h"
#include "game/population/PedestrianHumanoidController.h"
#include "game/population/TrafficManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include <unistd.h>

namespace
{
class GameSceneTrafficTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Application::SetPersistentDataPath(folder.string());
        SceneManager::Get().LoadScene("Game");
        runner.Step();
        // Stored after the load: the scene's quality level sets its own counts as it starts.
        QualityManager::SetCountPedestrians(10);
        QualityManager::SetCountVehicles(10);
        traffic = &TrafficManager::Instance();
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    void StepSeconds(float seconds) { runner.Step(static_cast<int>(seconds / 0.02f + 0.5f), 0.02f); }

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("game-scene-traffic-" + std::to_string(::getpid()));
    TestProfileStore store{"game-scene-traffic"};
    HeadlessRunner runner;
    TrafficManager* traffic = nullptr;
};

// Every marker's mix can be drawn from, and everything it draws walks the sidewalks.
TEST_F(GameSceneTrafficTest, TheMarkersMixWalkersThatLinkTheSidewalkController)
{
    ASSERT_NE(traffic->CiviliansWeightPoints.Get(), nullptr);
    const auto markers = traffic->CiviliansWeightPoints->GetComponentsInChildren<CivilianWeightObject>();
    ASSERT_FALSE(markers.empty());
    for (const CivilianWeightObject* marker : markers)
    {
        ASSERT_FALSE(marker->Distribution.Chances.empty()) << marker->GetName();
        for (const PrefabDistribution::Chance& chance : marker->Distribution.Chances)
        {
            EXPECT_GT(chance.Percent, 0.0f) << marker->GetName();
            ASSERT_NE(chance.Prefab.Get(), nullptr) << marker->GetName();
            const BaseNPC* npc = chance.Prefab->GetComponent<BaseNPC>();
            ASSERT_NE(npc, nullptr) << chance.Prefab->GetName();
            EXPECT_EQ(npc->QuietControllerType, NPCControllerType::Pedestrian) << chance.Prefab->GetName();
            bool linked = false;
            for (const BaseNPC::NPCControllerLink& link : npc->Controllers)
                linked = linked || (link.ControllerType == NPCControllerType::Pedestrian &&
                                    dynamic_cast<PedestrianHumanoidController*>(link.Controller.Get()));
            EXPECT_TRUE(linked) << chance.Prefab->GetName();
        }
    }
}

// Once the traffic starts, walkers come out one each half second beyond the camera's sector, up to
// the stored count, and walk on along the sidewalks.
TEST_F(GameSceneTrafficTest, WalkersFillTheActiveSectorsAndWalkOn)
{
    StepSeconds(10.0f);
    ASSERT_TRUE(traffic->IsAwaked());
    SectorManager& sectors = SectorManager::Instance();
    int previous = traffic->CurrentPedestrianCount();
    for (int step = 0; step < 12; ++step)
    {
        StepSeconds(0.5f);
        const int count = traffic->CurrentPedestrianCount();
        EXPECT_LE(count - previous, 1) << "one at a time";
        EXPECT_LE(count, 10);
        previous = count;
    }
    ASSERT_EQ(traffic->CurrentPedestrianCount(), 10);
    EXPECT_EQ(traffic->SpawnedNpcs().size(), 10u);

    std::map<const BaseNPC*, Vector3> starts; // then where each was at the last step
    for (const Ref<BaseNPC>& npc : traffic->SpawnedNpcs())
    {
        const Vector3 at = npc->GetTransform().GetPosition();
        EXPECT_TRUE(sectors.IsInActiveSector(at));
        EXPECT_NE(dynamic_cast<PedestrianHumanoidController*>(npc->CurrentController()), nullptr);
        starts[npc.Get()] = at;
    }
    std::map<const BaseNPC*, bool> held;
    std::map<const BaseNPC*, float> covered;
    for (int step = 0; step < 30 * 50; ++step)
    {
        runner.Step(1, 0.02f);
        for (const Ref<BaseNPC>& npc : traffic->SpawnedNpcs())
        {
            auto last = starts.find(npc.Get());
            if (last == starts.end())
                continue;
            const Vector3 at = npc->GetTransform().GetPosition();
            covered[npc.Get()] += Vector3::Distance(at, last->second);
            last->second = at;
            if (auto* walk = dynamic_cast<PedestrianHumanoidController*>(npc->CurrentController()))
                if (walk->ObstacleSensor && !walk->ObstacleSensor->CanMove())
                    held[npc.Get()] = true;
        }
        ASSERT_LE(traffic->CurrentPedestrianCount(), 10);
        ASSERT_EQ(static_cast<int>(traffic->SpawnedNpcs().size()), traffic->CurrentPedestrianCount());
    }
    // A walker pressed against a prop its sensor does not see walks on the spot: most get through.
    int walked = 0;
    for (const auto& [npc, metres] : covered)
        if (metres >= 20.0f || held[npc])
            ++walked;
    EXPECT_GE(walked, 7) << "of " << covered.size();
}
} // namespace
