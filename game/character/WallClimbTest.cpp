#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collision.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraRigTestKit.h"
#include "game/camera/Config.h"
#include "game/character/ClimbingSensors.h"
#include "game/character/HeroTestKit.h"
#include "game/character/Tweener.h"
#include "game/weapons/WeaponController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr float Step = 0.02f;
constexpr float FacadeZ = 2.0f; // the tower's face toward the hero, who looks along +z
constexpr float TowerTop = 20.0f;

// The hero by a 20 m tower with the game's camera rig, so the view's parameter sets can be watched.
class WallClimbTest : public testing::Test
{
protected:
    void SetUp() override
    {
        MakeSolid(runner, "Tower", Vector3(0, TowerTop * 0.5f, FacadeZ + 2), Vector3(8, TowerTop, 4),
                  "ComplexStaticObject");
        hero.driver.EnableClimbWalls = true;
        rig.manager->SetCameraTarget(&hero.hero.GetTransform());
        rig.Start();
        rig.onFootConfig->TransitionStartCallback.Add(
            [this](const std::string&, const std::string& mode) { viewSets.push_back(mode); });
        runner.Step(20, Step);
    }

    // Puts him in the air before the facade, a gap ahead of his front, and lets one step run.
    void HangAt(float height, float gap = 0.7f)
    {
        hero.body.SetPosition(Vector3(0, height, FacadeZ - 0.3f - gap));
        hero.body.SetRotation(Quaternion::Identity);
        hero.body.SetVelocity(Vector3::Zero);
        runner.Step(1, Step);
    }

    void Climb(float forward)
    {
        hero.feeder.record.inputMove = Vector3(0, forward, 0);
        hero.feeder.record.camMove = Vector3(0, 0, forward);
    }

    int CountOf(const std::string& set) const { return int(std::count(viewSets.begin(), viewSets.end(), set)); }

    Vector3 LocalVelocity() const { return hero.hero.GetTransform().InverseTransformDirection(hero.body.GetVelocity()); }

    static Collision Contacts(std::initializer_list<Vector3> normals)
    {
        Collision contact;
        for (const Vector3& normal : normals)
            contact.contacts.push_back({Vector3::Zero, normal.Normalized()});
        return contact;
    }

    HeadlessRunner runner;
    LogCapture log;
    CameraRig rig{runner};
    HeroOnGround hero{runner, Vector3(0, 0, FacadeZ - 1.0f)};
    std::vector<std::string> viewSets;
};

TEST_F(WallClimbTest, HeGrabsInTheAirWithoutJumpOnlyAndTheViewTakesItsClimbSetOnce)
{
    ASSERT_TRUE(hero.driver.AnimOnGround());
    EXPECT_FALSE(hero.driver.HasWall()) << "the facade before him on the ground is no wall to hold";
    EXPECT_EQ(hero.driver.CurAnimState(), AnimState::Move);

    hero.feeder.record.jump = true;
    HangAt(5.0f);
    EXPECT_NE(hero.driver.CurAnimState(), AnimState::WallClimb) << "a held jump grabs nothing";
    hero.feeder.record.jump = false;
    runner.Step(1, Step);
    EXPECT_EQ(hero.driver.CurAnimState(), AnimState::WallClimb);
    EXPECT_FALSE(hero.body.GetUseGravity());
    runner.Step(10, Step);
    EXPECT_EQ(hero.driver.CurAnimState(), AnimState::WallClimb);
    EXPECT_EQ(CountOf("WallClimb"), 1);
    EXPECT_EQ(rig.onFootConfig->GetCurrentMode(), "WallClimb");
    EXPECT_EQ(ErrorsOf(log), "");
}

TEST_F(WallClimbTest, ClimbingPressesIntoTheWallAtThreeUnlessAtAnInnerCorner)
{
    HangAt(5.0f, 0.8f);
    ASSERT_EQ(hero.driver.CurAnimState(), AnimState::WallClimb);
    runner.Step(1, Step);
    EXPECT_NEAR(LocalVelocity().z, hero.driver.ClimbingForwardSpeed, 0.05f);

    // Two contacts whose normals part by 45°: a corner, where pressing on would push him off one wall.
    hero.driver.FaceWall(Contacts({Vector3(0, 0, -1), Vector3(-1, 0, -1)}));
    ASSERT_TRUE(hero.driver.IsReverseTurn());
    runner.Step(1, Step);
    EXPECT_NEAR(LocalVelocity().z, 0.0f, 0.05f);

    // W climbs at the animator's pace, about 2 m/s at the walking stick's 0.8.
    Climb(1.0f);
    runner.Step(30, Step);
    EXPECT_NEAR(hero.body.GetVelocity().y, 2.0f * 0.8f, 0.15f);
}

