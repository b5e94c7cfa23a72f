// A query brings up to date only what it can meet: moves on other layers wait for the step or for
// a query that can see them. Whatever waited, every query still finds each collider where its
// transform now is.

#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

constexpr int Street = 8;    // the ground
constexpr int Props = 9;     // what the ground rays also stand on
constexpr int Walkers = 13;  // bodies the ground rays never see
constexpr int Sensors = 15;  // triggers
constexpr int Watchers = 18; // a layer on which nothing lies

constexpr std::uint32_t Bit(int layer)
{
    return 1u << layer;
}

// A ground, a crate on the props' layer, a walker's body on its own layer carrying a
// shield on the props' layer, a runner's box and a sensor, each on a layer of its own.
class PhysicsQuerySyncTest : public testing::Test
{
public:
    void SetUp() override
    {
        MakeBox(runner, "Ground", {0, -0.5f, 0}, {200, 1, 200}).SetLayer(Street);
        crate = &Made(MakeBox(runner, "Crate", {-10, 0.5f, 0}, {1, 1, 1}), Props);
        runnerBox = &Made(MakeBox(runner, "Runner", {-30, 0.5f, 0}, {1, 1, 1}), Walkers);
        GameObject& walkerObject = runner.GetScene().CreateGameObject("Walker");
        walkerObject.SetLayer(Walkers);
        walkerObject.GetTransform().SetPosition({0, 1, 0});
        Rigidbody& body = walkerObject.AddComponent<Rigidbody>();
        body.SetKinematic(true);
        GameObject& shield = MakeBox(runner, "Shield", {0, 1, 0}, {1, 2, 1});
        shield.SetLayer(Props);
        shield.GetTransform().SetParent(&walkerObject.GetTransform());
        walker = &walkerObject.GetTransform();
        GameObject& sensorObject = MakeBox(runner, "Sensor", {10, 0.5f, 0}, {1, 1, 1});
        sensorObject.SetLayer(Sensors);
        sensorObject.GetComponent<Collider>()->SetTrigger(true);
        sensor = &sensorObject.GetTransform();
        runner.StepPhysics(2);
    }

    // The object a ray straight down at x over these layers meets first.
    static std::string HitAt(float x, std::uint32_t mask)
    {
        RaycastHit hit;
        if (!Physics::Raycast({x, 10, 0}, Vector3::Down, hit, Physics::Infinity, mask, true))
            return "nothing";
        return hit.GetGameObject()->GetName();
    }

    HeadlessRunner runner;
    Transform* crate = nullptr;
    Transform* runnerBox = nullptr;
    Transform* walker = nullptr;
    Transform* sensor = nullptr;

private:
    static Transform& Made(GameObject& object, int layer)
    {
        object.SetLayer(layer);
        return object.GetTransform();
    }
};

struct QuerySyncCase
{
    const char* name;
    // Moves things, with queries over other layers in between.
    void (*moves)(PhysicsQuerySyncTest& test);
    float x;
    std::uint32_t mask;
    const char* expected;
};

const QuerySyncCase QuerySyncCases[] = {
    {"AStaticColliderPassedByARayOverOtherLayers",
     [](PhysicsQuerySyncTest& t) {
         t.crate->SetPosition({40, 0.5f, 0});
         (void)t.HitAt(40, Bit(Walkers) | Bit(Watchers));
     },
     40, Bit(Props), "Crate"},
    {"TheOldPlaceIsEmptyForTheSameRay",
     [](PhysicsQuerySyncTest& t) {
         t.crate->SetPosition({40, 0.5f, 0});
         (void)t.HitAt(-10, Bit(Walkers));
     },
     -10, Bit(Street) | Bit(Props), "Ground"},
    {"ABodyOnAnotherLayerCarriesAPartOnTheRaysLayer",
     [](PhysicsQuerySyncTest& t) {
         t.walker->SetPosition({50, 1, 0});
         (void)t.HitAt(50, Bit(Sensors));
     },
     50, Bit(Props), "Shield"},
    {"ATriggerPassedByARayOverTheProps",
     [](PhysicsQuerySyncTest& t) {
         t.sensor->SetPosition({60, 0.5f, 0});
         (void)t.HitAt(60, Bit(Props));
     },
     60, Bit(Sensors), "Sensor"},
    {"AMoveListedAfterOneThatLeftTheListUnseen",
     // The runner's move is looked at first; it leaves the list when its collider goes, and the
     // crate's move, listed after it, takes its place there.
     [](PhysicsQuerySyncTest& t) {
         t.runnerBox->SetPosition({-35, 0.5f, 0});
         (void)t.HitAt(-35, Bit(Sensors));
         t.crate->SetPosition({80, 0.5f, 0});
         t.runnerBox->GetGameObject().GetComponent<Collider>()->SetEnabled(false);
         (void)t.HitAt(-35, Bit(Sensors));
     },
     80, Bit(Props), "Crate"},
    {"MovesOnTwoLayersAndARayOverOne",
     [](PhysicsQuerySyncTest& t) {
         t.runnerBox->SetPosition({90, 0.5f, 0});
         t.crate->SetPosition({90, 0.5f, 0});
         (void)t.HitAt(90, Bit(Walkers));
         t.runnerBox->SetPosition({95, 0.5f, 0});
     },
     90, Bit(Props), "Crate"},
};

class PhysicsQuerySync : public PhysicsQuerySyncTest, public testing::WithParamInterface<QuerySyncCase>
{
};

TEST_P(PhysicsQuerySync, FindsEachColliderWhereItsTransformIs)
{
    GetParam().moves(*this);
    EXPECT_EQ(HitAt(GetParam().x, GetParam().mask), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Moves, PhysicsQuerySync, testing::ValuesIn(QuerySyncCases),
                         [](const testing::TestParamInfo<QuerySyncCase>& info) { return info.param.name; });

TEST_F(PhysicsQuerySyncTest, AStepMeetsWhatRaysOverOtherLayersLeftWaiting)
{
    // A ball dropped onto the crate's new place lands on it, not on the street beneath.
    GameObject& ball = MakeBall(runner, "Ball", {40, 3, 0}, 0.5f);
    ball.AddComponent<Rigidbody>();
    runner.StepPhysics(1);
    crate->SetPosition({40, 0.5f, 0});
    (void)HitAt(40, Bit(Walkers));
    runner.StepPhysics(100);
    EXPECT_NEAR(ball.GetTransform().GetPosition().y, 1.5f, 0.05f);
}

} // namespace
