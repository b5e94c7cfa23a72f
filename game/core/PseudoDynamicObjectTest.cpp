/*
 * Runs the breakable prop in a headless scene with a bin to carry it and a 1500 kg car to hit it.
 * MakeProp adds the component once the bin has its pose. Tests then reach it through a hand-made
 * Collision sent by ComponentHooks, through stepped physics, or by calling ReplaceOnDynamic.
 * Results are read from the bin itself: whether it has a Rigidbody, how fast that moves and where
 * it stands. A stash is played by switching the bin's GameObject off and on.
 */
#include "game/core/PseudoDynamicObject.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/ComponentHooks.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// A bin standing on nothing in particular, and a car that may hit it.
class PseudoDynamicObjectTest : public testing::Test
{
protected:
    PseudoDynamicObjectTest()
    {
        // The pose is set before MakeProp adds the component, so it is the first pose a stash has
        // to restore. The 30 degrees keep the rotation off identity, which a plain reset would
        // otherwise match.
        bin.GetTransform().SetPosition(binPlace);
        bin.GetTransform().SetEulerAngles(Vector3(0.0f, 30.0f, 0.0f));
        bin.AddComponent<BoxCollider>().SetSize(Vector3(0.6f, 1.0f, 0.6f));
        car.AddComponent<BoxCollider>().SetSize(Vector3(2.0f, 1.4f, 4.0f));
        carBody.SetMass(1500.0f);
        carBody.SetUseGravity(false);
    }

    PseudoDynamicObject& MakeProp() { return bin.AddComponent<PseudoDynamicObject>(); }

    float Speed() const
    {
        Rigidbody* body = bin.GetComponent<Rigidbody>();
        return body ? body->GetVelocity().Magnitude() : 0.0f;
    }

    const Vector3 binPlace{10.0f, 0.5f, 0.0f};
    // Members are built in this order: the scene comes from runner, so runner must stand before
    // the objects, and car before the body added to it.
    HeadlessRunner runner;
    GameObject& bin = runner.GetScene().CreateGameObject("Bin");
    GameObject& car = runner.GetScene().CreateGameObject("Car");
    Rigidbody& carBody = car.AddComponent<Rigidbody>();
};

struct HitCase
{
    const char* name;
    float impulse; // N·s
    bool fromABody;
    bool breaksLoose;
};

// The threshold is inclusive; a static hitter (a wall the prop leans on) never breaks it.
const HitCase HitCases[] = {
    {"Below", 999.0f, true, false},
    {"AtTheThreshold", 1000.0f, true, true},
    {"FarAbove", 50000.0f, true, true},
    {"FromAStaticCollider", 50000.0f, false, false},
};

class PseudoDynamicHit : public PseudoDynamicObjectTest, public testing::WithParamInterface<HitCase>
{
};

TEST_P(PseudoDynamicHit, BreaksLooseOnAHardHitAndTheHitterKeepsItsSpeed)
{
    PseudoDynamicObject& prop = MakeProp();
    Collision hit;
    hit.collider = car.GetComponent<BoxCollider>();
    hit.rigidbody = GetParam().fromABody ? &carBody : nullptr;
    hit.impulse = Vector3(0.0f, 0.0f, -GetParam().impulse);
    // The test gives carBody no speed of its own, so the -20 m/s expected below can only have come
    // from this field.
    hit.relativeVelocity = Vector3(0.0f, 0.0f, -20.0f); // the car's speed before the solver took it

    ComponentHooks::CollisionEnter(bin, hit);

    EXPECT_EQ(prop.IsDynamic(), GetParam().breaksLoose);
    Rigidbody* body = bin.GetComponent<Rigidbody>();
    ASSERT_EQ(body != nullptr, GetParam().breaksLoose);
    if (!body)
        return;
    EXPECT_EQ(body->GetMass(), 100.0f);
    EXPECT_EQ(carBody.GetVelocity(), Vector3(0.0f, 0.0f, -20.0f));
}

