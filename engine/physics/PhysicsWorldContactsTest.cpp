#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/LayerTable.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTestKit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

class ContactsTest : public testing::Test
{
protected:
    // A 20 × 1 × 20 floor with its top at y = 0.
    GameObject& Ground()
    {
        GameObject& ground = MakeBox(runner, "Ground", {0, -0.5f, 0}, {20, 1, 20});
        groundLog = ground.AddComponent<ContactRecorder>().log;
        return ground;
    }

    GameObject& Ball(const Vector3& position, bool gravity = true)
    {
        GameObject& ball = MakeBall(runner, "Ball", position, 0.5f);
        ball.AddComponent<Rigidbody>().SetUseGravity(gravity);
        ballLog = ball.AddComponent<ContactRecorder>().log;
        return ball;
    }

    HeadlessRunner runner;
    std::shared_ptr<std::vector<std::string>> groundLog;
    std::shared_ptr<std::vector<std::string>> ballLog;
};

TEST_F(ContactsTest, ApproachingPairSeesNormalTowardItselfAndPositiveClosingSpeed)
{
    Ground();
    GameObject& ball = Ball({0, 0.51f, 0}); // within the contact distance: touching from this step
    ball.GetComponent<Rigidbody>()->SetVelocity({0, -4, 0});
    ContactRecorder& ballHooks = *ball.GetComponent<ContactRecorder>();
    ContactRecorder& groundHooks = *runner.GetScene().Find("Ground")->GetComponent<ContactRecorder>();

    runner.StepPhysics();

    ASSERT_FALSE(ballHooks.collisions.empty());
    ASSERT_FALSE(groundHooks.collisions.empty());
    const Collision& onBall = ballHooks.collisions.front();
    const Collision& onGround = groundHooks.collisions.front();
    ASSERT_GT(onBall.GetContactCount(), 0);
    EXPECT_NEAR(onBall.GetContact(0).normal.y, 1.0f, 1e-3f);    // from the ground up to the ball
    EXPECT_NEAR(onGround.GetContact(0).normal.y, -1.0f, 1e-3f); // from the ball down to the ground
    // Taken before the solve: the ball's approach, not its bounce; a static side counts 0.
    EXPECT_NEAR(onBall.relativeVelocity.y, 4.0f, 1e-4f);
    EXPECT_NEAR(onGround.relativeVelocity.y, -onBall.relativeVelocity.y, 1e-5f);
    EXPECT_GT(Vector3::Dot(onBall.relativeVelocity, onBall.GetContact(0).normal), 0.0f);
    EXPECT_GT(Vector3::Dot(onGround.relativeVelocity, onGround.GetContact(0).normal), 0.0f);
    EXPECT_GT(onBall.impulse.y, 0.0f); // the ground pushed the ball up
    EXPECT_EQ(onGround.impulse, -onBall.impulse);
    EXPECT_EQ(onBall.GetContact(0).thisCollider, ball.GetComponent<Collider>());
    EXPECT_EQ(onBall.rigidbody, nullptr);
    EXPECT_EQ(onGround.rigidbody, ball.GetComponent<Rigidbody>());
}

TEST_F(ContactsTest, TwoBodiesHeadOnBothSeeThemselvesApproached)
{
    GameObject& left = Ball({-0.505f, 5, 0}, false);
    left.GetComponent<Rigidbody>()->SetVelocity({3, 0, 0});
    std::shared_ptr<std::vector<std::string>> leftLog = ballLog;
    GameObject& right = Ball({0.505f, 5, 0}, false);
    right.GetComponent<Rigidbody>()->SetVelocity({-1, 0, 0});

    runner.StepPhysics(2); // spheres report a contact once they overlap

    const Collision& onLeft = left.GetComponent<ContactRecorder>()->collisions.at(0);
    const Collision& onRight = right.GetComponent<ContactRecorder>()->collisions.at(0);
    EXPECT_NEAR(onLeft.relativeVelocity.x, -4.0f, 1e-4f);
    EXPECT_NEAR(onLeft.GetContact(0).normal.x, -1.0f, 1e-3f);
    EXPECT_NEAR(onRight.relativeVelocity.x, 4.0f, 1e-4f);
    EXPECT_NEAR(onRight.GetContact(0).normal.x, 1.0f, 1e-3f);
    EXPECT_EQ(onLeft.collider, right.GetComponent<Collider>());
}

