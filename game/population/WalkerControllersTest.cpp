/*
 * Takes walkers from the traffic's pool, gives each a chosen quiet controller, steps the runner
 * and checks how that controller moves, turns, reacts to a hit and picks its way along a sidewalk.
 * SetUp wires a switchable sensor into the NPC before the manager awakes, because the pool's
 * copies are made then and carry it with them. The pedestrian tests reach arrival and blocking by
 * placing the walker on its goal or by holding that sensor, so no real obstacle or long walk is
 * needed.
 */
#include "game/population/TrafficTestKit.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "game/population/DummyNPCSensor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace
{
// A front sensor that something stands in front of for as long as it is held.
class HeldSensor : public DummyNPCSensor
{
public:
    bool held = false;

protected:
    void OnFixedUpdate() override
    {
        // Raised again on each fixed step while held, as a lasting overlap would be. The sensor's
        // own box stands in for the obstacle, so its object must carry a BoxCollider, which SetUp
        // adds.
        if (held)
            OnTriggerStay(*GetComponent<BoxCollider>());
    }
};

// The quiet controllers on the fixture's sidewalks, the traffic started and spawning nothing.
class WalkerControllersTest : public TrafficFixture
{
protected:
    void SetUp() override
    {
        // Sensor, collider and link must be in place before AddManager: a copy made earlier would
        // lack them, and the casts to HeldSensor in the tests below rely on them.
        HeldSensor& held = npc.Controllers[1].Controller->GetGameObject().AddComponent<HeldSensor>();
        held.GetGameObject().AddComponent<BoxCollider>().SetTrigger(true);
        static_cast<SimpleHumanoidController*>(npc.Controllers[1].Controller.Get())->ObstacleSensor = &held;
        WriteSidewalks({FarRow, {{-450, 0, -450}, {-440, 0, -450}}});
        AddManager(0);
        StepSeconds(10.2f);
        ASSERT_TRUE(manager->IsAwaked());
    }

    // The pool's copies were made at the traffic's start: each is given its quiet kind as it comes out.
    BaseNPC& Take(const Vector3& at, NPCControllerType quiet)
    {
        BaseNPC& taken = *pools.GetFromPool(walker, at, Quaternion::Identity).GetComponent<BaseNPC>();
        taken.QuietControllerType = quiet;
        taken.ChangeController(quiet);
        return taken;
    }

    // The cast also accepts a class derived from T, so it checks what the controller can do, not
    // its exact type.
    template <typename T> static T& ControllerOf(const BaseNPC& taken)
    {
        T* controller = dynamic_cast<T*>(taken.CurrentController());
        EXPECT_NE(controller, nullptr);
        return *controller;
    }

    // Runs along +z at x = 150 in segments of 40 m and 30 m. The tests start near its first point,
    // so walking on along the row means facing +z.
    const TrafficFixture::Row FarRow = {{150, 0, 120}, {150, 0, 160}, {150, 0, 190}};
};

TEST_F(WalkerControllersTest, ArrivesExactlyAtTheStoppingDistance)
{
    struct Case
    {
        float distance;
        bool moving;
    };
    // The edge belongs to standing: at 1.0 m he stays, at 1.01 m he goes. The standing cases come
    // first, so the walker is still at z = 150 when the 1.01 m case is measured, and 20 m leaves
    // ample room for whatever he walked by then.
    const Case cases[] = {{0.0f, false}, {1.0f, false}, {1.01f, true}, {20.0f, true}};
    BaseNPC& taken = Take(Vector3(150, 0, 150), NPCControllerType::Simple);
    auto& simple = ControllerOf<SimpleHumanoidController>(taken);
    for (const Case& test : cases)
    {
        simple.MovePoint = Vector3(150, 0, 150 + test.distance);
        runner.Step(1, 0.02f);
        EXPECT_EQ(simple.IsMoving(), test.moving) << test.distance << " m away";
    }
}

TEST_F(WalkerControllersTest, TurnsFastWhenNearlyFacingAndNotAtAllWhenFacing)
{
    BaseNPC& taken = Take(Vector3(150, 0, 150), NPCControllerType::Simple);
    auto& simple = ControllerOf<SimpleHumanoidController>(taken);
    Transform& root = taken.GetTransform();
    struct Case
    {
        Vector3 point;
        float degreesAfterFrame; // from +z, one frame of 0.1 s at rate 1
    };
    // d = 0.5 at a right angle: t = 0.1 / 0.5 = 0.2 of 90 degrees. d about 0.067 at 30 degrees: t = 1.
    const Case cases[] = {
        {{160, 5, 150}, 18.0f}, {{150, 0, 160}, 0.0f}, {{155, 0, 150 + 5 * std::sqrt(3.0f)}, 30.0f}};
    for (const Case& test : cases)
    {
        // Each case is measured from +z, so the turn left by the case before must be undone.
        root.SetRotation(Quaternion::Identity);
        simple.MovePoint = test.point;
        runner.Step(1, 0.1f);
        // Rounding can push the dot product just past 1, where acos gives NaN; the clamp keeps it
        // in range.
        const float degrees =
            std::acos(std::clamp(Vector3::Dot(root.GetForward(), Vector3::Forward), -1.0f, 1.0f)) *
            Mathf::Rad2Deg;
        EXPECT_NEAR(degrees, test.degreesAfterFrame, 0.05f) << test.point.x << ", " << test.point.z;
        EXPECT_NEAR(root.GetForward().y, 0.0f, 1e-5f) << "turns level";
    }
}

TEST_F(WalkerControllersTest, AHitTurnsItSmartAfterAnyoneButAFriend)
{
    struct Case
    {
        Faction hitter;
        bool targeted;
    };
    // The only relation written here is the hostile one, so the Gang hitter must become a personal
    // target and the Civilian one must not. Both hits still have to bring in the smart controller.
    factions->NpcRelationsList = {{Faction::Gang, Faction::Civilian, Relations::Hostile}};
    for (const Case test : {Case{Faction::Gang, true}, Case{Faction::Civilian, false}})
    {
        BaseNPC& taken = Take(Vector3(150, 0, 150), NPCControllerType::Simple);
        GameObject& other = runner.GetScene().CreateGameObject("Hitter");
        BaseStatusNPC& hitter = other.AddComponent<BaseStatusNPC>();
        hitter.Faction = test.hitter;
        taken.StatusNpc->OnHitEvent.Raise(&hitter);

        auto& fighter = ControllerOf<SmartHumanoidController>(taken);
        EXPECT_TRUE(fighter.IsBackToDummyLogic());
        EXPECT_EQ(fighter.GetPersonalTargets().size(), test.targeted ? 1u : 0u);
        if (test.targeted)
        {
            EXPECT_EQ(fighter.GetPersonalTargets()[0].Get(), &hitter);
        }
        pools.ReturnToPool(&taken);
    }
}

TEST_F(WalkerControllersTest, APedestrianStartsOnALineOfTheNearestSidewalkOrStands)
{
    // The line may differ from one take to the next, so twenty takes are gathered: the set must
    // hold both 1 and 2 and no other line.
    std::set<int> lines;
    for (int i = 0; i < 20; ++i)
    {
        BaseNPC& taken = Take(Vector3(151, 0, 121), NPCControllerType::Pedestrian);
        auto& walk = ControllerOf<PedestrianHumanoidController>(taken);
        ASSERT_NE(walk.CurrentFromPoint(), nullptr);
        EXPECT_EQ(walk.CurrentFromPoint()->Point, FarRow[0]);
        EXPECT_EQ(walk.CurrentToPoint()->Point, FarRow[1]);
        lines.insert(walk.CurrentLine());
        pools.ReturnToPool(&taken);
    }
    EXPECT_EQ(lines, (std::set<int>{1, 2}));

    // The sector north of the row has no sidewalk.
    BaseNPC& lost = Take(Vector3(150, 0, 250), NPCControllerType::Pedestrian);
    // With no sidewalk found the from point stays null, and the goal stays where he was taken out,
    // so he stands.
    auto& standing = ControllerOf<PedestrianHumanoidController>(lost);
    EXPECT_EQ(standing.CurrentFromPoint(), nullptr);
    StepSeconds(1.0f);
    EXPECT_FALSE(standing.IsMoving());
    EXPECT_EQ(standing.MovePoint, Vector3(150, 0, 250));
}

TEST_F(WalkerControllersTest, ArrivedMovesOnAndBlockedTooLongTurnsBack)
{
    BaseNPC& taken = Take(Vector3(150, 0, 121), NPCControllerType::Pedestrian);
    auto& walk = ControllerOf<PedestrianHumanoidController>(taken);
    const int line = walk.CurrentLine();
    // Put on his goal he has arrived at once, without walking the 40 m segment.
    taken.GetTransform().SetPosition(walk.MovePoint);
    StepSeconds(0.6f);
    EXPECT_EQ(walk.CurrentFromPoint()->Point, FarRow[1]);
    EXPECT_EQ(walk.CurrentToPoint()->Point, FarRow[2]);
    EXPECT_TRUE(walk.IsMoving());

    auto& sensor = static_cast<HeldSensor&>(*walk.ObstacleSensor.Get());
    sensor.held = true;
    // Held for 3.5 s and then 5 s in all, the checks fall on either side of the 4 s limit.
    StepSeconds(3.5f);
    EXPECT_EQ(walk.CurrentToPoint()->Point, FarRow[2]) << "not yet 4 s";
    StepSeconds(1.5f);
    EXPECT_EQ(walk.CurrentFromPoint()->Point, FarRow[2]) << "turned back";
    EXPECT_EQ(walk.CurrentToPoint()->Point, FarRow[1]);
    EXPECT_EQ(walk.CurrentLine(), line) << "on the same line";
    // Accepts up to 1.01 s: the count starts again at the turn, about 1 s before this check,
    // instead of running on to 5 s.
    EXPECT_NEAR(walk.StayingTime(), 0.5f, 0.51f);
    Vector3 start;
    Vector3 end;
    // The goal must match the manager's own answer for the swapped points on the unchanged line.
    manager->CalcTargetSidewalkPoint(*walk.CurrentFromPoint(), *walk.CurrentToPoint(), line, start, end);
    EXPECT_EQ(walk.MovePoint, end);
}

// A walker held by something in front, a car waiting for him to go, that turns back must turn round
// where he stands: facing it still, his sensor would hold him, and the car, for good.
TEST_F(WalkerControllersTest, HeldInFrontHeTurnsRoundAsHeTurnsBack)
{
    BaseNPC& taken = Take(Vector3(150, 0, 121), NPCControllerType::Pedestrian);
    auto& walk = ControllerOf<PedestrianHumanoidController>(taken);
    taken.GetTransform().SetPosition(walk.MovePoint);
    StepSeconds(1.0f);
    ASSERT_EQ(walk.CurrentToPoint()->Point, FarRow[2]);
    EXPECT_GT(taken.GetTransform().GetForward().z, 0.9f) << "walking on along the row";
    // The segment is 30 m long, so 15 m back from its end he is far from both points and arrival
    // cannot be what swaps them.
    taken.GetTransform().SetPosition(walk.MovePoint - Vector3(0, 0, 15)); // halfway along

    static_cast<HeldSensor&>(*walk.ObstacleSensor.Get()).held = true;
    // Long enough to pass the 4 s limit and finish the turn, yet short of another 4 s, which could
    // turn him back again.
    StepSeconds(6.0f);
    ASSERT_EQ(walk.CurrentToPoint()->Point, FarRow[1]) << "turned back";
    EXPECT_FALSE(walk.IsMoving());
    EXPECT_LT(taken.GetTransform().GetForward().z, -0.9f) << "still facing what holds him";
}
} // namespace