INSTANTIATE_TEST_SUITE_P(Impulses, PseudoDynamicHit, testing::ValuesIn(HitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PseudoDynamicObjectTest, ACarDrivingThroughKnocksItLooseAndDrivesOn)
{
    PseudoDynamicObject& prop = MakeProp();
    // Both centres share y 0.5 and z 0, so the car meets the bin squarely. Its front starts at x 1
    // and the turned bin reaches back to about 9.6, a gap of 8.6 m that takes 0.43 s at 20 m/s.
    car.GetTransform().SetPosition(Vector3(0.0f, 0.5f, 0.0f));
    carBody.SetVelocity(Vector3(20.0f, 0.0f, 0.0f));

    runner.StepPhysics(50); // one second: the car reaches the bin after about 0.4 s

    EXPECT_TRUE(prop.IsDynamic());
    ASSERT_NE(bin.GetComponent<Rigidbody>(), nullptr);
    // Dragging the 100 kg along would still leave 1500 * 20 / 1600 = 18.75 m/s, so 15 leaves room
    // for the solver.
    EXPECT_GT(carBody.GetVelocity().x, 15.0f) << "the bin gave way instead of stopping the car";
    EXPECT_GT(bin.GetTransform().GetPosition().x, binPlace.x + 1.0f);
}

TEST_F(PseudoDynamicObjectTest, TheSpeedCapHoldsForFiveSecondsOfTheFirstPushOnly)
{
    PseudoDynamicObject& prop = MakeProp();
    prop.ReplaceOnDynamic(Vector3(200.0f * 100.0f, 0.0f, 0.0f), Vector3::Zero); // 200 m/s for 100 kg
    runner.Step(0.02f);
    EXPECT_FLOAT_EQ(Speed(), 75.0f);

    // Time since the first push: 0.02 + 4.00 + 0.02 = 4.04 s at the second check and 5.04 s after
    // the 50 steps below, so the third push is the first one outside the cap.
    runner.Step(200, 0.02f); // four seconds more: a second push now starts no second cap
    prop.ReplaceOnDynamic(Vector3(200.0f * 100.0f, 0.0f, 0.0f), Vector3::Zero);
    runner.Step(0.02f);
    EXPECT_FLOAT_EQ(Speed(), 75.0f) << "still within the first five seconds";
    EXPECT_EQ(bin.GetComponents<Rigidbody>().size(), 1u);

    runner.Step(50, 0.02f); // past five seconds
    prop.ReplaceOnDynamic(Vector3(200.0f * 100.0f, 0.0f, 0.0f), Vector3::Zero);
    runner.Step(0.02f);
    // The push adds 200 m/s in the direction the bin already flies, so uncapped it ends above 200.
    EXPECT_GT(Speed(), 200.0f);
}

TEST_F(PseudoDynamicObjectTest, APropWithABodyOfItsOwnDropsThePush)
{
    // The body is there before the prop and has no gravity, so any velocity after the step would
    // have to come from the push.
    Rigidbody& own = bin.AddComponent<Rigidbody>();
    own.SetUseGravity(false);
    PseudoDynamicObject& prop = MakeProp();

    prop.ReplaceOnDynamic(Vector3(5000.0f, 0.0f, 0.0f), Vector3(0.0f, 100.0f, 0.0f));
    runner.Step(0.02f);

    EXPECT_TRUE(prop.IsDynamic()) << "it counts as broken loose, so later hits are ignored";
    EXPECT_EQ(bin.GetComponents<Rigidbody>().size(), 1u);
    EXPECT_EQ(own.GetVelocity(), Vector3::Zero);
    bin.SetActive(false);
    bin.SetActive(true);
    EXPECT_EQ(bin.GetComponent<Rigidbody>(), &own) << "a stash never takes away a body it did not give";
}

TEST_F(PseudoDynamicObjectTest, AStashPutsAFallenPropBackUprightAndStatic)
{
    PseudoDynamicObject& prop = MakeProp();
    const Quaternion upright = bin.GetTransform().GetRotation();
    // 300 N·s on 100 kg is 3 m/s, so one second of steps carries the bin about 3 m sideways, well
    // past the 1 m asked for, while the angular impulse turns it.
    prop.ReplaceOnDynamic(Vector3(300.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 400.0f));
    runner.Step(50, 0.02f);
    ASSERT_GT(Vector3::Distance(bin.GetTransform().GetPosition(), binPlace), 1.0f);
    // The GameObject stays active here, so this must not pass for a stash, which switches off the
    // whole object.
    prop.SetEnabled(false);
    EXPECT_NE(bin.GetComponent<Rigidbody>(), nullptr) << "switching the component off alone changes nothing";
    prop.SetEnabled(true);

    bin.SetActive(false);
    bin.SetActive(true);

    EXPECT_FALSE(prop.IsDynamic());
    EXPECT_EQ(bin.GetComponent<Rigidbody>(), nullptr);
    EXPECT_EQ(bin.GetTransform().GetPosition(), binPlace);
    EXPECT_EQ(bin.GetTransform().GetRotation(), upright);
    // A body left behind would drop under gravity within this second and miss the exact position.
    runner.Step(50, 0.02f);
    EXPECT_EQ(bin.GetTransform().GetPosition(), binPlace) << "static: nothing moves it";
    prop.ReplaceOnDynamic(Vector3(300.0f, 0.0f, 0.0f), Vector3::Zero);
    EXPECT_NE(bin.GetComponent<Rigidbody>(), nullptr) << "and it can break loose again";
}

TEST_F(PseudoDynamicObjectTest, AnAnimatedPropStopsWhenItBreaksLooseAndPlaysAgainWhenPutBack)
{
    GameObject& lid = runner.GetScene().CreateGameObject("Lid");
    lid.GetTransform().SetParent(&bin.GetTransform(), false);
    Animation& swing = bin.AddComponent<Animation>();
    auto clip = AnimationClip::Read(R"({ "name": "Swing", "length": 1, "curves": [
        { "path": "Lid", "property": "position.y", "keys": [ [0, 0, 1, 1], [1, 1, 1, 1] ] } ] })",
                                    "Swing");
    // Looping, the clip has no end of its own, so a stop can only come from the prop.
    clip->loop = true;
    swing.AddClip(clip);
    ASSERT_TRUE(swing.Play("Swing"));
    PseudoDynamicObject& prop = MakeProp();
    prop.isAnimated = true;
    prop.animation = &swing;

    // Zero force and zero turn: breaking loose by itself stops the animation, however weak the
    // push.
    prop.ReplaceOnDynamic(Vector3::Zero, Vector3::Zero);
    EXPECT_FALSE(swing.IsPlaying());
    bin.SetActive(false);
    bin.SetActive(true);

    EXPECT_TRUE(swing.IsPlaying());
}

TEST_F(PseudoDynamicObjectTest, WhileDebuggingLogsEveryContactsImpulse)
{
    PseudoDynamicObject& prop = MakeProp();
    prop.IsDebug = true;
    Collision hit;
    hit.rigidbody = &carBody;
    // The size is sqrt(30² + 40²) = 50, far below the 1000 that breaks the prop loose, so even a
    // light contact is logged.
    hit.impulse = Vector3(0.0f, 30.0f, 40.0f);
    LogCapture log;

    ComponentHooks::CollisionEnter(bin, hit);

    EXPECT_TRUE(log.Contains(LogLevel::Info, "PDO collision impule = 50"));
}
} // namespace
