#include "engine/physics/Rigidbody.h"

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace
{

class RigidbodyTest : public testing::Test
{
protected:
    Rigidbody& Body(GameObject& object, float mass = 1.0f)
    {
        Rigidbody& body = object.AddComponent<Rigidbody>();
        body.SetMass(mass);
        return body;
    }

    HeadlessRunner runner;
};

// Drag is ours: v ← v · max(0, 1 − drag · Δt) per 0.02 s step, gravity off so nothing else acts.
struct DragCase
{
    const char* name;
    float drag;
    int steps;
    float speed;
};

const DragCase DragCases[] = {
    {"OneStep", 1.0f, 1, 9.8f},
    {"ThreeStepsCompound", 1.0f, 3, 9.411920f}, // 10 · 0.98³, not 10 · (1 − 0.06)
    {"HeavyDragStopsNotReverses", 80.0f, 1, 0.0f},
    {"NoDragKeepsSpeed", 0.0f, 5, 10.0f},
};

class RigidbodyDrag : public RigidbodyTest, public testing::WithParamInterface<DragCase>
{
};

TEST_P(RigidbodyDrag, ScalesVelocityEachStep)
{
    GameObject& ball = MakeBall(runner, "Ball", {0, 10, 0}, 0.5f);
    Rigidbody& body = Body(ball);
    body.SetUseGravity(false);
    body.SetDrag(GetParam().drag);
    body.SetAngularDrag(GetParam().drag);
    body.SetVelocity({10, 0, 0});
    body.SetAngularVelocity({0, 5, 0});

    runner.StepPhysics(GetParam().steps);

    EXPECT_NEAR(body.GetVelocity().x, GetParam().speed, 1e-4f);
    EXPECT_NEAR(body.GetAngularVelocity().y, GetParam().speed / 2.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Steps, RigidbodyDrag, testing::ValuesIn(DragCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RigidbodyTest, DragActsBeforeTheStepsGravity)
{
    GameObject& ball = MakeBall(runner, "Ball", {0, 100, 0}, 0.5f);
    Rigidbody& body = Body(ball);
    body.SetDrag(0.5f);
    body.SetVelocity({0, -10, 0});

    runner.StepPhysics();

    EXPECT_NEAR(body.GetVelocity().y, -10.0f * 0.99f - 9.81f * 0.02f, 1e-4f);
}

struct ForceCase
{
    const char* name;
    ForceMode mode;
    float velocityAfterStep; // of a 2 kg body pushed with 10 along x, one 0.02 s step
    float velocityAtOnce;    // read before any step
};

const ForceCase ForceCases[] = {
    {"Force", ForceMode::Force, 0.1f, 0.0f},
    {"Acceleration", ForceMode::Acceleration, 0.2f, 0.0f},
    {"Impulse", ForceMode::Impulse, 5.0f, 5.0f},
    {"VelocityChange", ForceMode::VelocityChange, 10.0f, 10.0f},
};

class RigidbodyForces : public RigidbodyTest, public testing::WithParamInterface<ForceCase>
{
};

TEST_P(RigidbodyForces, ModeSetsHowMuchAndWhen)
{
    GameObject& ball = MakeBall(runner, "Ball", {0, 10, 0}, 0.5f);
    Rigidbody& body = Body(ball, 2.0f);
    body.SetUseGravity(false);

    body.AddForce({10, 0, 0}, GetParam().mode);
    EXPECT_NEAR(body.GetVelocity().x, GetParam().velocityAtOnce, 1e-5f);
    runner.StepPhysics();

    EXPECT_NEAR(body.GetVelocity().x, GetParam().velocityAfterStep, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Modes, RigidbodyForces, testing::ValuesIn(ForceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RigidbodyTest, ForcesAddedBetweenStepsAddUpIntoTheNextStepOnly)
{
    GameObject& ball = MakeBall(runner, "Ball", {0, 10, 0}, 0.5f);
    Rigidbody& body = Body(ball);
    body.SetUseGravity(false);

    body.AddForce({5, 0, 0}); // two frames' worth of per-frame pushes
    body.AddForce({5, 0, 0});
    runner.StepPhysics();
    runner.StepPhysics();

    EXPECT_NEAR(body.GetVelocity().x, 0.2f, 1e-5f); // 10 N for one step, none for the second
}

TEST_F(RigidbodyTest, DynamicBodyWritesItsPoseAndATransformWriteTeleportsIt)
{
    GameObject& ball = MakeBall(runner, "Ball", {0, 10, 0}, 0.5f);
    Rigidbody& body = Body(ball);
    body.SetVelocity({0, -5, 0});

    runner.StepPhysics();
    EXPECT_LT(ball.GetTransform().GetPosition().y, 10.0f);

    ball.GetTransform().SetPosition({3, 50, 0});
    runner.StepPhysics();

    const Vector3 position = ball.GetTransform().GetPosition();
    EXPECT_NEAR(position.x, 3.0f, 1e-4f);
    EXPECT_NEAR(position.y, 50.0f - 0.1f - 0.02f * 9.81f * 0.02f * 2.0f, 0.01f); // kept its speed
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsParentAndPushesWhatItMeets)
{
    GameObject& platform = runner.GetScene().CreateGameObject("Platform");
    GameObject& pusher = MakeBox(runner, "Pusher", {0, 0.5f, 0}, {1, 1, 1});
    pusher.GetTransform().SetParent(&platform.GetTransform());
    Body(pusher).SetKinematic(true);
    GameObject& crate = MakeBox(runner, "Crate", {1.05f, 0.5f, 0}, {1, 1, 1});
    Rigidbody& crateBody = Body(crate);
    crateBody.SetUseGravity(false);

    for (int step = 0; step < 10; ++step)
    {
        platform.GetTransform().SetPosition({0.05f * float(step + 1), 0, 0});
        runner.StepPhysics();
    }

    EXPECT_NEAR(pusher.GetTransform().GetPosition().x, 0.5f, 1e-5f);
    EXPECT_GT(crate.GetTransform().GetPosition().x, 1.3f); // shoved along, not passed through
    EXPECT_GT(crateBody.GetVelocity().x, 0.5f);
}

TEST_F(RigidbodyTest, FrozenRotationHoldsAboutTheBodysOwnAxes)
{
    GameObject& ground = MakeBox(runner, "Ground", {0, -0.5f, 0}, {50, 1, 50});
    (void)ground;
    GameObject& bike = MakeBox(runner, "Bike", {0, 1, 0}, {0.4f, 1.0f, 2.0f});
    bike.GetTransform().SetRotation(Quaternion::Euler(0, 90, 0)); // its forward is world +x
    Rigidbody& body = Body(bike, 200.0f);
    body.SetConstraints(FreezeRotationZ);

    // A sideways shove high up would roll it over about its forward axis.
    body.AddForceAtPosition({0, 0, 4000}, {0, 1.4f, 0}, ForceMode::Impulse);
    runner.StepPhysics(20);

    const Vector3 up = bike.GetTransform().GetUp();
    EXPECT_NEAR(up.y, 1.0f, 0.02f);
    EXPECT_LT(std::abs(body.GetAngularVelocity().x), 1e-3f);
}

TEST_F(RigidbodyTest, AngularSpeedIsClampedToItsMaximum)
{
    GameObject& ball = MakeBall(runner, "Ball", {0, 10, 0}, 0.5f);
    Rigidbody& body = Body(ball);
    body.SetUseGravity(false);
    body.SetAngularDrag(0.0f);
    body.SetMaxAngularVelocity(2.0f);

    body.AddTorque({0, 100, 0}, ForceMode::VelocityChange);
    runner.StepPhysics();

    EXPECT_NEAR(body.GetAngularVelocity().Magnitude(), 2.0f, 1e-4f);
}

// The top speed holds from the spin's first step, not only after it: a slab on the ground given a
// spin far above it (the kick of a blast) once struck the ground at that spin for a whole step, and the
// contact flung it up at hundreds of metres a second.
TEST_F(RigidbodyTest, AHugeSpinIsHeldBeforeTheGroundMeetsIt)
{
    MakeBox(runner, "Ground", {0, -0.5f, 0}, {50, 1, 50});
    GameObject& slab = MakeBox(runner, "Slab", {0, 0.37f, 0}, {1.8f, 0.74f, 4.2f});
    Rigidbody& body = Body(slab, 1500.0f);
    runner.StepPhysics(25);

    body.AddTorque({0, 0, 3.6e6f}, ForceMode::Impulse); // about 1600 rad/s unheld
    float fastest = 0.0f;
    for (int step = 0; step < 10; ++step)
    {
        runner.StepPhysics();
        fastest = std::max(fastest, body.GetVelocity().Magnitude());
        EXPECT_LE(body.GetAngularVelocity().Magnitude(), body.GetMaxAngularVelocity() + 1e-3f);
    }
    EXPECT_LT(fastest, 10.0f) << "a roll at its top spin, not a throw";
}

// Between steps, with nothing moving, a changed centre of mass or collider still shows at once.
TEST_F(RigidbodyTest, CentreOfMassAndInertiaFollowTheirChangesBeforeTheNextStep)
{
    GameObject& plank = MakeBox(runner, "Plank", {0, 5, 0}, {2, 1, 1});
    Rigidbody& body = Body(plank, 6.0f);
    body.SetUseGravity(false);
    runner.StepPhysics();
    const Vector3 at = plank.GetTransform().GetPosition();
    EXPECT_LT(Vector3::Distance(body.GetInertiaTensor(), {1.0f, 2.5f, 2.5f}), 1e-3f); // m/12 · (b² + c²)

    body.SetCenterOfMass({0.5f, 0, 0});
    EXPECT_LT(Vector3::Distance(body.GetWorldCenterOfMass(), at + Vector3{0.5f, 0, 0}), 1e-5f);
    body.ResetCenterOfMass();
    EXPECT_LT(Vector3::Distance(body.GetWorldCenterOfMass(), at), 1e-5f);

    plank.GetComponent<BoxCollider>()->SetSize({2, 1, 3});
    body.ResetInertiaTensor();
    EXPECT_LT(Vector3::Distance(body.GetInertiaTensor(), {5.0f, 6.5f, 2.5f}), 1e-3f);
    EXPECT_EQ(plank.GetTransform().GetPosition(), at);
}

TEST_F(RigidbodyTest, AddedAtRunTimeItIsAtOnceInTheWorldAndLeavesWhenDisabled)
{
    GameObject& ball = MakeBall(runner, "Ball", {0, 10, 0}, 0.5f);
    EXPECT_TRUE(Physics::Raycast({0, 20, 0}, Vector3::Down));

    Rigidbody& body = Body(ball);
    EXPECT_NE(ball.GetComponent<Collider>()->GetAttachedRigidbody(), nullptr);
    runner.StepPhysics();
    EXPECT_LT(ball.GetTransform().GetPosition().y, 10.0f);

    body.SetEnabled(false);
    const float held = ball.GetTransform().GetPosition().y;
    runner.StepPhysics(5);
    EXPECT_EQ(ball.GetTransform().GetPosition().y, held);
    EXPECT_EQ(ball.GetComponent<Collider>()->GetAttachedRigidbody(), nullptr);
}

TEST_F(RigidbodyTest, ExplosionPushesAwayAndFadesWithDistance)
{
    GameObject& nearBall = MakeBall(runner, "Near", {2, 0, 0}, 0.5f);
    GameObject& farBall = MakeBall(runner, "Far", {0, 0, 8}, 0.5f);
    GameObject& outside = MakeBall(runner, "Outside", {-20, 0, 0}, 0.5f);
    for (GameObject* object : {&nearBall, &farBall, &outside})
        Body(*object).SetUseGravity(false);

    for (GameObject* object : {&nearBall, &farBall, &outside})
        object->GetComponent<Rigidbody>()->AddExplosionForce(100.0f, Vector3::Zero, 10.0f, 0.0f,
                                                             ForceMode::Impulse);

    EXPECT_GT(nearBall.GetComponent<Rigidbody>()->GetVelocity().x,
              farBall.GetComponent<Rigidbody>()->GetVelocity().z);
    EXPECT_GT(farBall.GetComponent<Rigidbody>()->GetVelocity().z, 0.0f);
    EXPECT_EQ(outside.GetComponent<Rigidbody>()->GetVelocity(), Vector3::Zero);
}

} // namespace

// A rider's body: its collider goes off and the body turns kinematic in the same step, then both come
// back. The body must not keep the shape of the collider that went, and must collide again after.
TEST_F(RigidbodyTest, AKinematicSwitchWhileTheColliderIsOffKeepsTheBodySound)
{
    MakeBox(runner, "Ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject& ball = MakeBall(runner, "Ball", {0, 2, 0}, 0.5f);
    Rigidbody& body = Body(ball);
    runner.StepPhysics();
    Collider& collider = *ball.GetComponent<Collider>();

    collider.SetEnabled(false);
    body.SetKinematic(true);
    runner.StepPhysics(10);
    EXPECT_NEAR(ball.GetTransform().GetPosition().y, 2.0f, 0.05f) << "kinematic: held where it was";

    collider.SetEnabled(true);
    body.SetKinematic(false);
    runner.StepPhysics(100);
    EXPECT_NEAR(ball.GetTransform().GetPosition().y, 0.5f, 0.05f) << "resting on the ground again";
}

// A motor writes its body's settings every step whether or not they change. Writing the value a body
// already has must leave the world as it is: a body taken out and put back wakes every sleeper around
// it, so a crate beside an NPC would never rest. A real change still goes through the world, and wakes it.
namespace
{

struct UnchangedSettingCase
{
    const char* name;
    std::function<void(Rigidbody&)> rewrite;
    std::function<void(Rigidbody&)> change;
};

const UnchangedSettingCase UnchangedSettingCases[] = {
    {"UseGravity", [](Rigidbody& body) { body.SetUseGravity(body.GetUseGravity()); },
     [](Rigidbody& body) { body.SetUseGravity(false); }},
    {"Mass", [](Rigidbody& body) { body.SetMass(body.GetMass()); },
     [](Rigidbody& body) { body.SetMass(2.0f); }},
    {"Constraints", [](Rigidbody& body) { body.SetConstraints(body.GetConstraints()); },
     [](Rigidbody& body) { body.SetConstraints(FreezePositionX); }},
};

class RigidbodyUnchangedSetting : public RigidbodyTest, public testing::WithParamInterface<UnchangedSettingCase>
{
};

} // namespace

TEST_P(RigidbodyUnchangedSetting, RewritingTheSameValueLeavesTheSleeperBesideItAsleep)
{
    MakeBox(runner, "Ground", {0, -0.5f, 0}, {20, 1, 20});
    Rigidbody& crate = Body(MakeBox(runner, "Crate", {0, 0.5f, 0}, {1, 1, 1}));
    Rigidbody& walker = Body(MakeBall(runner, "Walker", {1.1f, 0.5f, 0}, 0.5f)); // a hand's width away
    runner.StepPhysics(150);
    ASSERT_TRUE(crate.IsSleeping());
    ASSERT_TRUE(walker.IsSleeping());

    for (int step = 0; step < 10; ++step)
    {
        GetParam().rewrite(walker);
        runner.StepPhysics();
    }
    EXPECT_TRUE(crate.IsSleeping());

    GetParam().change(walker);
    runner.StepPhysics();
    EXPECT_FALSE(crate.IsSleeping());
}

INSTANTIATE_TEST_SUITE_P(Settings, RigidbodyUnchangedSetting, testing::ValuesIn(UnchangedSettingCases),
                         [](const auto& info) { return std::string(info.param.name); });
