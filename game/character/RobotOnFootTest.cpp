// The robot on foot is half again the hero's size: what he feels with (the ground and water sensor, the
// climbing rays, the shield) must sit and reach at his size, or he climbs with his head above the roof,
// drowns wading and wears a bubble that leaves his head out.

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/character/HeroTestKit.h"
#include "game/character/PowerShield.h"
#include "game/character/SurfaceSensor.h"
#include "game/character/Transformer.h"
#include "game/character/TransformerForm.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr float Step = 0.02f;

// The robot's capsule in the world: its two end-sphere centres and its radius.
struct Capsule
{
    Vector3 low, high;
    float radius;
};

Capsule BodyOf(const GameObject& robot)
{
    const CapsuleCollider& shape = *robot.GetComponent<CapsuleCollider>();
    const Transform& at = robot.GetTransform();
    const float half = shape.GetHeight() * 0.5f - shape.GetRadius();
    const Vector3 centre = at.TransformPoint(shape.GetCenter());
    return {centre - at.GetUp() * half, centre + at.GetUp() * half, shape.GetRadius()};
}

// How far inside the shield's sphere a point lies (negative: outside).
float Inside(const SphereCollider& shield, const Vector3& point)
{
    const Bounds bounds = shield.GetBounds();
    return bounds.extents.x - (point - bounds.center).Magnitude();
}

class RobotOnFootTest : public testing::Test
{
protected:
    void SetUp() override { runner.Step(25, Step); }

    GameObject& Solid(const char* name, const Vector3& position, const Vector3& size)
    {
        return MakeSolid(runner, name, position, size, "ComplexStaticObject");
    }

    HeadlessRunner runner;
    LogCapture log;
    HeroOnGround robot{runner, Vector3::Zero, "PlayerRobot"};
};

// His walk moves his body, and his figure goes along inside it rather than walking off on its own.
TEST_F(RobotOnFootTest, HeWalksOnTheStreetAndStepsDownAKerbWithoutFalling)
{
    ASSERT_TRUE(robot.driver.AnimOnGround());
    EXPECT_NEAR(robot.body.GetPosition().y, 0.0f, 0.05f) << "neither floating nor sunk into the street";

    // A pavement 0.4 m high, about a quarter of his knee height: he walks off it as off a kerb.
    Solid("Pavement", Vector3(0, 0.2f, 3.0f), Vector3(20, 0.4f, 6));
    robot.body.SetPosition(Vector3(0, 0.4f, 5.0f));
    runner.Step(25, Step);
    ASSERT_TRUE(robot.driver.AnimOnGround());
    EXPECT_NEAR(robot.body.GetPosition().y, 0.4f, 0.05f);
    robot.Walk(Vector3::Forward);
    int airborne = 0;
    for (int step = 0; step < 150 && robot.body.GetPosition().z < 9.0f; ++step)
    {
        runner.Step(1, Step);
        airborne += robot.driver.AnimOnGround() ? 0 : 1;
    }
    robot.Walk(Vector3::Zero);
    runner.Step(25, Step);
    EXPECT_GT(robot.body.GetPosition().z, 8.0f) << "he walked on past the kerb";
    const Transform& figure = *robot.hero.GetTransform().Find("RobotModel");
    EXPECT_LT(figure.GetLocalPosition().Magnitude(), 0.01f) << "his figure left his body behind";
    EXPECT_EQ(airborne, 0) << "a kerb is no fall for him";
    EXPECT_NEAR(robot.body.GetPosition().y, 0.0f, 0.05f);
    EXPECT_EQ(ErrorsOf(log), "");
}

// A robot cannot swim: water over his sensor hurts him. Knee-deep water is only wading.
struct WaterCase
{
    const char* name;
    float depth; // of the water where he stands, m
    bool hurts;
};

const WaterCase WaterCases[] = {
    {"KneeDeepIsWading", 0.9f, false},
    {"WaistDeepDrownsHim", 1.5f, true},
};

class RobotInWater : public RobotOnFootTest, public testing::WithParamInterface<WaterCase>
{
};

