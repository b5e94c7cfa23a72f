/*
 * Tests the sensors that tell a body whether it is in water, above water or above ground, and the
 * one that drowns it. Each case builds box volumes or shelves in a headless scene, puts a small
 * trigger ball with the sensor among them and steps the runner so overlaps and rays are evaluated.
 * Moving the ball or switching objects off then has to change the counts and heights. The sizes
 * are chosen so that the ball is clearly inside or outside each volume.
 */
#include "engine/app/HeadlessRunner.h"
#include "engine/core/ComponentHooks.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/character/CharacterWaterSensor.h"
#include "game/character/HeroTestKit.h"
#include "game/character/Human.h"
#include "game/character/SurfaceSensor.h"

#include <gtest/gtest.h>

namespace
{
// Seconds per frame; 50 steps make one second.
constexpr float Step = 0.02f;

class SensorsTest : public testing::Test
{
protected:
    // A water volume whose origin lies on its surface.
    GameObject& MakeWater(const char* name, const Vector3& surface, const Vector3& size)
    {
        // The box is shifted down by half its height, so the object's own y is the water level: a
        // surface at 1 with a height of 2 fills y from -1 to 1.
        GameObject& water = MakeSolid(runner, name, surface, size, "Water");
        BoxCollider& volume = *water.GetComponent<BoxCollider>();
        volume.SetTrigger(true);
        volume.SetCenter(Vector3(0, -size.y * 0.5f, 0));
        return water;
    }

    // A small kinematic trigger ball carrying the sensor, the way a body carries one.
    template <typename Sensor> Sensor& MakeSensor(const Vector3& position)
    {
        // The sensor goes on last, when the collider and body are already there. The body is
        // kinematic, so gravity does not pull the ball away from where a test puts it.
        GameObject& object = runner.GetScene().CreateGameObject("Sensor");
        object.SetLayer(LayerTable::Project().NameToLayer("Character"));
        object.GetTransform().SetPosition(position);
        object.AddComponent<SphereCollider>().SetRadius(0.2f);
        object.GetComponent<SphereCollider>()->SetTrigger(true);
        object.AddComponent<Rigidbody>().SetKinematic(true);
        return object.AddComponent<Sensor>();
    }

    // Setting the transform alone tells the sensor nothing; the steps let entries, exits and rays
    // catch up before the caller checks.
    void MoveTo(Component& sensor, const Vector3& position)
    {
        sensor.GetTransform().SetPosition(position);
        runner.Step(2, Step);
    }

