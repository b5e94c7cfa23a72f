/*
 * Checks that a figure built from an avatar takes the poses its animator's states ask for, by
 * reading positions and angles back from the bone transforms. The fixture puts a small body and an
 * animator on one object, with a controller driven by the int "Pose"; tests set that parameter,
 * step the headless runner and compare bones. A parametrised suite gives each state a row, and the
 * other tests cover fades, late writes, rebinding, late or absent skeletons and bones that game
 * code places. Expected numbers combine the rest pose below with the offsets from StandInPoser.
 */
#include "engine/animation/StandInFigure.h"

#include "engine/animation/AnimationAssets.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerReader.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
// Hips, two legs and two arms: enough body for every stand-in pose.
std::shared_ptr<const Avatar> SmallBody()
{
    // The arms have no size on purpose, so a test can show that such a bone gets no block. A thigh
    // box 0.4 high centred at -0.2 reaches from the joint down to 0.4 below it.
    return Avatar::Read(R"({ "bones": [
        { "path": "metarig" },
        { "path": "metarig/hips", "position": [0, 0.95, 0], "size": [0.3, 0.2, 0.2] },
        { "path": "metarig/hips/thigh.L", "position": [-0.1, 0, 0], "size": [0.12, 0.4, 0.12], "center": [0, -0.2, 0] },
        { "path": "metarig/hips/thigh.R", "position": [0.1, 0, 0], "size": [0.12, 0.4, 0.12], "center": [0, -0.2, 0] },
        { "path": "metarig/hips/arm.L", "position": [-0.25, 0.5, 0] },
        { "path": "metarig/hips/arm.R", "position": [0.25, 0.5, 0] } ],
      "humanoid": { "Hips": "metarig/hips", "LeftUpperLeg": "metarig/hips/thigh.L",
                    "RightUpperLeg": "metarig/hips/thigh.R", "LeftUpperArm": "metarig/hips/arm.L",
                    "RightUpperArm": "metarig/hips/arm.R" } })",
                        "SmallBody");
}

// The pose follows the int "Pose": 0 stand, 1 walk, 2 crouch, 3 fall; 4 a clip that lifts the left leg.
std::shared_ptr<AnimatorController> Poses()
{
    // Both keys carry the slope of the line between them, -90 degrees a second, so the curve is
    // straight and 0.25 s gives exactly -22.5.
    auto lift = AnimationClip::Read(R"({ "length": 1, "curves": [ { "path": "metarig/hips/thigh.L",
        "property": "rotation.x", "keys": [ [0, 0, -90, -90], [1, -90, -90, -90] ] } ] })",
                                    "Lift");
    // One condition that holds while "Pose" equals the value; since the values differ, at most one
    // of the transitions below applies at a time.
    auto pose = [](int value) {
        return R"({ "parameter": "Pose", "mode": "Equals", "threshold": )" + std::to_string(value) + " }";
    };
    // Only the transition to Crouch has a duration, so the crouch tests need enough frames to get
    // through its 0.2 s fade. Walk's root velocity of 1.4 is the pace that sets its swing.
    std::string document = R"({ "parameters": [ { "name": "Pose", "type": "Int" } ], "layers": [ {
        "anyState": [ { "to": "Stand", "conditions": [ )" +
                           pose(0) + R"( ] }, { "to": "Walk", "conditions": [ )" + pose(1) +
                           R"( ] }, { "to": "Crouch", "duration": 0.2, "conditions": [ )" + pose(2) +
                           R"( ] }, { "to": "Fall", "conditions": [ )" + pose(3) +
                           R"( ] }, { "to": "Lift", "conditions": [ )" + pose(4) + R"( ] } ],
        "states": [ { "name": "Stand" }, { "name": "Walk", "pose": "Walk", "rootVelocity": [0, 0, 1.4] },
                    { "name": "Crouch", "pose": "Crouch" }, { "name": "Fall", "pose": "Fall" },
                    { "name": "Lift", "clip": "Lift" } ] } ] })";
    // The clip lookup ignores the name it is given; this works because Lift is the only state with
    // a clip.
    return AnimatorControllerReader::Read(document, "Poses", [lift](const std::string&) { return lift; });
}