TEST_P(RobotInWater, OnlyWaterUpToHisMiddleHurtsHim)
{
    const WaterCase& row = GetParam();
    // A pond whose origin lies on its surface, its volume reaching down into the street.
    GameObject& pond = MakeSolid(runner, "Pond", Vector3(0, row.depth, 0), Vector3(10, 3, 10), "Water");
    BoxCollider& volume = *pond.GetComponent<BoxCollider>();
    volume.SetTrigger(true);
    volume.SetCenter(Vector3(0, -1.5f, 0));
    const float before = robot.player.Health->Current;
    runner.Step(100, Step);
    if (row.hurts)
        EXPECT_LT(robot.player.Health->Current, before);
    else
        EXPECT_FLOAT_EQ(robot.player.Health->Current, before);
}

INSTANTIATE_TEST_SUITE_P(Depths, RobotInWater, testing::ValuesIn(WaterCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Up a 12 m wall he hops onto the roof as the edge reaches his eyes, and stands there.
TEST_F(RobotOnFootTest, HeClimbsAWallAndHopsOverItsTopAtHisOwnHeight)
{
    constexpr float Top = 12.0f;
    constexpr float FacadeZ = 3.0f;
    Solid("Block", Vector3(0, Top * 0.5f, FacadeZ + 3), Vector3(10, Top, 6));
    robot.driver.EnableClimbWalls = true;
    robot.body.SetPosition(Vector3(0, 4.0f, FacadeZ - 0.6f));
    robot.feeder.record.inputMove = Vector3(0, 1, 0);
    robot.feeder.record.camMove = Vector3::Forward;
    runner.Step(5, Step);
    ASSERT_TRUE(robot.driver.IsWallClimbing()) << "he takes hold of the wall before him";

    float edgeAboveHim = -1.0f;
    for (int step = 0; step < 600 && edgeAboveHim < 0.0f && robot.driver.IsWallClimbing(); ++step)
    {
        runner.Step(1, Step);
        if (robot.driver.IsTweening())
            edgeAboveHim = Top - robot.body.GetPosition().y;
    }
    ASSERT_GT(edgeAboveHim, 0.0f) << "no hop; he let go at " << robot.body.GetPosition().y << " m";
    const float height = BodyOf(robot.hero).high.y + BodyOf(robot.hero).radius - robot.body.GetPosition().y;
    EXPECT_GT(edgeAboveHim, height * 0.75f) << "the hop starts with the edge at his eyes, not at his chest";
    EXPECT_LT(edgeAboveHim, height);

    robot.feeder.record.inputMove = Vector3::Zero;
    robot.feeder.record.camMove = Vector3::Zero;
    runner.Step(50, Step);
    EXPECT_TRUE(robot.driver.AnimOnGround());
    EXPECT_NEAR(robot.body.GetPosition().y, Top, 0.1f) << "standing on the roof";
    EXPECT_GT(robot.body.GetPosition().z, FacadeZ + 0.3f);
    EXPECT_EQ(ErrorsOf(log), "");
}

// The bubble holds all of him on foot and, once he has folded, all of the car he became.
TEST_F(RobotOnFootTest, HisShieldEnclosesHimAndThenHisCar)
{
    PowerShield& shield = *robot.hero.GetComponentInChildren<PowerShield>(true);
    shield.SetActivePowerShield(true);
    const SphereCollider& bubble = *shield.GetComponent<SphereCollider>();
    runner.Step(1, Step);
    const Capsule body = BodyOf(robot.hero);
    EXPECT_GE(Inside(bubble, body.high), body.radius) << "his head sticks out";
    EXPECT_GE(Inside(bubble, body.low), body.radius) << "his feet stick out";

    Transformer& transformer = *robot.hero.GetComponent<Transformer>();
    transformer.Transform();
    runner.Step(static_cast<int>((0.3f + 3.54f) / Step) + 10, Step);
    ASSERT_EQ(transformer.currentForm, TransformerForm::Car);
    GameObject& car = *transformer.Car();
    std::vector<const Collider*> shell;
    for (const Collider* part : car.GetComponentsInChildren<Collider>())
        if (!part->IsTrigger() && part->GetGameObject().GetName() == "Status")
            shell.push_back(part);
    ASSERT_FALSE(shell.empty());
    for (const Collider* part : shell)
    {
        const Bounds box = part->GetBounds();
        for (int corner = 0; corner < 8; ++corner)
        {
            const Vector3 point(corner & 1 ? box.Max().x : box.Min().x, corner & 2 ? box.Max().y : box.Min().y,
                                corner & 4 ? box.Max().z : box.Min().z);
            EXPECT_GE(Inside(bubble, point), 0.0f) << "the car's corner " << corner << " sticks out";
        }
    }
}
} // namespace