    HeadlessRunner runner;
    LogCapture log;
};

// PoolA covers x from -2 to 2 and PoolB from 0 to 4, so x = 1 lies in both and x = 3.5 in PoolB
// only, even with the ball's radius of 0.2.
TEST_F(SensorsTest, OverlappingVolumesCountEachOnceAndTheLastEnteredNotTwice)
{
    GameObject& first = MakeWater("PoolA", Vector3(0, 1, 0), Vector3(4, 2, 4));
    MakeWater("PoolB", Vector3(2, 1, 0), Vector3(4, 2, 4));
    WaterSensor& sensor = MakeSensor<WaterSensor>(Vector3(-10, 0.5f, 0));
    runner.Step(2, Step);
    ASSERT_FALSE(sensor.InWater());

    MoveTo(sensor, Vector3(1, 0.5f, 0)); // inside both
    EXPECT_EQ(sensor.WaterTriggersCount(), 2);
    EXPECT_TRUE(sensor.InWater());
    EXPECT_NEAR(sensor.CurrWaterSurfaceHeight(), 1.0f, 1e-4f);

    // The engine repeats an entry of the volume entered last: it still counts once.
    Collider& last = *runner.GetScene().Find("PoolB")->GetComponent<Collider>();
    ComponentHooks::TriggerEnter(sensor.GetGameObject(), last);
    EXPECT_EQ(sensor.WaterTriggersCount(), 2);

    MoveTo(sensor, Vector3(3.5f, 0.5f, 0)); // out of the first only
    EXPECT_EQ(sensor.WaterTriggersCount(), 1);
    EXPECT_TRUE(sensor.InWater());

    // A volume switched off while he is in it lets him go.
    MoveTo(sensor, Vector3(1, 0.5f, 0));
    ASSERT_EQ(sensor.WaterTriggersCount(), 2);
    first.SetActive(false);
    runner.Step(2, Step);
    EXPECT_EQ(sensor.WaterTriggersCount(), 1);
    runner.GetScene().Find("PoolB")->SetActive(false);
    runner.Step(2, Step);
    EXPECT_EQ(sensor.WaterTriggersCount(), 0);
    EXPECT_FALSE(sensor.InWater());
}

// The sensor is moved out of the pool while it is off, so a count kept from before would still
// read 1 when it comes back on.
TEST_F(SensorsTest, ASensorSwitchedOffForgetsItsVolumesAndCountsThemAgainOnReturn)
{
    MakeWater("Pool", Vector3(0, 1, 0), Vector3(4, 2, 4));
    WaterSensor& sensor = MakeSensor<WaterSensor>(Vector3(0, 0.5f, 0));
    runner.Step(2, Step);
    ASSERT_EQ(sensor.WaterTriggersCount(), 1);
    sensor.GetGameObject().SetActive(false);
    sensor.GetTransform().SetPosition(Vector3(-20, 0.5f, 0));
    sensor.GetGameObject().SetActive(true);
    runner.Step(2, Step);
    EXPECT_EQ(sensor.WaterTriggersCount(), 0) << "no exit reaches a sensor that was off";
    MoveTo(sensor, Vector3(0, 0.5f, 0));
    EXPECT_EQ(sensor.WaterTriggersCount(), 1);
}

// The shelves stand at y = 0 to 2.0, one more than the ten hits kept. The top of the highest is
// 2.0 + 0.01 = 2.01, and that one must be among the hits whatever their order.
TEST_F(SensorsTest, TheRayTakesTenHitsAndTheHighestGround)
{
    for (int shelf = 0; shelf < 11; ++shelf)
    {
        GameObject& thin =
            MakeSolid(runner, "Shelf", Vector3(0, 0.2f * static_cast<float>(shelf), 0), Vector3(1, 0.02f, 1));
        thin.GetComponent<Collider>()->SetTrigger(true); // triggers are hits too, and nothing stops on them
    }
    SurfaceSensor& sensor = MakeSensor<SurfaceSensor>(Vector3(0, 2.9f, 0));
    runner.Step(2, Step);
    EXPECT_EQ(sensor.SurfaceRaycastHits().size(), 10u);
    EXPECT_TRUE(sensor.AboveGround());
    EXPECT_NEAR(sensor.CurrGroundSurfaceHeight(), 2.01f, 0.01f);

    MoveTo(sensor, Vector3(30, 2.9f, 0)); // nothing below
    EXPECT_FALSE(sensor.AboveGround());
    EXPECT_NEAR(sensor.CurrGroundSurfaceHeight(), 2.01f, 0.01f) << "the last height stays";
}

// The lower pool reaches x = 3 and the upper only x = 1, so x = 2.5 sees just the lower surface.
// At y = 2.8 the ball is inside the upper volume, which fills 2.5 to 3.
TEST_F(SensorsTest, AWaterSurfaceBelowCountsOnlyFromOutOfTheWater)
{
    MakeWater("Lower", Vector3(0, 0, 0), Vector3(6, 2, 6));
    MakeWater("Upper", Vector3(0, 3, 0), Vector3(2, 0.5f, 2));
    SurfaceSensor& sensor = MakeSensor<SurfaceSensor>(Vector3(2.5f, 1.5f, 0)); // over the lower only
    runner.Step(2, Step);
    EXPECT_TRUE(sensor.AboveWater());
    EXPECT_FALSE(sensor.InWater());
    EXPECT_NEAR(sensor.CurrWaterSurfaceHeight(), 0.0f, 1e-4f);

    MoveTo(sensor, Vector3(0, 2.8f, 0)); // in the upper, the lower below
    EXPECT_TRUE(sensor.InWater());
    EXPECT_FALSE(sensor.AboveWater());
    EXPECT_NEAR(sensor.CurrWaterSurfaceHeight(), 3.0f, 1e-4f) << "inside, the volume's own height stands";
}

TEST_F(SensorsTest, ABodyDrownsOnlyWithMoreThanItsDepthOfWaterAboveIt)
{
    for (const float depth : {1.5f, 1.7f})
    {
        // Spreads the two pools to x = 30 and 34, so neither body touches the other's water. The
        // sensor sits at y = 0, which makes the pool's depth the height of water above it.
        const float x = depth * 20.0f;
        MakeWater("Pool", Vector3(x, depth, 0), Vector3(4, 3, 4));
        CharacterWaterSensor& sensor = MakeSensor<CharacterWaterSensor>(Vector3(x, 0.0f, 0));
        Human& body = sensor.GetGameObject().AddComponent<Human>(); // a body that takes water damage
        body.Health->Setup(100.0f, 100.0f);
        sensor.Init(body);
        // Set by hand beforehand, so finding it false in the shallow pool shows that the sensor
        // cleared it.
        body.IsInWater = true;
        runner.Step(50, Step);
        if (depth < sensor.DepthForDrowning)
        {
            EXPECT_FLOAT_EQ(body.Health->Current, 100.0f) << depth;
            EXPECT_FALSE(body.IsInWater) << depth;
        }
        else
        {
            EXPECT_LT(body.Health->Current, 100.0f) << depth;
        }
    }
}
} // namespace
