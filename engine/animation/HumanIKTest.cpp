/*
 * Checks HumanIK on a hand-built arm and on a head and chest, then through an Animator running a
 * whole figure. The fixture owns a headless scene holding the arm, and parameterized suites run
 * tables of goals and look weights against it. The last test steps the runner so that a component
 * sets its goals during the IK pass, which also covers how the pose is renewed between steps.
 */
#include "engine/animation/HumanIK.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerReader.h"
#include "engine/animation/StandInFigure.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace
{
// Compares by distance, so the default tolerance is one millimetre in any direction, and prints
// the actual point on failure.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f)
{
    EXPECT_LT(Vector3::Distance(actual, expected), tolerance)
        << "at (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

// An arm hanging from a shoulder 1.5 m up: 0.3 m to the elbow, 0.26 m to the hand.
class HumanIKTest : public testing::Test
{
protected:
    void SetUp() override
    {
        shoulder.SetPosition({0.0f, 1.5f, 0.0f});
        // Parented with false and then placed locally, so the offsets are measured from the parent
        // joint: the hand ends at 1.5 - 0.3 - 0.26 = 0.94.
        elbow.SetParent(&shoulder, false);
        elbow.SetLocalPosition({0.0f, -0.3f, 0.0f});
        hand.SetParent(&elbow, false);
        hand.SetLocalPosition({0.0f, -0.26f, 0.0f});
    }

    Transform& Make(const char* name) { return runner.GetScene().CreateGameObject(name).GetTransform(); }
    // Rotating joints cannot change these distances; a solve that moved a joint directly would
    // show up here even with the hand on its goal.
    void ExpectLengthsKept()
    {
        EXPECT_NEAR(Vector3::Distance(shoulder.GetPosition(), elbow.GetPosition()), 0.3f, 1e-4f);
        EXPECT_NEAR(Vector3::Distance(elbow.GetPosition(), hand.GetPosition()), 0.26f, 1e-4f);
    }

    // Must stay above the transforms: members are initialized in declaration order, and Make uses
    // the runner's scene. The references point to objects in that scene.
    HeadlessRunner runner;
    Transform& shoulder = Make("Shoulder");
    Transform& elbow = Make("Elbow");
    Transform& hand = Make("Hand");
};

// One goal and the expected result. At half weight the hand goes from y 0.94 toward 1.3 and stops
// at 1.12; a goal 2 m to the side leaves it 0.3 + 0.26 = 0.56 m from the shoulder.
struct ReachCase
{
    const char* name;
    Vector3 goal;
    float weight;
    Vector3 hand; // where the hand ends
};

// The hand rests at (0, 0.94, 0). Rows catch a solve that ignores the weight, lets the arm stretch
// past its length, or fails to clamp a weight above one.
const ReachCase ReachCases[] = {
    {"ReachableGoal", {0.3f, 1.3f, 0.2f}, 1.0f, {0.3f, 1.3f, 0.2f}},
    {"HalfWeightGoesHalfWay", {0.3f, 1.3f, 0.2f}, 0.5f, {0.15f, 1.12f, 0.1f}},
    {"ZeroWeightLeavesThePose", {0.3f, 1.3f, 0.2f}, 0.0f, {0.0f, 0.94f, 0.0f}},
    {"OutOfReachStretchesStraight", {2.0f, 1.5f, 0.0f}, 1.0f, {0.56f, 1.5f, 0.0f}},
    {"WeightAboveOneIsOne", {0.3f, 1.3f, 0.2f}, 3.0f, {0.3f, 1.3f, 0.2f}},
};

class HumanIKReach : public HumanIKTest, public testing::WithParamInterface<ReachCase>
{
};

TEST_P(HumanIKReach, EndsAtTheWeightedGoalWithinTheArmsLength)
{
    // The hint has weight 0, so its position is ignored. The arm starts straight and the solver
    // picks the side to bend to, which is why only the hand and the lengths are checked.
    HumanIK::Reach({shoulder, elbow, hand}, GetParam().goal, GetParam().weight, {}, 0.0f);

    ExpectNear(hand.GetPosition(), GetParam().hand);
    ExpectLengthsKept();
}

// Names each case after its row; GoogleTest needs these names to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Goals, HumanIKReach, testing::ValuesIn(ReachCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HumanIKTest, ElbowBendsTowardItsHint)
{
    Vector3 goal(0.0f, 1.1f, 0.0f); // straight below, closer than the arm is long: it must bend
    for (float side : {1.0f, -1.0f})
    {
        SetUp(); // back to the hanging arm
        // The hint lies level with the middle of the arm's line, off to one side along z, so full
        // hint weight puts the bend purely in z.
        HumanIK::Reach({shoulder, elbow, hand}, goal, 1.0f, {0.0f, 1.3f, side}, 1.0f);

        ExpectNear(hand.GetPosition(), goal);
        // Multiplying by side lets one check serve both directions. With a reach of 0.4 the cosine
        // at the shoulder is 0.76, so the elbow stands about 0.3 * 0.65 = 0.195 m off the line,
        // well past 0.1.
        EXPECT_GT(elbow.GetPosition().z * side, 0.1f) << "hint on side " << side;
        EXPECT_NEAR(elbow.GetPosition().x, 0.0f, 1e-4f) << "in the plane of the hint";
        ExpectLengthsKept();
    }
}

TEST_F(HumanIKTest, HandTurnsToItsRotationByWeight)
{
    Quaternion goal = Quaternion::Euler(0.0f, 90.0f, 0.0f);

    // Half of a 90° turn leaves 45°. The second call starts from that result and, at full weight,
    // covers what remains.
    HumanIK::Turn(hand, goal, 0.5f);
    EXPECT_NEAR(Quaternion::Angle(hand.GetRotation(), goal), 45.0f, 0.01f);
    HumanIK::Turn(hand, goal, 1.0f);
    EXPECT_NEAR(Quaternion::Angle(hand.GetRotation(), goal), 0.0f, 0.01f);
}

// One set of weights and the angles expected after it. A target straight to the side is 90° away,
// so a head weight or an overall weight of 0.5 leaves 45°. The target at (5, 0, -5) is 135° away,
// and a clamp of 0.5 stops the head after 90°, again leaving 45°.
struct LookCase
{
    const char* name;
    std::array<float, 5> weights; // overall, body, head, eyes, clamp
    Vector3 target;               // from the head, which faces +z
    float headAngleLeft;          // degrees between the head's facing and the target afterwards
    float chestTurn;              // degrees the chest turned
};

const LookCase LookCases[] = {
    {"HeadTurnsFully", {1.0f, 0.0f, 1.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f}, 0.0f, 0.0f},
    {"HeadWeightHalf", {1.0f, 0.0f, 0.5f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f}, 45.0f, 0.0f},
    {"OverallWeightScalesAll", {0.5f, 0.0f, 1.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f}, 45.0f, 0.0f},
    {"ClampHalfStopsAtNinety", {1.0f, 0.0f, 1.0f, 0.0f, 0.5f}, {5.0f, 0.0f, -5.0f}, 45.0f, 0.0f},
    {"ClampFullHoldsStill", {1.0f, 0.0f, 1.0f, 0.0f, 1.0f}, {5.0f, 0.0f, 0.0f}, 90.0f, 0.0f},
    // The chest aims from 0.2 m below the head, so the head it carries ends atan(0.2 / 5) off.
    {"BodyTurnsTheChestAndHeadWithIt", {1.0f, 1.0f, 0.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f}, 2.29f, 90.0f},
};

class HumanIKLook : public HumanIKTest, public testing::WithParamInterface<LookCase>
{
};

TEST_P(HumanIKLook, TurnsTheHeadAndChestByTheirWeights)
{
    Transform& chest = Make("Chest");
    Transform& head = Make("Head");
    chest.SetPosition({0.0f, 1.5f, 0.0f});
    // The head hangs from the chest, so a chest turn carries it; the last row relies on this with
    // a head weight of 0.
    head.SetParent(&chest, false);
    head.SetLocalPosition({0.0f, 0.2f, 0.0f});
    // Fixed in world space before the turn, so the angle measured afterwards is against the same
    // point.
    Vector3 target = head.GetPosition() + GetParam().target;

    HumanIK::LookAt(&head, &chest, target, GetParam().weights);

    Vector3 facing = head.GetRotation() * Vector3::Forward;
    EXPECT_NEAR(Vector3::Angle(facing, target - head.GetPosition()), GetParam().headAngleLeft, 0.05f);
    // The chest starts out facing +z, so its angle to world forward is the amount it turned.
    EXPECT_NEAR(Vector3::Angle(chest.GetRotation() * Vector3::Forward, Vector3::Forward),
                GetParam().chestTurn, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Weights, HumanIKLook, testing::ValuesIn(LookCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Reaches with the right hand in each IK pass while `weight` says so.
class Reacher : public Component
{
public:
    // Must be set before the first step, because OnAnimatorIK uses it without a null check.
    Animator* animator = nullptr;
    Vector3 goal;
    float weight = 1.0f;

protected:
    void OnAnimatorIK(int) override
    {
        animator->SetIKPosition(AvatarIKGoal::RightHand, goal);
        animator->SetIKPositionWeight(AvatarIKGoal::RightHand, weight);
    }
};

TEST(AnimatorIK, GoalsSetInTheIKPassBendTheFigureAndTheNextPoseStartsAfresh)
{
    HeadlessRunner runner;
    runner.SetFixedDeltaTime(1.0f);
    GameObject& figure = runner.GetScene().CreateGameObject("Figure");
    auto avatar =
        Avatar::Read(R"({ "bones": [ { "path": "rig" }, { "path": "rig/hips", "position": [0, 1, 0] },
        { "path": "rig/hips/arm", "position": [0.2, 0.5, 0] }, { "path": "rig/hips/arm/forearm", "position": [0, -0.3, 0] },
        { "path": "rig/hips/arm/forearm/hand", "position": [0, -0.26, 0] } ],
      "humanoid": { "Hips": "rig/hips", "RightUpperArm": "rig/hips/arm", "RightLowerArm": "rig/hips/arm/forearm",
                    "RightHand": "rig/hips/arm/forearm/hand" } })",
                     "Arm");
    // The figure is built before the Animator is added, so Build finds no animator to pass the
    // avatar to, and the test sets it below. The bones must also exist before Find looks up the
    // hand.
    figure.AddComponent<StandInFigure>().Build(avatar);
    Animator& animator = figure.AddComponent<Animator>();
    animator.SetAvatar(avatar);
    animator.SetController(
        AnimatorControllerReader::Read(R"({ "layers": [ { "states": [ { "name": "Idle" } ] } ] })", "Idle"));
    Reacher& reacher = figure.AddComponent<Reacher>();
    reacher.animator = &animator;
    // About 0.47 m from the upper arm at (0.2, 1.5, 0), inside the arm's 0.56 m, so the hand can
    // land on it exactly.
    reacher.goal = {0.5f, 1.3f, 0.3f};
    Transform& hand = *figure.GetTransform().Find("rig/hips/arm/forearm/hand");

    runner.Step(1, 0.1f);
    ExpectNear(hand.GetPosition(), reacher.goal);

    reacher.weight = 0.0f;
    runner.Step(1, 0.1f);
    // The rest position: 1 + 0.5 - 0.3 - 0.26 = 0.94. If the bent pose carried over from the first
    // step, a weight of 0 would leave the hand at the old goal instead.
    ExpectNear(hand.GetPosition(), {0.2f, 0.94f, 0.0f});
}
} // namespace
