// The world mirrors only the transforms that moved: what reaches its list, what a hook's move
// does to the next step and query, and what a destroyed transform leaves behind.

#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTestKit.h"
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// A ground, a static crate standing on a stand, a body lying on the ground under a carrier with a
// lamp (no collider) of its own, and panels of plain transforms like a HUD's, away from it all.
class PhysicsPoseSyncTest : public testing::Test
{
public:
    void SetUp() override
    {
        MakeBox(runner, "Ground", {0, -0.5f, 0}, {100, 1, 100});
        stand = &runner.GetScene().CreateGameObject("Stand").GetTransform();
        stand->SetPosition({-10, 0, 0});
        crate = &MakeBox(runner, "Crate", {-10, 1, 0}, {1, 1, 1}).GetTransform();
        crate->SetParent(stand);
        carrier = &runner.GetScene().CreateGameObject("Carrier").GetTransform();
        body = &MakeBox(runner, "Body", {0, 0.5f, 0}, {1, 1, 1}).GetTransform();
        body->SetParent(carrier);
        body->GetGameObject().AddComponent<Rigidbody>();
        lamp = &runner.GetScene().CreateGameObject("Lamp").GetTransform();
        lamp->SetParent(body, false);
        GameObject& canvas = runner.GetScene().CreateGameObject("Canvas");
        for (int i = 0; i < 40; ++i)
        {
            Transform& element = runner.GetScene().CreateGameObject("Element").GetTransform();
            element.SetParent(i % 4 == 0 ? &canvas.GetTransform() : hud.back(), false);
            hud.push_back(&element);
        }
        runner.StepPhysics(5); // the body settles on the ground
        (void)Physics::Raycast({0, 10, 0}, Vector3::Down);
    }

    PhysicsWorld& World() { return PhysicsWorld::Current(); }

    // The object a ray straight down at x = x meets first.
    std::string HitAt(float x)
    {
        RaycastHit hit;
        if (!Physics::Raycast({x, 10, 0}, Vector3::Down, hit))
            return "nothing";
        return hit.GetGameObject()->GetName();
    }

    HeadlessRunner runner;
    Transform* stand = nullptr;
    Transform* crate = nullptr;
    Transform* carrier = nullptr;
    Transform* body = nullptr;
    Transform* lamp = nullptr;
    std::vector<Transform*> hud;
};

struct ListedCase
{
    const char* name;
    void (*move)(PhysicsPoseSyncTest& test);
    std::vector<std::string> listed;
};

// What each move puts before the world's next sync: only transforms with a collider or a body.
const ListedCase ListedCases[] = {
    {"AHudAnimatesEveryElement",
     [](PhysicsPoseSyncTest& t) {
         for (Transform* element : t.hud)
             element->Translate({1, 0, 0});
     },
     {}},
    {"ALampOnTheBodyTurns",
     [](PhysicsPoseSyncTest& t) {
         t.lamp->Rotate({0, 45, 0});
     },
     {}},
    {"TheCratesStandMoves",
     [](PhysicsPoseSyncTest& t) {
         t.stand->Translate({0, 0, 2});
     },
     {"Crate"}},
    {"TheCarrierMoves",
     [](PhysicsPoseSyncTest& t) {
         t.carrier->Translate({0, 0, 2});
     },
     {"Body"}},
    {"AHudElementTakesTheCrate",
     [](PhysicsPoseSyncTest& t) {
         t.crate->SetParent(t.hud[5]);
         t.hud[4]->Translate({0, 0, 1}); // the crate's new parent's parent
     },
     {"Crate"}},
};

class PhysicsPoseSyncListed : public PhysicsPoseSyncTest, public testing::WithParamInterface<ListedCase>
{
};