// Bone and Angle are public and const because the checks in PoseCases are lambdas outside the
// class that receive a const fixture.
class StandInFigureTest : public testing::Test
{
public:
    // The path must exist, as the result of Find is dereferenced unchecked; tests that expect a
    // missing object call Find themselves.
    const Transform& Bone(const char* path) const { return *walker.GetTransform().Find(path); }
    // Signed degrees of a bone's local angle about one axis, read back from [0, 360).
    float Angle(const char* path, float Vector3::*axis) const
    {
        // A thigh lifted by 22.5 degrees may read back as 337.5; the shortest turn from 0 makes
        // that -22.5, so the checks can compare signs.
        return Mathf::DeltaAngle(0.0f, Bone(path).GetLocalEulerAngles().*axis);
    }

protected:
    void SetUp() override
    {
        // Build hands the avatar to the animator, which the member initialisers have already
        // added, so the fixture needs no SetAvatar call.
        figure.Build(SmallBody());
        animator.SetController(Poses());
        runner.SetFixedDeltaTime(1.0f); // no physics steps in these frames
    }

    // Members are initialised in declaration order: the runner must come first because the
    // references after it point into its scene.
    HeadlessRunner runner;
    GameObject& walker = runner.GetScene().CreateGameObject("Walker");
    StandInFigure& figure = walker.AddComponent<StandInFigure>();
    Animator& animator = walker.AddComponent<Animator>();
};

TEST_F(StandInFigureTest, BuildsBonesWithBlocksAtRest)
{
    EXPECT_EQ(Bone("metarig/hips").GetLocalPosition(), Vector3(0.0f, 0.95f, 0.0f));
    const Transform* block = walker.GetTransform().Find("metarig/hips/thigh.L/Block");
    ASSERT_NE(block, nullptr);
    EXPECT_NE(block->GetGameObject().GetComponent<MeshRenderer>(), nullptr);
    EXPECT_EQ(block->GetLocalScale(), Vector3(0.12f, 0.4f, 0.12f));
    EXPECT_EQ(walker.GetTransform().Find("metarig/hips/arm.L/Block"), nullptr)
        << "a bone without a size has none";
    // Compares addresses: the humanoid name must lead to the very transform built at that path,
    // and before any frame has run.
    EXPECT_EQ(animator.GetBoneTransform(HumanBodyBones::RightUpperLeg), &Bone("metarig/hips/thigh.R"));
}

struct PoseCase
{
    // Becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    int pose;
    // The first frame enters the state and the later ones play it: two frames bring Walk to 0.125
    // s, and three bring Crouch to 0.25 s, past its 0.2 s fade.
    int frames; // of 0.125 s
    std::function<void(const StandInFigureTest&)> check;
};

class StandInPoses : public StandInFigureTest, public testing::WithParamInterface<PoseCase>
{
};

// Each row is a state a screenshot must tell from the others.
const PoseCase PoseCases[] = {
    {"StandKeepsTheRest", 0, 2,
     [](const auto& t) {
         EXPECT_EQ(t.Bone("metarig/hips").GetLocalPosition(), Vector3(0.0f, 0.95f, 0.0f));
         EXPECT_NEAR(t.Angle("metarig/hips/thigh.L", &Vector3::x), 0.0f, 1e-3f);
     }},
    {"WalkSwingsTheLegsAgainstEachOther", 1, 2,
     [](const auto& t) {
         float left = t.Angle("metarig/hips/thigh.L", &Vector3::x);
         float right = t.Angle("metarig/hips/thigh.R", &Vector3::x);
         // At pace 1.4 the swing is 25 degrees and the cadence 0.988 strides a second, so at 0.125
         // s the phase is about 0.70 and the left thigh stands near -17.5.
         EXPECT_LT(left, -10.0f);
         EXPECT_NEAR(right, -left, 1e-3f);
         EXPECT_GT(t.Angle("metarig/hips/arm.L", &Vector3::x), 10.0f) << "arms swing against the legs";
     }},
    {"CrouchSinksTheHips", 2, 3,
     [](const auto& t) { EXPECT_NEAR(t.Bone("metarig/hips").GetLocalPosition().y, 0.6f, 1e-4f); }},
    {"FallRaisesTheArms", 3, 1,
     [](const auto& t) {
         // The arms rise to about 150 degrees with opposite signs, hence the absolute value. The
         // flail takes off at most 10, so 120 leaves room at whatever time the pose is sampled.
         EXPECT_GT(std::abs(t.Angle("metarig/hips/arm.L", &Vector3::z)), 120.0f);
         EXPECT_GT(std::abs(t.Angle("metarig/hips/arm.R", &Vector3::z)), 120.0f);
     }},
    {"ClipDrivesItsBone", 4, 3,
     [](const auto& t) {
         // Entered in the first frame, then two frames of 0.125 s along a 90°-a-second lift.
         EXPECT_NEAR(t.Angle("metarig/hips/thigh.L", &Vector3::x), -22.5f, 1e-3f);
         // The clip has no curve for the right thigh, which must stay at rest.
         EXPECT_NEAR(t.Angle("metarig/hips/thigh.R", &Vector3::x), 0.0f, 1e-3f);
     }},
};

