#include "engine/app/HeadlessRunner.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/PoolManager.h"
#include "game/quests/GameEventManager.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleStatus.h"
#include "game/weapons/ExplosionSFX.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
constexpr float Step = 0.02f;

struct NeighbourCase
{
    const char* name;
    Vector3 offset; // of the neighbour from the car that blows up
};

const NeighbourCase NeighbourCases[] = {
    {"SideBySide", {2.6f, 0, 0}},
    {"NoseToTail", {0, 0, 5.2f}},
    {"AtACorner", {2.4f, 0, 4.6f}},
};

class WreckBlastNeighbour : public testing::TestWithParam<NeighbourCase>
{
protected:
    void SetUp() override
    {
        Log::SetConsoleEnabled(false);
        Scene& scene = runner.GetScene();
        scene.CreateGameObject("Pools").AddComponent<PoolManager>();
        scene.CreateGameObject("Events").AddComponent<GameEventManager>();
        scene.CreateGameObject("ExplosionSFX").AddComponent<ExplosionSFX>();
        ASSERT_NE(Instantiate("PointSounds", Vector3::Zero, Quaternion::Identity), nullptr);
        GameObject& road = scene.CreateGameObject("Road");
        road.GetTransform().SetPosition({0, -0.5f, 0});
        road.AddComponent<BoxCollider>().SetSize({200, 1, 200});
    }
    void TearDown() override { Log::SetConsoleEnabled(true); }

    DrivableVehicle& Park(const Vector3& at)
    {
        return *Instantiate("Car", at, Quaternion::Identity)->GetComponent<DrivableVehicle>();
    }

    HeadlessRunner runner;
};

// Two of the game's own cars parked on a road, one burnt out beside the other: its blast rocks the
// neighbour, lifting and turning it, but no higher than a car's height or two. The neighbour was once
// spun far past its top spin before the road met it and went up thousands of metres.
TEST_P(WreckBlastNeighbour, RocksTheCarBesideItButLiftsItAFewMetresAtMost)
{
    LogCapture log;
    DrivableVehicle& burnt = Park({0, 0.1f, 0});
    DrivableVehicle& neighbour = Park(GetParam().offset + Vector3(0, 0.1f, 0));
    runner.Step(50, Step); // both settle on their wheels
    const Vector3 stood = neighbour.GetTransform().GetPosition();
    const Quaternion facing = neighbour.GetTransform().GetRotation();

    burnt.GetVehicleStatus()->Die();
    const GameObject* wreck = burnt.GetVehicleStatus()->GetDestroyedObject();
    ASSERT_NE(wreck, nullptr);
    float highest = stood.y;
    float farthest = 0.0f;
    float wreckHighest = 0.0f;
    for (int step = 0; step < 200; ++step) // 4 s, the wreck still out
    {
        runner.Step(1, Step);
        const Vector3 at = neighbour.GetTransform().GetPosition();
        highest = std::max(highest, at.y);
        farthest =
            std::max(farthest, Vector3::Distance(Vector3(at.x, 0, at.z), Vector3(stood.x, 0, stood.z)));
        wreckHighest = std::max(wreckHighest, wreck->GetTransform().GetPosition().y);
    }
    EXPECT_LT(highest - stood.y, 3.0f);
    EXPECT_LT(farthest, 6.0f);
    EXPECT_LT(wreckHighest, 3.0f);
    const bool moved = highest - stood.y > 0.05f || farthest > 0.05f ||
                       Quaternion::Dot(neighbour.GetTransform().GetRotation(), facing) < 0.999f;
    EXPECT_TRUE(moved) << "the blast still reaches it";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Neighbours, WreckBlastNeighbour, testing::ValuesIn(NeighbourCases),
                         [](const testing::TestParamInfo<NeighbourCase>& info) { return info.param.name; });
} // namespace