TEST_P(PhysicsPoseSyncListed, ListsOnlyWhatTheWorldMirrors)
{
    ASSERT_TRUE(World().GetMoved().IsEmpty());

    GetParam().move(*this);

    std::vector<std::string> listed;
    for (const Transform* transform : World().GetMoved().Get())
        listed.push_back(transform->GetName());
    EXPECT_EQ(listed, GetParam().listed);
    (void)Physics::Raycast({0, 10, 0}, Vector3::Down);
    EXPECT_TRUE(World().GetMoved().IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Moves, PhysicsPoseSyncListed, testing::ValuesIn(ListedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsPoseSyncTest, AStepLeavesNothingListedOfWhatItWroteBack)
{
    body->GetGameObject().GetComponent<Rigidbody>()->AddForce({0, 0, 50});

    runner.StepPhysics();

    EXPECT_TRUE(World().GetMoved().IsEmpty());
}

// Only a change of parents puts a collider under another body, so that is when the world looks
// above a moved collider again. A trigger with no body meets no static collider; hung under a
// carrier's body, it rides that body and meets the ground it stands in.
TEST_F(PhysicsPoseSyncTest, ATriggerHungUnderABodyRidesItFromTheNextStep)
{
    GameObject& sensor = MakeBox(runner, "Sensor", {30, 0, 0}, {1, 1, 1});
    sensor.GetComponent<Collider>()->SetTrigger(true);
    ContactRecorder& recorder = sensor.AddComponent<ContactRecorder>();
    GameObject& rig = runner.GetScene().CreateGameObject("Rig");
    rig.GetTransform().SetPosition({30, 0, 0});
    rig.AddComponent<Rigidbody>().SetKinematic(true);
    runner.StepPhysics(3);
    ASSERT_TRUE(recorder.log->empty());

    sensor.GetTransform().SetParent(&rig.GetTransform());
    runner.StepPhysics(2);

    ASSERT_FALSE(recorder.log->empty());
    EXPECT_EQ(recorder.log->front(), "Sensor TriggerEnter Ground");
}

enum class Hook
{
    FixedUpdate,
    Update,
    CollisionStay,
};

// Moves one transform 20 m along x, once, from the hook it is told.
class HookMover : public Component
{
public:
    Hook hook = Hook::Update;
    Transform* target = nullptr;
    bool done = false;

protected:
    void OnFixedUpdate() override { MoveIn(Hook::FixedUpdate); }
    void OnUpdate() override { MoveIn(Hook::Update); }
    void OnCollisionStay(const Collision&) override { MoveIn(Hook::CollisionStay); }

private:
    void MoveIn(Hook now)
    {
        if (now != hook || done)
            return;
        target->Translate({20, 0, 0}, Space::World);
        done = true;
    }
};

struct HookCase
{
    const char* name;
    Hook hook;
    bool moveTheCarrier; // else the body's own transform
};

const HookCase HookCases[] = {
    {"CarrierInFixedUpdate", Hook::FixedUpdate, true},
    {"BodyInFixedUpdate", Hook::FixedUpdate, false},
    {"CarrierInUpdate", Hook::Update, true},
    {"BodyInUpdate", Hook::Update, false},
    {"CarrierInCollisionStay", Hook::CollisionStay, true},
    {"BodyInCollisionStay", Hook::CollisionStay, false},
};

class PhysicsPoseSyncHook : public PhysicsPoseSyncTest, public testing::WithParamInterface<HookCase>
{
};

// A move made inside a hook, before the step, between steps or after the write-back, reaches the
// world: the body is found where it was taken and no longer where it lay.
TEST_P(PhysicsPoseSyncHook, ABodyMovedInsideAHookIsSynced)
{
    HookMover& mover = body->GetGameObject().AddComponent<HookMover>();
    mover.hook = GetParam().hook;
    mover.target = GetParam().moveTheCarrier ? carrier : body;

    for (int frame = 0; frame < 10 && !mover.done; ++frame)
        runner.Step(0.02f);
    ASSERT_TRUE(mover.done);

    EXPECT_EQ(HitAt(20), "Body");
    EXPECT_EQ(HitAt(0), "Ground");
    runner.Step(0.02f);
    EXPECT_NEAR(body->GetPosition().x, 20.0f, 0.05f); // the solver carries on from there
    EXPECT_EQ(HitAt(20), "Body");
}

INSTANTIATE_TEST_SUITE_P(Hooks, PhysicsPoseSyncHook, testing::ValuesIn(HookCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct DestroyCase
{
    const char* name;
    void (*destroy)(PhysicsPoseSyncTest& test);
};

// Each row takes away a crate that the stand's move listed, before any sync looked at it.
const DestroyCase DestroyCases[] = {
    {"TheCratesObject", [](PhysicsPoseSyncTest& t) { Object::Destroy(t.crate->GetGameObject()); }},
    {"TheCratesObjectAtOnce",
     [](PhysicsPoseSyncTest& t) { Object::DestroyImmediate(t.crate->GetGameObject()); }},
    {"TheStandWithTheCrate", [](PhysicsPoseSyncTest& t) { Object::Destroy(t.stand->GetGameObject()); }},
    {"TheCratesColliderAlone",
     [](PhysicsPoseSyncTest& t) {
         Object::DestroyImmediate(*t.crate->GetGameObject().GetComponent<Collider>());
     }},
};

class PhysicsPoseSyncDestroy : public PhysicsPoseSyncTest, public testing::WithParamInterface<DestroyCase>
{
};

TEST_P(PhysicsPoseSyncDestroy, LeavesNothingListedToRead)
{
    stand->Translate({0, 0, 3});
    carrier->Translate({0, 0, 3});
    ASSERT_TRUE(World().GetMoved().Contains(*crate));

    GetParam().destroy(*this);
    runner.Step(0.02f);

    for (const Transform* transform : World().GetMoved().Get())
        EXPECT_EQ(transform->GetName(), "Body");
    EXPECT_EQ(HitAt(-10), "Ground");
    EXPECT_TRUE(World().GetMoved().IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Destroyed, PhysicsPoseSyncDestroy, testing::ValuesIn(DestroyCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