TEST_F(WallClimbTest, OnlySteepNormalsCountTowardTheWallHeFaces)
{
    const float slope = 40.0f * Mathf::Deg2Rad; // a 40° ramp's normal leans 40° from up
    const Vector3 ramp(0, Mathf::Cos(slope), -Mathf::Sin(slope));
    const Vector3 steep(0, Mathf::Cos(70.0f * Mathf::Deg2Rad), -Mathf::Sin(70.0f * Mathf::Deg2Rad));
    EXPECT_TRUE(hero.driver.IsClimbAngle(Vector3(0, 0, -1)));
    EXPECT_TRUE(hero.driver.IsClimbAngle(steep));
    EXPECT_FALSE(hero.driver.IsClimbAngle(ramp));
    EXPECT_FALSE(hero.driver.IsClimbAngle(Vector3::Down));

    HangAt(5.0f);
    ASSERT_EQ(hero.driver.CurAnimState(), AnimState::WallClimb);
    const Vector3 wall = Vector3(1, 0, -1).Normalized();
    hero.driver.FaceWall(Contacts({ramp, wall}));
    EXPECT_FALSE(hero.driver.IsReverseTurn()) << "the ramp, left out, sets no first normal";
    EXPECT_NEAR(Vector3::Distance(hero.driver.GetWallNormal(), wall), 0.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Distance(hero.hero.GetTransform().GetForward(), -wall), 0.0f, 1e-3f)
        << "he turns to face the wall";
}

TEST_F(WallClimbTest, AJumpLeavesTheWallOnlyOnceTouchedAndNeverWhileRising)
{
    WeaponController& weapons = *hero.hero.GetComponent<WeaponController>();
    HangAt(5.0f, 0.8f);
    ASSERT_EQ(hero.driver.CurAnimState(), AnimState::WallClimb);
    hero.feeder.record.jump = true;
    runner.Step(3, Step);
    EXPECT_EQ(hero.driver.CurAnimState(), AnimState::WallClimb) << "no contact yet: nothing to push off";
    hero.feeder.record.jump = false;

    // Against the facade, climbing up.
    Climb(1.0f);
    runner.Step(15, Step);
    ASSERT_NE(hero.driver.GetWallNormal(), Vector3::Zero);
    weapons.ChooseSlot(1);
    const Weapon* held = weapons.CurrentWeapon.Get();
    hero.feeder.record.jump = true;
    runner.Step(1, Step);
    EXPECT_EQ(hero.driver.CurAnimState(), AnimState::WallClimb) << "rising: the jump only draws the fists";
    EXPECT_NE(weapons.CurrentWeapon.Get(), held);

    // Still on the wall: the jump pushes him off along the wall's normal.
    hero.feeder.record.jump = false;
    Climb(0.0f);
    runner.Step(25, Step); // the climbing motion settles
    ASSERT_EQ(hero.driver.CurAnimState(), AnimState::WallClimb);
    hero.feeder.record.jump = true;
    runner.Step(1, Step);
    hero.feeder.record.jump = false;
    EXPECT_EQ(hero.driver.CurAnimState(), AnimState::Move);
    EXPECT_NEAR(-hero.body.GetVelocity().z, hero.driver.JumpOffTheWallForce / hero.body.GetMass(), 0.4f);

    // The sensors rest for a second: put back before the wall he does not grab it until then.
    runner.Step(20, Step);
    HangAt(5.0f);
    runner.Step(5, Step);
    EXPECT_NE(hero.driver.CurAnimState(), AnimState::WallClimb);
    runner.Step(25, Step);
    HangAt(5.0f);
    runner.Step(1, Step);
    EXPECT_EQ(hero.driver.CurAnimState(), AnimState::WallClimb);
}

