#include "engine/physics/PhysicsTestKit.h"

#include "engine/math/Quaternion.h"
#include "engine/physics/CapsuleCollider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{

// A trigger at the origin and a kinematic body placed by the case at a surface gap: 1 cm into the
// trigger it is in touch, 4 cm away (past the contact distance) it is not. Each case comes in, then
// goes back out: one enter, and an exit on the very step it stands clear. A box's edges and corners
// are rounded by its 4 cm margin, as the solver has always met them.
struct GapCase
{
    const char* name;
    std::function<void(GameObject&)> trigger;
    std::function<void(GameObject&)> other;
    std::function<Vector3(float gap)> at; // the body's position for a surface gap
    Quaternion rotation = Quaternion::Identity;
};

void Sphere(GameObject& object, float radius)
{
    object.AddComponent<SphereCollider>().SetRadius(radius);
}

void Box(GameObject& object, const Vector3& size)
{
    object.AddComponent<BoxCollider>().SetSize(size);
}

// 1.8 m tall, 0.3 m round, along the axis given: a standing figure's capsule by default.
void Capsule(GameObject& object, int direction = 1)
{
    CapsuleCollider& capsule = object.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.3f);
    capsule.SetHeight(1.8f);
    capsule.SetDirection(direction);
}

const float Margin = 0.04f;
const float Inner = 0.5f - Margin; // a 1 m box's core
const Vector3 Diagonal = Vector3(1, -1, 0).Normalized();
const Vector3 Corner = Vector3(1, 1, 1).Normalized();
const float Root2 = std::sqrt(2.0f);

const GapCase GapCases[] = {
    // A 1 m sight sphere; the capsule's core runs 0.6 m either side of its centre.
    {"SphereAgainstTheCapsuleSide", [](GameObject& o) { Sphere(o, 1.0f); }, [](GameObject& o) { Capsule(o); },
     [](float gap) { return Vector3(1.3f + gap, 0, 0); }},
    {"SphereAgainstTheCapsuleTop", [](GameObject& o) { Sphere(o, 1.0f); }, [](GameObject& o) { Capsule(o); },
     [](float gap) { return Vector3(0, -1.9f - gap, 0); }},
    {"SphereAgainstTheCapsuleEdge", [](GameObject& o) { Sphere(o, 1.0f); }, [](GameObject& o) { Capsule(o); },
     [](float gap) { return Diagonal * (1.3f + gap) - Vector3(0, 0.6f, 0); }},
    {"SphereAgainstASphere", [](GameObject& o) { Sphere(o, 1.0f); }, [](GameObject& o) { Sphere(o, 0.5f); },
     [](float gap) { return Corner * (1.5f + gap); }},
    {"LyingCapsuleTriggerAgainstASphereAtItsEnd", [](GameObject& o) { Capsule(o, 2); },
     [](GameObject& o) { Sphere(o, 0.5f); }, [](float gap) { return Vector3(0, 0, 1.4f + gap); }},
    // A 1 m box sensor.
    {"BoxAgainstTheCapsuleSide",
     [](GameObject& o) {
         Box(o, {1, 1, 1});
     },
     [](GameObject& o) { Capsule(o); }, [](float gap) { return Vector3(0.8f + gap, 0, 0); }},
    {"BoxEdgeAgainstTheCapsuleTop",
     [](GameObject& o) {
         Box(o, {1, 1, 1});
     },
     [](GameObject& o) { Capsule(o); },
     [](float gap) {
         return Vector3(Inner, -Inner, 0) + Diagonal * (Margin + 0.3f + gap) - Vector3(0, 0.6f, 0);
     }},
    {"BoxAgainstACapsuleLyingAcrossItsCorner",
     [](GameObject& o) {
         Box(o, {1, 1, 1});
     },
     [](GameObject& o) { Capsule(o, 0); },
     [](float gap) {
         return Vector3(0, Inner, Inner) + Vector3(0, 1, 1).Normalized() * (Margin + 0.3f + gap);
     }},
    {"TurnedBoxAgainstTheCapsuleSide",
     [](GameObject& o) {
         Box(o, {1, 1, 1});
     },
     [](GameObject& o) { Capsule(o); },
     [](float gap) { return Vector3(Inner * Root2 + Margin + 0.3f + gap, 0, 0); },
     Quaternion::Euler(0, 45, 0)},
    {"BoxCornerAgainstASphere",
     [](GameObject& o) {
         Box(o, {1, 1, 1});
     },
     [](GameObject& o) { Sphere(o, 0.5f); },
     [](float gap) { return Vector3(Inner, Inner, Inner) + Corner * (Margin + 0.5f + gap); }},
    {"CapsuleTriggerAgainstABoxBody", [](GameObject& o) { Capsule(o); },
     [](GameObject& o) {
         Box(o, {1, 1, 1});
     },
     [](float gap) { return Vector3(0.8f + gap, 0, 0); }},
};