TEST_F(ContactsTest, CollisionEntersStaysEveryStepAndExitsOnSeparation)
{
    Ground();
    GameObject& ball = Ball({0, 0.5f, 0});

    runner.StepPhysics(3);
    ball.GetTransform().SetPosition({0, 5, 0});
    runner.StepPhysics(2);

    const std::vector<std::string> expected = {"Ball CollisionEnter Ground", "Ball CollisionStay Ground",
                                               "Ball CollisionStay Ground", "Ball CollisionExit Ground"};
    EXPECT_EQ(*ballLog, expected);
    EXPECT_EQ(groundLog->front(), "Ground CollisionEnter Ball");
    EXPECT_EQ(groundLog->back(), "Ground CollisionExit Ball");
    EXPECT_EQ(groundLog->size(), expected.size());
}

// Code that places a dynamic body by its transform every step (a grabbed prop held into a wall)
// still hears the wall at every step it overlaps.
TEST_F(ContactsTest, BodyPlacedByItsTransformEachStepHearsWhatItOverlaps)
{
    MakeBox(runner, "Wall", {0, 5, 0}, {1, 4, 4});
    GameObject& ball = Ball({-3, 5, 0}, false);
    for (int step = 0; step < 5; ++step)
    {
        ball.GetTransform().SetPosition({-0.8f, 5, 0}); // 0.2 m into the wall
        runner.StepPhysics();
    }
    ball.GetTransform().SetPosition({-3, 5, 0});
    runner.StepPhysics();

    const std::vector<std::string> expected = {"Ball CollisionEnter Wall", "Ball CollisionStay Wall",
                                               "Ball CollisionStay Wall",  "Ball CollisionStay Wall",
                                               "Ball CollisionStay Wall",  "Ball CollisionExit Wall"};
    EXPECT_EQ(*ballLog, expected);
}

TEST_F(ContactsTest, TriggerReportsBothSidesAndABodyPassingThrough)
{
    GameObject& zone = MakeBox(runner, "Zone", {0, 0, 0}, {2, 2, 2});
    zone.GetComponent<Collider>()->SetTrigger(true);
    std::shared_ptr<std::vector<std::string>> zoneLog = zone.AddComponent<ContactRecorder>().log;
    GameObject& ball = Ball({0, 1.6f, 0}, false);
    ball.GetComponent<Rigidbody>()->SetVelocity({0, -20, 0}); // 0.4 m a step through a 2 m zone

    runner.StepPhysics(12);

    ASSERT_GE(zoneLog->size(), 3u);
    EXPECT_EQ(zoneLog->front(), "Zone TriggerEnter Ball");
    EXPECT_EQ((*zoneLog)[1], "Zone TriggerStay Ball");
    EXPECT_EQ(zoneLog->back(), "Zone TriggerExit Ball");
    EXPECT_EQ(CountOf(*ballLog, "Ball TriggerEnter Zone"), 1);
    EXPECT_EQ(CountOf(*ballLog, "Ball TriggerExit Zone"), 1);
    EXPECT_NEAR(ball.GetComponent<Rigidbody>()->GetVelocity().y, -20.0f, 1e-4f); // a trigger never blocks
}

TEST_F(ContactsTest, StaticTriggerAndStaticColliderNeverPair)
{
    GameObject& zone = MakeBox(runner, "Zone", {0, 0, 0}, {2, 2, 2});
    zone.GetComponent<Collider>()->SetTrigger(true);
    std::shared_ptr<std::vector<std::string>> zoneLog = zone.AddComponent<ContactRecorder>().log;
    MakeBox(runner, "Wall", {0, 0, 0}, {1, 1, 1});

    runner.StepPhysics(2);

    EXPECT_TRUE(zoneLog->empty());
}

