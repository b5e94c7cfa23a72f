/*
 * Checks, in a headless scene, the helpers that keep a body where it belongs: the guard against
 * flying through thin walls, the rescue out of a building, the cloth's delayed return and the arm
 * that reaches for a target. Each test builds its own objects in the fixture's scene, sets them
 * going or calls the helper directly, and then reads positions, speeds or component states. In the
 * guard's tests a single step or move carries the body clean over a thin obstacle, so the end
 * positions alone would not show that it was crossed.
 */
#include "engine/app/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Cloth.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTestKit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/character/CloakResetter.h"
#include "game/character/DontGoThroughThings.h"
#include "game/character/DontGoTrowBuilding.h"
#include "game/character/HeroTestKit.h"
#include "game/character/RealFixedJoint.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
constexpr float Step = 0.02f;

class BodyHelpersTest : public testing::Test
{
protected:
    // A flying ball with the guard, no driver: never on the ground.
    GameObject& MakeFlyer(const Vector3& position)
    {
        GameObject& flyer = runner.GetScene().CreateGameObject("Flyer");
        flyer.GetTransform().SetPosition(position);
        flyer.AddComponent<SphereCollider>().SetRadius(0.3f);
        Rigidbody& body = flyer.AddComponent<Rigidbody>();
        // Without gravity the ball moves only by the velocity or position a test gives it, so the
        // expected z follows from the test's own numbers.
        body.SetUseGravity(false);
        flyer.AddComponent<DontGoThroughThings>();
        return flyer;
    }

    HeadlessRunner runner;
    // Built after the runner and so destroyed before it; a test can ask it for a warning as well
    // as for the scene's state.
    LogCapture log;
};

TEST_F(BodyHelpersTest, AFlyerThroughAThinWallIsPutBackInFrontAtFiveMetresASecond)
{
    // The wall is 0.05 m thick and fills z 2.975 to 3.025. Unguarded, the ball would end its two
    // fast steps at z 4 and 8, beyond the wall both times.
    MakeSolid(runner, "Wall", Vector3(0, 1, 3), Vector3(6, 6, 0.05f), "SimpleStaticObject");
    GameObject& flyer = MakeFlyer(Vector3(0, 0, 0));
    runner.Step(2, Step);
    Rigidbody& body = *flyer.GetComponent<Rigidbody>();
    body.SetVelocity(Vector3(0, 0, 200)); // 4 m a step: through the wall between two steps
    runner.Step(2, Step);
    EXPECT_LT(flyer.GetTransform().GetPosition().z, 3.0f) << "in front of the wall";
    EXPECT_LE(body.GetVelocity().Magnitude(), 5.0f + 1e-3f);
}

TEST_F(BodyHelpersTest, AfterAGapTheFirstStepCastsNoRay)
{
    MakeSolid(runner, "Wall", Vector3(0, 1, 3), Vector3(6, 6, 0.05f), "SimpleStaticObject");
    GameObject& flyer = MakeFlyer(Vector3(0, 0, 0));
    runner.Step(2, Step);
    DontGoThroughThings& guard = *flyer.GetComponent<DontGoThroughThings>();
    guard.SetEnabled(false);
    runner.Step(20, Step); // 0.4 s off, as while riding
    guard.SetEnabled(true);
    // The line from z 0 to 6 crosses the wall at 3. A ray from the last place seen before the gap
    // would hit it and bring the ball back, so a z above 5 shows that the old place was not used.
    flyer.GetTransform().SetPosition(Vector3(0, 0, 6)); // moved while the guard was off
    runner.Step(1, Step);
    EXPECT_GT(flyer.GetTransform().GetPosition().z, 5.0f) << "no ray across the gap";
}

TEST_F(BodyHelpersTest, ATriggerFlownThroughHearsTheBodyEnter)
{
    GameObject& gate = MakeSolid(runner, "Gate", Vector3(0, 1, 3), Vector3(6, 6, 0.05f), "Default");
    gate.GetComponent<Collider>()->SetTrigger(true);
    ContactRecorder& recorder = gate.AddComponent<ContactRecorder>();
    GameObject& flyer = MakeFlyer(Vector3(0, 0, 0));
    runner.Step(2, Step);
    flyer.GetComponent<Rigidbody>()->SetVelocity(Vector3(0, 0, 200));
    runner.Step(2, Step);
    // With a radius of 0.3 the ball overlaps the gate neither at z 4 nor at z 8, where its steps
    // end, so the enter has to come from the path between. At least one is asked for, not exactly
    // one.
    EXPECT_GE(CountOf(*recorder.log, "Gate TriggerEnter Flyer"), 1);
    EXPECT_GT(flyer.GetTransform().GetPosition().z, 3.0f) << "a trigger does not stop him";
}

TEST_F(BodyHelpersTest, TheGuardRestsWhileTheDriverHasHimOnTheGround)
{
    HeroOnGround hero(runner);
    hero.hero.AddComponent<DontGoThroughThings>();
    MakeSolid(runner, "Wall", Vector3(0, 1, 3), Vector3(6, 6, 0.05f), "SimpleStaticObject");
    runner.Step(20, Step);
    // An assertion that ends the test: were he not on the ground, the jump below would check a
    // different case.
    ASSERT_TRUE(hero.driver.AnimOnGround());
    hero.hero.GetTransform().SetPosition(Vector3(0, 0, 5)); // across the wall in one step
    runner.Step(1, Step);
    EXPECT_GT(hero.hero.GetTransform().GetPosition().z, 4.0f);
}