TEST_P(StandInPoses, ShowTheState)
{
    animator.SetInteger("Pose", GetParam().pose);

    runner.Step(GetParam().frames, 0.125f);

    GetParam().check(*this);
}

INSTANTIATE_TEST_SUITE_P(States, StandInPoses, testing::ValuesIn(PoseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StandInFigureTest, FadeBlendsThePoses)
{
    // A frame in Stand first gives the fade a pose to start from. Halfway through, half of the
    // 0.35 m drop leaves the hips at 0.775.
    runner.Step(1, 0.1f);
    animator.SetInteger("Pose", 2);
    runner.Step(1, 0.1f); // the 0.2 s fade to the crouch starts
    runner.Step(1, 0.1f); // halfway

    EXPECT_NEAR(Bone("metarig/hips").GetLocalPosition().y, 0.95f - 0.5f * 0.35f, 1e-4f);
}

// Moves the hips after the animator, the way a ragdoll blend or a pose copy does.
class LatePoser : public Component
{
public:
    // Must be set before the first frame, because both callbacks dereference it.
    Transform* hips = nullptr;
    bool write = true;
    // One entry for each frame, so index 1 is what the second frame's update saw.
    std::vector<float> seenInUpdate;

protected:
    void OnUpdate() override { seenInUpdate.push_back(hips->GetLocalPosition().y); }
    void OnLateUpdate() override
    {
        if (write)
            hips->SetLocalPosition({0.0f, 2.0f, 0.0f});
    }
};

TEST_F(StandInFigureTest, LateWritesStayUntilTheNextEvaluation)
{
    LatePoser& poser = walker.AddComponent<LatePoser>();
    poser.hips = walker.GetTransform().Find("metarig/hips");

    runner.Step(1, 0.1f);
    // With the late write off, the hips' height at the end of the second frame is the animator's
    // own.
    poser.write = false;
    runner.Step(1, 0.1f);

    EXPECT_EQ(poser.seenInUpdate[1], 2.0f) << "the next frame's logic sees the late pose";
    EXPECT_EQ(Bone("metarig/hips").GetLocalPosition().y, 0.95f) << "the next evaluation poses it again";
}

TEST_F(StandInFigureTest, RebindFollowsASwappedSkeleton)
{
    // A second skeleton, as a seat's, replaces the figure's own under the animator.
    GameObject& seat = runner.GetScene().CreateGameObject("Seat");
    seat.AddComponent<StandInFigure>().Build(SmallBody());
    // Both references are taken before the swap. Afterwards the same path below the walker leads
    // to the other skeleton.
    Transform& ownSkeleton = *walker.GetTransform().Find("metarig");
    Transform& seatSkeleton = *seat.GetTransform().Find("metarig");
    // The false keeps local values, so each skeleton sits below its new parent just as it sat
    // below the old one.
    ownSkeleton.SetParent(&seat.GetTransform(), false);
    seatSkeleton.SetParent(&walker.GetTransform(), false);
    LogCapture log;

    animator.Rebind();
    animator.SetInteger("Pose", 2);
    runner.Step(3, 0.125f);

    EXPECT_NEAR(seatSkeleton.Find("hips")->GetLocalPosition().y, 0.6f, 1e-4f);
    EXPECT_EQ(ownSkeleton.Find("hips")->GetLocalPosition().y, 0.95f) << "the old skeleton is left alone";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}
// Bones another rig posed (a seat, a bicycle) and handed back: rebound, the figure stands as before.
TEST_F(StandInFigureTest, ARebindOfTheSameBonesKeepsTheirRestPose)
{
    // Lets the animator pose the bones once while they are still at rest, before the lines below
    // disturb them.
    runner.Step(1, 0.125f);
    Transform& hips = *walker.GetTransform().Find("metarig/hips");
    Transform& thigh = *walker.GetTransform().Find("metarig/hips/thigh.L");
    hips.SetLocalPosition({0.0f, 0.5f, 0.3f});
    thigh.SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});

    // If a rebind took the bones' present pose as their rest, the hips would stay at 0.5 m and the
    // thigh at -90 degrees.
    animator.Rebind();
    runner.Step(1, 0.125f);

    EXPECT_EQ(hips.GetLocalPosition(), Vector3(0.0f, 0.95f, 0.0f));
    EXPECT_NEAR(Angle("metarig/hips/thigh.L", &Vector3::x), 0.0f, 1e-3f);
}