class TriggerGap : public testing::TestWithParam<GapCase>
{
};

TEST_P(TriggerGap, TouchesWithinTheContactDistanceAndLeavesOnTheStepItIsClear)
{
    const GapCase& c = GetParam();
    HeadlessRunner runner;
    GameObject& trigger = runner.GetScene().CreateGameObject("Trigger");
    trigger.GetTransform().SetRotation(c.rotation);
    c.trigger(trigger);
    trigger.GetComponent<Collider>()->SetTrigger(true);
    std::shared_ptr<std::vector<std::string>> log = trigger.AddComponent<ContactRecorder>().log;
    GameObject& other = runner.GetScene().CreateGameObject("Other");
    other.GetTransform().SetPosition(c.at(0.04f));
    c.other(other);
    other.AddComponent<Rigidbody>().SetKinematic(true);

    runner.StepPhysics(2);
    EXPECT_TRUE(log->empty()) << "4 cm apart";
    other.GetTransform().SetPosition(c.at(-0.01f));
    runner.StepPhysics();
    EXPECT_EQ(*log, std::vector<std::string>{"Trigger TriggerEnter Other"}) << "1 cm in";
    other.GetTransform().SetPosition(c.at(0.04f));
    runner.StepPhysics();

    const std::vector<std::string> expected = {"Trigger TriggerEnter Other", "Trigger TriggerExit Other"};
    EXPECT_EQ(*log, expected);
}

INSTANTIATE_TEST_SUITE_P(Shapes, TriggerGap, testing::ValuesIn(GapCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Within the contact distance but not yet meeting: a capsule is in touch, as Bullet's general test
// has it, while two spheres touch only once they meet, as its test of two spheres has it.
TEST(TriggerContactDistanceTest, ACapsuleTouchesWithinItTwoSpheresOnlyOnceTheyMeet)
{
    HeadlessRunner runner;
    GameObject& sight = MakeBall(runner, "Sight", {0, 0, 0}, 1.0f);
    sight.GetComponent<Collider>()->SetTrigger(true);
    std::shared_ptr<std::vector<std::string>> log = sight.AddComponent<ContactRecorder>().log;
    GameObject& figure = runner.GetScene().CreateGameObject("Figure");
    figure.GetTransform().SetPosition({1.3f + 0.005f, 0, 0});
    Capsule(figure);
    figure.AddComponent<Rigidbody>().SetKinematic(true);
    GameObject& ball = MakeBall(runner, "Ball", {-1.5f - 0.005f, 0, 0}, 0.5f);
    ball.AddComponent<Rigidbody>().SetKinematic(true);

    runner.StepPhysics();
    EXPECT_EQ(*log, std::vector<std::string>{"Sight TriggerEnter Figure"});
    ball.GetTransform().SetPosition({-1.5f + 0.001f, 0, 0});
    runner.StepPhysics();
    EXPECT_EQ(CountOf(*log, "Sight TriggerEnter Ball"), 1);
}

// A sight sphere passing a body of two parts hears the part it reaches, by that part's name.
TEST(TriggerCompoundTest, ASphereHearsThePartOfABodyItReaches)
{
    HeadlessRunner runner;
    GameObject& sight = MakeBall(runner, "Sight", {0, 0, 0}, 1.0f);
    sight.GetComponent<Collider>()->SetTrigger(true);
    std::shared_ptr<std::vector<std::string>> log = sight.AddComponent<ContactRecorder>().log;
    GameObject& body = runner.GetScene().CreateGameObject("Body");
    body.GetTransform().SetPosition({5, 0, 0});
    Box(body, {1, 1, 1});
    GameObject& arm = runner.GetScene().CreateGameObject("Arm");
    arm.GetTransform().SetParent(&body.GetTransform(), false);
    arm.GetTransform().SetLocalPosition({-2, 0, 0});
    Capsule(arm, 0);
    body.AddComponent<Rigidbody>().SetKinematic(true);

    runner.StepPhysics(2);
    ASSERT_TRUE(log->empty());
    body.GetTransform().SetPosition({1.0f + 0.9f + 2.0f - 0.01f, 0, 0}); // the arm's end 1 cm in
    runner.StepPhysics();

    EXPECT_EQ(*log, std::vector<std::string>{"Sight TriggerEnter Arm"});
}

} // namespace
