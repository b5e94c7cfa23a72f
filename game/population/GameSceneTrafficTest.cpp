#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"
#include "game/character/HumanoidRagdoll.h"
#include "game/city/CityBuilder.h"
#include "game/core/PoolManager.h"
#include "game/core/QualityManager.h"
#include "game/core/SectorManager.h"
#include "game/core/TestProfileStore.h"
#include "game/population/BaseNPC.h"
#include "game/population/CivilianWeightObject.h"
#include "game/population/DummyNPCSensor.h"
#include "game/population/HumanoidStatusNPC.h"
#include "game/population/PedestrianHumanoidController.h"
#include "game/population/RagdollMark.h"
#include "game/population/TrafficManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include <unistd.h>

namespace
{
float GroundDistanceToSegment(const Vector3& at, const Vector3& a, const Vector3& b)
{
    const Vector3 ab(b.x - a.x, 0.0f, b.z - a.z);
    const Vector3 ap(at.x - a.x, 0.0f, at.z - a.z);
    const float length = ab.SqrMagnitude();
    const float t = length > 0.0f ? std::clamp(Vector3::Dot(ap, ab) / length, 0.0f, 1.0f) : 0.0f;
    return (ap - ab * t).Magnitude();
}

// How far a root stands off the city's walking lines: the middle of the sidewalk around each block
// and, across every crossing, on to the facing corner. None inside a building.
float OffTheWalkingLines(const CityLayout& city, const Vector3& at)
{
    for (const Building& building : city.buildings)
        if (building.footprint.Contains(at.x, at.z))
            return Mathf::Infinity;
    float nearest = Mathf::Infinity;
    for (const SidewalkNode& node : city.sidewalks)
        for (int link : node.links)
            nearest =
                std::min(nearest, GroundDistanceToSegment(
                                      at, node.position, city.sidewalks[static_cast<size_t>(link)].position));
    return nearest;
}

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