// Over empty space there is nowhere to put him: he stays, and it is said. Over a street he lands
// a metre above the first ground hit on the street layer.
TEST_F(BodyHelpersTest, TheBuildingRescueStandsHimOnTheStreetOrLeavesHimBe)
{
    // Seeded again before the second rescue too, so that whatever is drawn from the global
    // generator repeats from run to run.
    Random::Global().SetSeed(7);
    GameObject& lost = runner.GetScene().CreateGameObject("Lost");
    lost.GetTransform().SetPosition(Vector3(0, 5, 0));
    DontGoTrowBuilding::Rescue(lost.GetTransform());
    EXPECT_EQ(lost.GetTransform().GetPosition(), Vector3(0, 5, 0));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no ground"));

    GameObject& roof = MakeSolid(runner, "Roof", Vector3(0, 8, 0), Vector3(18, 1, 18), "SimpleStaticObject");
    // Its top lies at -0.5 + 0.5 = 0, which makes a metre above the street y = 1. The roof fills y
    // 7.5 to 8.5 and reaches 9 m from the middle in x and z.
    MakeSolid(runner, "Street", Vector3(0, -0.5f, 0), Vector3(400, 1, 400), "Terrain");
    // No step runs between placing the solids and the rescue, so their poses are handed to physics
    // here; a query could otherwise miss them.
    Physics::SyncTransforms();
    Random::Global().SetSeed(7);
    DontGoTrowBuilding::Rescue(lost.GetTransform());
    const Vector3 placed = lost.GetTransform().GetPosition();
    EXPECT_NEAR(placed.y, 1.0f, 1e-3f) << "a metre above the street, not on the roof";
    const Bounds roofBounds = roof.GetComponent<Collider>()->GetBounds();
    // The roof's own height, 8, stands in for the placed y, so the test is about x and z alone: he
    // must land outside the roof's outline, not beneath it.
    EXPECT_FALSE(roofBounds.Contains(Vector3(placed.x, 8.0f, placed.z)));
}

TEST_F(BodyHelpersTest, TheClothStaysOffForItsFramesAfterTheModelReturns)
{
    GameObject& cape = runner.GetScene().CreateGameObject("Cape");
    Cloth& cloth = cape.AddComponent<Cloth>();
    CloakResetter& resetter = cape.AddComponent<CloakResetter>();
    resetter.Frames = 3;
    // Off and on again stands for the model's return, and the count of Frames starts from there:
    // steps 1 to 3 find the cloth off, step 4 finds it on.
    cape.SetActive(false);
    cape.SetActive(true);
    for (int frame = 0; frame < 3; ++frame)
    {
        runner.Step(1, Step);
        EXPECT_FALSE(cloth.IsEnabled()) << frame;
    }
    runner.Step(1, Step);
    EXPECT_TRUE(cloth.IsEnabled());
    EXPECT_TRUE(resetter.IsReseted());
}

// An arm of 0.3 + 0.26 m: a target far out bends the upper arm exactly as one at the reach limit
// (the arm's length less 0.1) on the same line, and never gives a NaN.
TEST_F(BodyHelpersTest, ATargetOutOfReachBendsTheArmAsAtTheReachLimit)
{
    // Builds one arm with its target and returns the shoulder, whose rotation is the result to
    // compare. The x keeps the two arms 20 m apart in one scene; it shifts shoulder and target
    // alike, so it does not change the bend.
    auto solve = [this](float distance, float x) {
        Scene& scene = runner.GetScene();
        GameObject& shoulder = scene.CreateGameObject("upper_arm");
        GameObject& elbow = scene.CreateGameObject("forearm");
        GameObject& wrist = scene.CreateGameObject("hand");
        GameObject& target = scene.CreateGameObject("target");
        shoulder.GetTransform().SetPosition(Vector3(x, 0, 0));
        elbow.GetTransform().SetParent(&shoulder.GetTransform(), false);
        wrist.GetTransform().SetParent(&elbow.GetTransform(), false);
        elbow.GetTransform().SetLocalPosition(Vector3(0, -0.3f, 0));
        wrist.GetTransform().SetLocalPosition(Vector3(0, -0.26f, 0));
        // The offset is distance times (1, 0, 0.2), so its length is about 1.02 times distance,
        // while its direction is the same for both arms.
        target.GetTransform().SetPosition(Vector3(x, 0, 0) + Vector3(distance, 0, 0.2f * distance));
        RealFixedJoint& joint = shoulder.AddComponent<RealFixedJoint>();
        joint.Forearm = &elbow.GetTransform();
        joint.Hand = &wrist.GetTransform();
        joint.Target = &target.GetTransform();
        joint.Transition = 1.0f;
        joint.HandOfsetRotation = joint.ForearmOfsetRotation = Vector3::Zero;
        return &shoulder.GetTransform();
    };
    const float limit = 0.56f - 0.1f;
    Transform* far = solve(5.0f, 0.0f);
    // Dividing by the direction's length, about 1.02, gives a distance near 0.451 and so an offset
    // of exactly the 0.46 m limit. The far target lies about 5.1 m out on the same line.
    Transform* atLimit = solve(limit / Vector3(1, 0, 0.2f).Magnitude(), 20.0f);
    runner.Step(1, Step);
    EXPECT_FALSE(Mathf::IsNaN(far->GetRotation().x));
    EXPECT_LT(Quaternion::Angle(far->GetRotation(), atLimit->GetRotation()), 0.05f);
}
} // namespace