// A body rests inside a trigger zone (a trigger pair) or on the ground (a collision pair) when one
// side leaves: the pair ends at once, the side still there hears one exit at the next dispatch,
// the side that left hears nothing more, and nothing comes back while it stays away.
struct LeaveCase
{
    const char* name;
    bool trigger;
    bool ballLeaves; // else the zone or ground leaves
    std::function<void(HeadlessRunner&, GameObject&)> leave;
};

const LeaveCase LeaveCases[] = {
    {"TriggerColliderDisabled", true, true,
     [](HeadlessRunner&, GameObject& o) { o.GetComponent<Collider>()->SetEnabled(false); }},
    {"TriggerObjectDeactivated", true, true, [](HeadlessRunner&, GameObject& o) { o.SetActive(false); }},
    {"TriggerObjectPooledAndReused", true, true,
     [](HeadlessRunner&, GameObject& o) {
         o.SetActive(false); // back to the pool
         o.GetTransform().SetPosition({50, 0, 0});
         o.SetActive(true); // handed out again elsewhere
     }},
    {"TriggerObjectDestroyed", true, true,
     [](HeadlessRunner& runner, GameObject& o) {
         Object::Destroy(o);
         runner.Step(0.0f); // destruction waits for the end of the frame
     }},
    {"ZoneDisabled", true, false,
     [](HeadlessRunner&, GameObject& o) { o.GetComponent<Collider>()->SetEnabled(false); }},
    {"CollisionBodyDeactivated", false, true, [](HeadlessRunner&, GameObject& o) { o.SetActive(false); }},
    {"CollisionGroundDestroyed", false, false,
     [](HeadlessRunner& runner, GameObject& o) {
         Object::Destroy(o);
         runner.Step(0.0f);
     }},
};

class ContactsLeave : public ContactsTest, public testing::WithParamInterface<LeaveCase>
{
};

TEST_P(ContactsLeave, SideStillThereHearsOneExit)
{
    const LeaveCase& c = GetParam();
    GameObject& ground = Ground();
    ground.GetComponent<Collider>()->SetTrigger(c.trigger);
    GameObject& ball = Ball({0, 0.3f, 0}, false);
    runner.StepPhysics(2);
    const std::shared_ptr<std::vector<std::string>> stays = c.ballLeaves ? groundLog : ballLog;
    const std::shared_ptr<std::vector<std::string>> leaves = c.ballLeaves ? ballLog : groundLog;
    const std::string kind = c.trigger ? "Trigger" : "Collision";
    const std::string stayer = c.ballLeaves ? "Ground" : "Ball";
    const std::string leaver = c.ballLeaves ? "Ball" : "Ground";
    ASSERT_EQ(CountOf(*stays, stayer + " " + kind + "Enter " + leaver), 1);
    const std::size_t leaverHeard = leaves->size();

    c.leave(runner, c.ballLeaves ? ball : ground);
    runner.StepPhysics(3);

    EXPECT_EQ(CountOf(*stays, stayer + " " + kind + "Exit " + leaver), 1);
    EXPECT_EQ(stays->back(), stayer + " " + kind + "Exit " + leaver);
    EXPECT_EQ(CountOf(*stays, stayer + " " + kind + "Enter " + leaver), 1);
    EXPECT_EQ(leaves->size(), leaverHeard);
}