TEST_F(WallClimbTest, AtTheTopEdgeOneHopTakesHimOntoTheRoofWhereHeWalksWithTheDefaultView)
{
    HangAt(TowerTop - 3.0f, 0.5f);
    ASSERT_EQ(hero.driver.CurAnimState(), AnimState::WallClimb);
    Climb(1.0f);
    Tweener& tweener = Tweener::Instance();
    int hops = 0;
    bool wasTweening = false;
    for (int step = 0; step < 200 && !hero.driver.AnimOnGround(); ++step)
    {
        runner.Step(1, Step);
        ASSERT_LE(tweener.RunningCount(), 1u);
        if (hero.driver.IsTweening() && !wasTweening)
            ++hops;
        wasTweening = hero.driver.IsTweening();
    }
    Climb(0.0f);
    runner.Step(20, Step);
    EXPECT_EQ(hops, 1);
    EXPECT_TRUE(hero.driver.AnimOnGround());
    EXPECT_NEAR(hero.body.GetPosition().y, TowerTop, 0.2f);
    EXPECT_GT(hero.body.GetPosition().z, FacadeZ);
    EXPECT_EQ(hero.driver.CurAnimState(), AnimState::Move);
    EXPECT_EQ(rig.onFootConfig->GetCurrentMode(), "Default");
    EXPECT_EQ(CountOf("WallClimb"), 1);
}

// At the tower's foot a jump takes him up the wall: he grabs it at the top of his leap, not on the
// take-off step, whose slow first climbing frame left him standing on the street.
TEST_F(WallClimbTest, AJumpAtTheFootOfTheWallGrabsItAtTheTopOfTheLeapAndHeClimbsOn)
{
    ASSERT_TRUE(hero.driver.AnimOnGround());
    hero.feeder.record.jump = true;
    runner.Step(3, Step);
    hero.feeder.record.jump = false;
    int steps = 0;
    while (!hero.driver.IsWallClimbing() && steps < 50)
    {
        runner.Step(1, Step);
        ++steps;
    }
    ASSERT_TRUE(hero.driver.IsWallClimbing());
    EXPECT_GT(hero.body.GetPosition().y, 0.5f) << "off the street when he takes hold";
    Climb(1.0f);
    runner.Step(30, Step);
    EXPECT_TRUE(hero.driver.IsWallClimbing());
    EXPECT_GT(hero.body.GetPosition().y, 1.5f);
    EXPECT_EQ(ErrorsOf(log), "");
}

TEST_F(WallClimbTest, ResetLetsGoOfTheWallAndGivesTheViewItsDefaultSet)
{
    HangAt(5.0f);
    ASSERT_EQ(rig.onFootConfig->GetCurrentMode(), "WallClimb");
    hero.driver.Reset();
    EXPECT_FALSE(hero.driver.HasWall());
    EXPECT_EQ(rig.onFootConfig->GetCurrentMode(), "Default");
}

// A long climb up a tower's face: the sensors' short rays must meet the face at every height, or
// their misses spend the grace steps and a stray "top edge" hops him into the wall, where he lets go.
TEST(WallClimbTowerTest, HeHoldsATallFacadeAllTheWayUp)
{
    HeadlessRunner runner;
    LogCapture log;
    HeroOnGround hero(runner);
    MakeSolid(runner, "Tower", Vector3(0, 250, 3), Vector3(20, 500, 2), "ComplexStaticObject");
    hero.driver.EnableClimbWalls = true;
    runner.Step(20, Step);
    hero.body.SetPosition(Vector3(0, 3, 1.2f));
    hero.feeder.record.inputMove = Vector3(0, 1, 0);
    hero.feeder.record.camMove = Vector3::Forward;
    runner.Step(10, Step);
    ASSERT_TRUE(hero.driver.IsWallClimbing());
    int letGo = 0;
    while (hero.body.GetPosition().y < 200.0f && letGo == 0 && Time::CurrentTime() < 200.0f)
    {
        runner.Step(1, Step);
        letGo += hero.driver.IsWallClimbing() ? 0 : 1;
    }
    EXPECT_EQ(letGo, 0) << "let go at " << hero.body.GetPosition().y << " m";
    EXPECT_NEAR(hero.body.GetPosition().z, 1.7f, 0.1f) << "on the face, not inside the tower";
    EXPECT_EQ(ErrorsOf(log), "");
}
} // namespace