    // The walkers out now that were not out before.
    std::vector<BaseNPC*> NewWalkers(std::set<const BaseNPC*>& out) const
    {
        std::vector<BaseNPC*> fresh;
        std::set<const BaseNPC*> now;
        for (const Ref<BaseNPC>& npc : traffic->SpawnedNpcs())
        {
            now.insert(npc.Get());
            if (!out.contains(npc.Get()))
                fresh.push_back(npc.Get());
        }
        out = std::move(now);
        return fresh;
    }
    // Steps frame by frame for the given time; each new walker is checked where it came out.
    void FillUp(float seconds, std::set<const BaseNPC*>& out)
    {
        SectorManager& sectors = SectorManager::Instance();
        for (int frame = 0; frame < static_cast<int>(seconds / 0.02f + 0.5f); ++frame)
        {
            runner.Step(1, 0.02f);
            for (BaseNPC* npc : NewWalkers(out))
            {
                const Vector3 at = npc->GetTransform().GetPosition();
                EXPECT_TRUE(sectors.IsInActiveSector(at)) << at;
                EXPECT_GT(Vector3::Distance(at, sectors.DynamicWorldCenter()), sectors.DynamicSectorSize())
                    << at;
            }
        }
    }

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
    const CityLayout& city = runner.GetRuntime().FindObjectOfType<CityBuilder>()->GetLayout();
    int previous = traffic->CurrentPedestrianCount();
    std::set<const BaseNPC*> out;
    for (int step = 0; step < 12; ++step)
    {
        FillUp(0.5f, out);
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
            ASSERT_LE(OffTheWalkingLines(city, at), city.sidewalkWidth * 0.5f)
                << npc->GetName() << " at " << at << ", step " << step;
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

// The hero is carried 300 m up the central avenue at walking pace, the camera with him: the walkers
// left behind go back to their pool, new ones come out in the sectors ahead, and the count fills up
// again.
TEST_F(GameSceneTrafficTest, CarriedUpTheAvenueTheWalkersComeOutAheadOfTheHero)
{
    StepSeconds(10.0f);
    std::set<const BaseNPC*> out;
    FillUp(6.0f, out);
    ASSERT_EQ(traffic->CurrentPedestrianCount(), 10);

    const CityLayout& city = runner.GetRuntime().FindObjectOfType<CityBuilder>()->GetLayout();
    GameObject* hero = runner.GetRuntime().FindWithTag("Player");
    ASSERT_NE(hero, nullptr);
    if (Rigidbody* body = hero->GetComponent<Rigidbody>())
        body->SetKinematic(true);
    Vector3 at = hero->GetTransform().GetPosition();
    at.x = city.center.x; // the avenue's axis, clear of the walkers on its sidewalks
    SectorManager& sectors = SectorManager::Instance();
    std::map<const BaseNPC*, float> outsideSeconds;
    int aheadSpawns = 0;
    const float speed = 5.0f;
    for (int frame = 0; frame < static_cast<int>(300.0f / speed / 0.02f); ++frame)
    {
        at.z += speed * 0.02f;
        hero->GetTransform().SetPosition(at);
        runner.Step(1, 0.02f);
        for (BaseNPC* npc : NewWalkers(out))
        {
            outsideSeconds[npc] = 0.0f; // a pooled copy out again starts afresh
            if (npc->GetTransform().GetPosition().z > at.z)
                ++aheadSpawns;
        }
        for (const Ref<BaseNPC>& npc : traffic->SpawnedNpcs())
        {
            float& outside = outsideSeconds[npc.Get()];
            outside = sectors.IsInActiveSector(npc->GetTransform().GetPosition()) ? 0.0f : outside + 0.02f;
            ASSERT_LE(outside, 3.0f) << npc->GetName() << " stays in a sector no longer active";
        }
        ASSERT_LE(traffic->CurrentPedestrianCount(), 10);
        ASSERT_EQ(static_cast<int>(traffic->SpawnedNpcs().size()), traffic->CurrentPedestrianCount());
    }
    EXPECT_GE(aheadSpawns, 5) << "the new walkers come out ahead";
    StepSeconds(6.0f); // the hero stops: the last left behind are replaced
    EXPECT_EQ(traffic->CurrentPedestrianCount(), 10);
}

// The hero shoots a walker: he falls as a marked body, his copy goes back at once and the body 10 s
// later, and another walker takes his place.
TEST_F(GameSceneTrafficTest, AShotWalkerLiesMarkedForItsTimeAndIsReplaced)
{
    StepSeconds(10.0f);
    std::set<const BaseNPC*> out;
    FillUp(6.0f, out);
    ASSERT_EQ(traffic->CurrentPedestrianCount(), 10);
    BaseNPC& walker = *traffic->SpawnedNpcs().front().Get();
    HumanoidStatusNPC& status = *walker.GetComponent<HumanoidStatusNPC>();
    const Vector3 at = walker.GetTransform().GetPosition();
    HitEntity* hero = runner.GetRuntime().FindWithTag("Player")->GetComponent<HitEntity>();
    status.OnHit(DamageType::Bullet, hero, status.Health->Current, at + Vector3::Up, Vector3::Forward);

    EXPECT_TRUE(status.Dead);
    EXPECT_FALSE(walker.GetGameObject().IsActiveSelf()) << "his copy is pooled at once";
    GameObject* body = nullptr;
    for (HumanoidRagdoll* ragdoll : runner.GetRuntime().FindObjectsOfType<HumanoidRagdoll>())
        if (Vector3::Distance(ragdoll->GetTransform().GetPosition(), at) < 0.5f)
            body = &ragdoll->GetGameObject();
    ASSERT_NE(body, nullptr);
    const Transform* hips = body->GetTransform().Find(HumanoidStatusNPC::HipsPath);
    ASSERT_NE(hips, nullptr);
    EXPECT_NE(hips->GetGameObject().GetComponent<RagdollMark>(), nullptr);
    StepSeconds(9.9f);
    EXPECT_TRUE(body->IsActiveSelf());
    StepSeconds(0.2f);
    EXPECT_FALSE(body->IsActiveSelf()) << "back in its pool after its time";
    EXPECT_EQ(traffic->CurrentPedestrianCount(), 10) << "refilled";
}
} // namespace