INSTANTIATE_TEST_SUITE_P(Ways, ContactsLeave, testing::ValuesIn(LeaveCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A trigger zone arrives around a ball that rests (asleep) on the ground: switched on, handed out by
// a pool, moved there by its transform, or carried there by a kinematic body. Both hear one enter.
struct ArrivalCase
{
    const char* name;
    std::function<void(GameObject& zone, GameObject& carrier)> before; // while the ball settles
    std::function<void(GameObject& zone, GameObject& carrier)> arrive;
};

const ArrivalCase ArrivalCases[] = {
    {"ColliderEnabled",
     [](GameObject& zone, GameObject&) { zone.GetComponent<Collider>()->SetEnabled(false); },
     [](GameObject& zone, GameObject&) { zone.GetComponent<Collider>()->SetEnabled(true); }},
    {"ObjectActivated", [](GameObject& zone, GameObject&) { zone.SetActive(false); },
     [](GameObject& zone, GameObject&) { zone.SetActive(true); }},
    {"TakenFromAPool",
     [](GameObject& zone, GameObject&) {
         zone.GetTransform().SetPosition({30, 0.5f, 0});
         zone.SetActive(false);
     },
     [](GameObject& zone, GameObject&) {
         zone.GetTransform().SetPosition({0, 0.5f, 0});
         zone.SetActive(true);
     }},
    {"MovedByItsTransform",
     [](GameObject& zone, GameObject&) {
         zone.GetTransform().SetPosition({30, 0.5f, 0});
     },
     [](GameObject& zone, GameObject&) {
         zone.GetTransform().SetPosition({0, 0.5f, 0});
     }},
    {"CarriedByAKinematicBody",
     [](GameObject& zone, GameObject& carrier) {
         carrier.GetTransform().SetPosition({30, 0, 0});
         zone.GetTransform().SetParent(&carrier.GetTransform(), false);
         zone.GetTransform().SetLocalPosition({0, 0.5f, 0});
         carrier.AddComponent<Rigidbody>().SetKinematic(true);
     },
     [](GameObject&, GameObject& carrier) {
         carrier.GetTransform().SetPosition({0, 0, 0});
     }},
};

class ContactsArrival : public ContactsTest, public testing::WithParamInterface<ArrivalCase>
{
};

TEST_P(ContactsArrival, TriggerArrivingAroundARestingBodyReportsEnter)
{
    Ground();
    GameObject& ball = Ball({0, 0.5f, 0});
    GameObject& carrier = runner.GetScene().CreateGameObject("Carrier");
    GameObject& zone = MakeBox(runner, "Zone", {0, 0.5f, 0}, {2, 2, 2});
    zone.GetComponent<Collider>()->SetTrigger(true);
    std::shared_ptr<std::vector<std::string>> zoneLog = zone.AddComponent<ContactRecorder>().log;
    GetParam().before(zone, carrier);
    runner.StepPhysics(150);
    ASSERT_TRUE(ball.GetComponent<Rigidbody>()->IsSleeping());
    ASSERT_EQ(CountOf(*ballLog, "Ball TriggerEnter Zone"), 0);

    GetParam().arrive(zone, carrier);
    runner.StepPhysics(2);

    EXPECT_EQ(CountOf(*zoneLog, "Zone TriggerEnter Ball"), 1);
    EXPECT_EQ(CountOf(*ballLog, "Ball TriggerEnter Zone"), 1);
    EXPECT_EQ(ballLog->back(), "Ball TriggerStay Zone");
}

INSTANTIATE_TEST_SUITE_P(Ways, ContactsArrival, testing::ValuesIn(ArrivalCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A body with no collider of its own (a sensor's kinematic carrier) touches nothing; once it gains
// a collider it meets the trigger it stands in, and leaves it when that collider goes.
TEST_F(ContactsTest, ABodyWithoutCollidersMeetsATriggerOnceItGainsOne)
{
    GameObject& zone = MakeBox(runner, "Zone", {0, 0, 0}, {4, 4, 4});
    zone.GetComponent<Collider>()->SetTrigger(true);
    std::shared_ptr<std::vector<std::string>> zoneLog = zone.AddComponent<ContactRecorder>().log;
    GameObject& carrier = runner.GetScene().CreateGameObject("Carrier");
    carrier.AddComponent<Rigidbody>().SetKinematic(true);
    runner.StepPhysics(3);
    ASSERT_TRUE(zoneLog->empty());

    SphereCollider& part = carrier.AddComponent<SphereCollider>();
    part.SetRadius(0.5f);
    runner.StepPhysics(2);
    part.SetEnabled(false);
    runner.StepPhysics(2);

    const std::vector<std::string> expected = {"Zone TriggerEnter Carrier", "Zone TriggerStay Carrier",
                                               "Zone TriggerExit Carrier"};
    EXPECT_EQ(*zoneLog, expected);
}

// Five balls stand in one zone. One leaves the world and two step just clear of the zone's sides
// (4 cm: their pairs live on in the broadphase, they only stop touching): the two still inside keep
// staying, each of the other three exits once. Each pair's touch is its own, however pairs come and go.
TEST_F(ContactsTest, EachTriggerPairKeepsItsOwnTouchWhileOthersLeave)
{
    GameObject& zone = MakeBox(runner, "Zone", {0, 0, 0}, {10, 2, 2});
    zone.GetComponent<Collider>()->SetTrigger(true);
    std::shared_ptr<std::vector<std::string>> zoneLog = zone.AddComponent<ContactRecorder>().log;
    const char* const names[] = {"Ball0", "Ball1", "Ball2", "Ball3", "Ball4"};
    std::vector<GameObject*> balls;
    for (int i = 0; i < 5; ++i)
    {
        balls.push_back(&MakeBall(runner, names[i], {-4.0f + 2.0f * float(i), 0, 0}, 0.5f));
        balls.back()->AddComponent<Rigidbody>().SetUseGravity(false);
    }
    runner.StepPhysics(2);
    for (const char* name : names)
        ASSERT_EQ(CountOf(*zoneLog, std::string("Zone TriggerEnter ") + name), 1) << name;

    balls[0]->SetActive(false);
    runner.StepPhysics(1);
    balls[2]->GetTransform().SetPosition({0, 0, 1.54f});
    balls[4]->GetTransform().SetPosition({5.54f, 0, 0});
    runner.StepPhysics(2);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(CountOf(*zoneLog, std::string("Zone TriggerExit ") + names[i]), i % 2 ? 0 : 1) << names[i];
    zoneLog->clear();
    runner.StepPhysics(1);

    const std::vector<std::string> lastStep = {"Zone TriggerStay Ball1", "Zone TriggerStay Ball3"};
    EXPECT_EQ(*zoneLog, lastStep);
    balls[4]->GetTransform().SetPosition({4, 0, 0});
    runner.StepPhysics(1);
    EXPECT_EQ(CountOf(*zoneLog, "Zone TriggerEnter Ball4"), 1) << "back inside";
}

// A body asleep on the ground hears nothing while it sleeps (its resting contact is not news), yet the
// pair is held: woken, however it wakes, it stays in touch without entering again. A trigger around
// it keeps hearing it all the while.
struct WakeCase
{
    const char* name;
    std::function<void(Rigidbody&)> wake;
};

const WakeCase WakeCases[] = {
    {"WokenUp", [](Rigidbody& body) { body.WakeUp(); }},
    {"Pushed",
     [](Rigidbody& body) {
         body.AddForce({20, 0, 0}, ForceMode::Impulse);
     }},
};

class ContactsWake : public ContactsTest, public testing::WithParamInterface<WakeCase>
{
};

TEST_P(ContactsWake, ASleepingPairIsHeldWithoutStaysAndResumesWhenItWakes)
{
    Ground();
    GameObject& crate = MakeBox(runner, "Crate", {0, 0.5f, 0}, {1, 1, 1});
    Rigidbody& body = crate.AddComponent<Rigidbody>();
    std::shared_ptr<std::vector<std::string>> crateLog = crate.AddComponent<ContactRecorder>().log;
    GameObject& zone = MakeBox(runner, "Zone", {0, 0.5f, 0}, {3, 3, 3});
    zone.GetComponent<Collider>()->SetTrigger(true);
    runner.StepPhysics(150);
    ASSERT_TRUE(body.IsSleeping());
    ASSERT_EQ(CountOf(*crateLog, "Crate CollisionEnter Ground"), 1);

    crateLog->clear();
    groundLog->clear();
    runner.StepPhysics(10);
    EXPECT_EQ(CountOf(*crateLog, "Crate TriggerStay Zone"), 10);
    EXPECT_EQ(CountOf(*crateLog, "Crate TriggerStay Zone"), int(crateLog->size())) << "asleep on the ground";
    EXPECT_TRUE(groundLog->empty());

    crateLog->clear();
    GetParam().wake(body);
    runner.StepPhysics(2);
    EXPECT_EQ(CountOf(*crateLog, "Crate CollisionStay Ground"), 2);
    EXPECT_EQ(CountOf(*crateLog, "Crate CollisionEnter Ground"), 0);
    EXPECT_EQ(CountOf(*crateLog, "Crate CollisionExit Ground"), 0);
    const Collision& last = crate.GetComponent<ContactRecorder>()->collisions.back();
    ASSERT_EQ(last.collider, runner.GetScene().Find("Ground")->GetComponent<Collider>());
    EXPECT_GT(last.GetContactCount(), 0);
    EXPECT_NEAR(last.GetContact(0).normal.y, 1.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Ways, ContactsWake, testing::ValuesIn(WakeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A sleeping body's sensor sleeps with it, yet still meets what comes to it: a body flying in, or a
// resting crate it is moved around by hand.
struct SensorCase
{
    const char* name;
    std::function<void(HeadlessRunner&, GameObject& sensor)> arrive;
    const char* heard; // what the sensor then hears enter
};

const SensorCase SensorCases[] = {
    {"ABallFliesIn",
     [](HeadlessRunner& runner, GameObject&) {
         GameObject& ball = MakeBall(runner, "Ball", {-4, 1, 0}, 0.25f);
         Rigidbody& body = ball.AddComponent<Rigidbody>();
         body.SetUseGravity(false);
         body.SetVelocity({10, 0, 0});
     },
     "Sensor TriggerEnter Ball"},
    {"MovedAroundARestingCrate",
     [](HeadlessRunner&, GameObject& sensor) {
         sensor.GetTransform().SetPosition({5, 0.5f, 0});
     },
     "Sensor TriggerEnter Other"},
};

class ContactsSleepingSensor : public ContactsTest, public testing::WithParamInterface<SensorCase>
{
};

TEST_P(ContactsSleepingSensor, HearsWhatArrives)
{
    Ground();
    GameObject& carrier = MakeBox(runner, "Carrier", {0, 0.5f, 0}, {1, 1, 1});
    Rigidbody& body = carrier.AddComponent<Rigidbody>();
    GameObject& other = MakeBox(runner, "Other", {5, 0.5f, 0}, {1, 1, 1});
    Rigidbody& otherBody = other.AddComponent<Rigidbody>();
    GameObject& sensor = MakeBox(runner, "Sensor", {0, 1, 0}, {2, 1, 2});
    sensor.GetTransform().SetParent(&carrier.GetTransform(), true);
    sensor.GetComponent<Collider>()->SetTrigger(true);
    std::shared_ptr<std::vector<std::string>> sensorLog = sensor.AddComponent<ContactRecorder>().log;
    runner.StepPhysics(150);
    ASSERT_TRUE(body.IsSleeping());
    ASSERT_TRUE(otherBody.IsSleeping());
    sensorLog->clear();

    GetParam().arrive(runner, sensor);
    runner.StepPhysics(40);

    EXPECT_EQ(CountOf(*sensorLog, GetParam().heard), 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, ContactsSleepingSensor, testing::ValuesIn(SensorCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A crate asleep on its support falls once the support goes, however it goes.
struct SupportCase
{
    const char* name;
    bool supportIsABody;
    std::function<void(HeadlessRunner&, GameObject&)> remove;
};

const SupportCase SupportCases[] = {
    {"FloorDisabled", false,
     [](HeadlessRunner&, GameObject& o) { o.GetComponent<Collider>()->SetEnabled(false); }},
    {"FloorDestroyed", false,
     [](HeadlessRunner& runner, GameObject& o) {
         Object::Destroy(o);
         runner.Step(0.0f);
     }},
    {"CrateBelowDeactivated", true, [](HeadlessRunner&, GameObject& o) { o.SetActive(false); }},
};

class ContactsSupport : public ContactsTest, public testing::WithParamInterface<SupportCase>
{
};

TEST_P(ContactsSupport, SleepingCrateFallsWhenItsSupportGoes)
{
    GameObject& ground = Ground();
    GameObject& below = MakeBox(runner, "Below", {0, 0.5f, 0}, {1, 1, 1});
    below.AddComponent<Rigidbody>();
    GameObject& crate = MakeBox(runner, "Crate", {0, 1.5f, 0}, {1, 1, 1});
    Rigidbody& body = crate.AddComponent<Rigidbody>();
    runner.StepPhysics(150);
    ASSERT_TRUE(body.IsSleeping());

    GetParam().remove(runner, GetParam().supportIsABody ? below : ground);
    runner.StepPhysics(10);

    EXPECT_FALSE(body.IsSleeping());
    EXPECT_LT(crate.GetTransform().GetPosition().y, 1.5f - 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Ways, ContactsSupport, testing::ValuesIn(SupportCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactsTest, CompoundChildReportsToItsOwnObjectAndToTheBodysOnce)
{
    Ground();
    GameObject& car = runner.GetScene().CreateGameObject("Car");
    car.GetTransform().SetPosition({0, 0.45f, 0});
    car.AddComponent<Rigidbody>().SetMass(100.0f);
    std::shared_ptr<std::vector<std::string>> carLog = car.AddComponent<ContactRecorder>().log;
    car.AddComponent<BoxCollider>().SetSize({1, 0.9f, 2}); // on the body's own object
    GameObject& bumper = MakeBox(runner, "Bumper", {0, 0.25f, 1.2f}, {1, 0.5f, 0.4f});
    bumper.GetTransform().SetParent(&car.GetTransform());
    std::shared_ptr<std::vector<std::string>> bumperLog = bumper.AddComponent<ContactRecorder>().log;

    runner.StepPhysics();

    EXPECT_EQ(bumper.GetComponent<Collider>()->GetAttachedRigidbody(), car.GetComponent<Rigidbody>());
    // The car's object hears its own box and the bumper's contact; the bumper only its own.
    EXPECT_EQ(*carLog, (std::vector<std::string>{"Car CollisionEnter Ground", "Car CollisionEnter Ground"}));
    EXPECT_EQ(*bumperLog, (std::vector<std::string>{"Bumper CollisionEnter Ground"}));
    EXPECT_EQ(CountOf(*groundLog, "Ground CollisionEnter Bumper"), 1);
    EXPECT_EQ(CountOf(*groundLog, "Ground CollisionEnter Car"), 1);
    const Collision& seen =
        runner.GetScene().Find("Ground")->GetComponent<ContactRecorder>()->collisions.back();
    EXPECT_EQ(seen.rigidbody, car.GetComponent<Rigidbody>());
}

// A look-ahead trigger riding a moving body, as a traffic car carries one: it never hears the body's own
// colliders, solid or trigger, and it does hear a static trigger on a layer it meets, while a static
// trigger on a layer it does not meet stays silent.
TEST_F(ContactsTest, TriggerRidingABodyHearsStaticTriggersButNeverItsOwnBody)
{
    const int sensors = LayerTable::Project().NameToLayer("CollisionSensor");
    const int obstacles = LayerTable::Project().NameToLayer("TrafficPseudoObstacles");
    ASSERT_GE(sensors, 0);
    ASSERT_GE(obstacles, 0);
    GameObject& car = runner.GetScene().CreateGameObject("Car");
    car.GetTransform().SetPosition({0, 1, 0});
    Rigidbody& body = car.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    car.AddComponent<BoxCollider>().SetSize({1.8f, 1.2f, 4.2f});
    GameObject& source = MakeBox(runner, "Source", {0, 1, 0}, {1.9f, 1.5f, 4.3f});
    source.GetComponent<Collider>()->SetTrigger(true);
    source.GetTransform().SetParent(&car.GetTransform());
    GameObject& look = MakeBox(runner, "LookAhead", {0, 1, 3.1f}, {1.8f, 1.2f, 2.0f});
    look.SetLayer(sensors);
    look.GetComponent<Collider>()->SetTrigger(true);
    look.GetTransform().SetParent(&car.GetTransform());
    // Reaching back into the car's own boxes as well.
    look.GetComponent<BoxCollider>()->SetCenter({0, 0, -1.0f});
    std::shared_ptr<std::vector<std::string>> lookLog = look.AddComponent<ContactRecorder>().log;
    GameObject& stop = MakeBox(runner, "StopBox", {0, 1.5f, 8}, {7, 3, 1});
    stop.SetLayer(obstacles);
    stop.GetComponent<Collider>()->SetTrigger(true);
    GameObject& ghost = MakeBox(runner, "Ghost", {0, 1.5f, 8}, {7, 3, 1});
    ghost.SetLayer(LayerTable::Project().NameToLayer("KickSensor"));
    ghost.GetComponent<Collider>()->SetTrigger(true);
    body.SetVelocity({0, 0, 10});

    runner.StepPhysics(30); // 6 m on: the look-ahead box passes through the stop box

    for (const std::string& line : *lookLog)
    {
        EXPECT_EQ(line.find(" Car"), std::string::npos) << line;
        EXPECT_EQ(line.find(" Source"), std::string::npos) << line;
        EXPECT_EQ(line.find(" Ghost"), std::string::npos) << line;
    }
    EXPECT_EQ(CountOf(*lookLog, "LookAhead TriggerEnter StopBox"), 1);
    EXPECT_GE(CountOf(*lookLog, "LookAhead TriggerStay StopBox"), 3);
}

TEST_F(ContactsTest, LayerMatrixStopsContactsButNotQueries)
{
    LayerTable& layers = LayerTable::Project();
    const int ghosts = layers.NameToLayer("SmallDynamic");
    const int floors = layers.NameToLayer("Terrain");
    GameObject& ground = Ground();
    ground.SetLayer(floors);
    Physics::IgnoreLayerCollision(ghosts, floors);
    GameObject& ball = Ball({0, 0.6f, 0});
    ball.SetLayer(ghosts);

    runner.StepPhysics(40);

    EXPECT_TRUE(groundLog->empty());
    EXPECT_LT(ball.GetTransform().GetPosition().y, -0.5f); // fell through
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::Down, hit, 10.0f, 1u << floors));
    EXPECT_EQ(hit.GetGameObject(), &ground);
}

TEST_F(ContactsTest, ChangingALayerRefiltersAtOnce)
{
    GameObject& ground = Ground();
    ground.SetLayer(LayerTable::Project().NameToLayer("Terrain"));
    GameObject& ball = Ball({0, 0.5f, 0});
    runner.StepPhysics(2);
    ASSERT_EQ(CountOf(*ballLog, "Ball CollisionEnter Ground"), 1);

    ball.SetLayer(LayerTable::Project().NameToLayer("MiniMap")); // touches nothing
    runner.StepPhysics(10);

    EXPECT_EQ(ballLog->back(), "Ball CollisionExit Ground");
    EXPECT_LT(ball.GetTransform().GetPosition().y, 0.35f); // the floor no longer holds it
}

TEST_F(ContactsTest, HandlersMayDestroyAndQueryDuringDispatch)
{
    // Every ball that touches the ground is destroyed by the ground's hook; the rest keep coming.
    class Shredder : public Component
    {
    protected:
        void OnCollisionEnter(const Collision& collision) override
        {
            Physics::OverlapSphere(collision.GetContact(0).point, 1.0f);
            Object::Destroy(*collision.GetGameObject());
        }
    };
    GameObject& ground = Ground();
    ground.AddComponent<Shredder>();
    for (int i = 0; i < 5; ++i)
        MakeBall(runner, "Ball", {float(i) * 2.0f - 4.0f, 0.5f + float(i) * 0.3f, 0}, 0.5f)
            .AddComponent<Rigidbody>();

    runner.Step(30, 0.02f);

    EXPECT_EQ(runner.GetScene().Find("Ball"), nullptr);
    EXPECT_EQ(CountOf(*groundLog, "Ground CollisionEnter Ball"), 5);
}

} // namespace