// A preview figure: an animator made first, the body copied in below it afterwards, before a frame.
TEST_F(StandInFigureTest, SkeletonOfABodyAddedBelowIsFoundAtTheNextEvaluation)
{
    GameObject& dummy = runner.GetScene().CreateGameObject("PreviewDummy");
    Animator& preview = dummy.AddComponent<Animator>();
    // The body's object has no animator for Build to hand the avatar to, so this one is given its
    // own.
    preview.SetAvatar(SmallBody());
    preview.SetController(Poses());
    GameObject& body = runner.GetScene().CreateGameObject("Body");
    body.GetTransform().SetParent(&dummy.GetTransform(), false);
    body.AddComponent<StandInFigure>().Build(SmallBody());
    LogCapture log;

    preview.SetInteger("Pose", 2);
    runner.Step(3, 0.125f);

    EXPECT_NEAR(body.GetTransform().Find("metarig/hips")->GetLocalPosition().y, 0.6f, 1e-4f);
    EXPECT_EQ(preview.GetBoneTransform(HumanBodyBones::Hips), body.GetTransform().Find("metarig/hips"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(StandInFigureTest, SkeletonThatNeverComesIsLoggedOnce)
{
    GameObject& dummy = runner.GetScene().CreateGameObject("Bodiless");
    Animator& preview = dummy.AddComponent<Animator>();
    preview.SetAvatar(SmallBody());
    preview.SetController(Poses());
    LogCapture log;

    // Several frames on purpose: an error raised at each evaluation would count three.
    runner.Step(3, 0.125f);

    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no skeleton of avatar 'SmallBody'"));
    EXPECT_TRUE(preview.GetCurrentAnimatorStateInfo(0).IsName("Stand")) << "the states run without bones";
}
// A weapon placeholder below the hand is neither a humanoid bone nor a clip's: game code places
// it, and the animator must not put it back each frame. A forearm no stand-in pose moves is still
// humanoid, so one a ragdoll left bent is posed back with the rest of the figure.
TEST_F(StandInFigureTest, HumanoidBonesArePosedAndOthersKeepWhatTheGameSets)
{
    GameObject& hero = runner.GetScene().CreateGameObject("Hero");
    // This avatar comes from the asset service by name, and the paths below must exist in it
    // because their Find results are dereferenced.
    auto avatar = Runtime::Current().GetService<AnimationAssets>().GetAvatar("Hero");
    hero.AddComponent<StandInFigure>().Build(avatar);
    Animator& heroAnimator = hero.AddComponent<Animator>();
    heroAnimator.SetAvatar(avatar);
    heroAnimator.SetController(Poses());
    const char* arm = "metarig/hips/spine/chest/shoulder.R/upper_arm.R/forearm.R";
    Transform& placeholder = *hero.GetTransform().Find(std::string(arm) + "/hand.R/WeaponsPlaceholder");
    Transform& forearm = *hero.GetTransform().Find(arm);
    Transform& thigh = *hero.GetTransform().Find("metarig/hips/thigh.L");
    // Read before the forearm is bent, so it holds the true rest angles.
    Vector3 forearmRest = forearm.GetLocalEulerAngles();

    placeholder.SetLocalPosition({0.05f, -0.12f, 0.1f});
    forearm.SetLocalEulerAngles({70.0f, 0.0f, 0.0f});
    // Walk gives the forearm no offset, so its return to rest shows that the animator writes
    // humanoid bones even where the pose leaves them alone.
    heroAnimator.SetInteger("Pose", 1);
    runner.Step(3, 0.125f);

    EXPECT_EQ(placeholder.GetLocalPosition(), Vector3(0.05f, -0.12f, 0.1f));
    EXPECT_LT(Vector3::Distance(forearm.GetLocalEulerAngles(), forearmRest), 1e-3f);
    EXPECT_LT(Mathf::DeltaAngle(0.0f, thigh.GetLocalEulerAngles().x), -10.0f) << "while the legs walk";
}
} // namespace
