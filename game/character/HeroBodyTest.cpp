/*
 * Spawns the hero's template and his ragdoll template into a headless scene and checks that each
 * carries the parts game code relies on. The first test goes from static facts (tag, layer, bone
 * paths) to behaviour, stepping the scene and reading what the animator and body report. The
 * second walks the ragdoll's bone table, then lets the bodies fall to prove that the joints hold.
 * Both share a fixture whose log capture is alive before anything is spawned, so errors logged
 * while a template is built are counted too.
 */
#include "game/character/HumanoidRagdoll.h"

#include "engine/animation/Animator.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/Player.h"

#include <gtest/gtest.h>

namespace
{
// Every bone and attachment point game code looks up below the hero's model.
const char* const RigPaths[] = {
    "metarig",
    "metarig/hips",
    "metarig/hips/spine",
    "metarig/hips/spine/chest",
    "metarig/hips/spine/chest/neck/head",
    "metarig/hips/spine/chest/neck/head/head_end",
    "metarig/hips/spine/chest/shoulder.L/upper_arm.L",
    "metarig/hips/spine/chest/shoulder.L/upper_arm.L/forearm.L",
    "metarig/hips/spine/chest/shoulder.L/upper_arm.L/forearm.L/hand.L",
    "metarig/hips/spine/chest/shoulder.L/upper_arm.L/forearm.L/hand.L/LeftWeaponsPlaceholder",
    "metarig/hips/spine/chest/shoulder.R/upper_arm.R",
    "metarig/hips/spine/chest/shoulder.R/upper_arm.R/forearm.R",
    "metarig/hips/spine/chest/shoulder.R/upper_arm.R/forearm.R/hand.R",
    "metarig/hips/spine/chest/shoulder.R/upper_arm.R/forearm.R/hand.R/WeaponsPlaceholder",
    "metarig/hips/spine/chest/shoulder.R/upper_arm.R/forearm.R/hand.R/WeaponsPlaceholder/Universal",
    "metarig/hips/spine/chest/shoulder.R/upper_arm.R/forearm.R/hand.R/HookPlaceholder",
    "metarig/hips/thigh.L/shin.L",
    "metarig/hips/thigh.L/shin.L/foot.L",
    "metarig/hips/thigh.L/shin.L/foot.L/toe.L",
    "metarig/hips/thigh.R/shin.R",
    "metarig/hips/thigh.R/shin.R/foot.R",
    "metarig/hips/thigh.R/shin.R/foot.R/toe.R",
};
} // namespace

// Built afresh for each test, so nothing spawned by one test is seen by the other.
class HeroBodyTest : public testing::Test
{
protected:
    HeadlessRunner runner;
    LogCapture log;
};

TEST_F(HeroBodyTest, PlayerTemplateIsACharacterWithTheWholeRig)
{
    GameObject* hero = Instantiate("Player", Vector3(0, 0, 0), Quaternion::Identity);
    // ASSERT leaves the test at once, which a pointer about to be dereferenced needs; the EXPECT
    // checks carry on and report further failures.
    ASSERT_NE(hero, nullptr);
    hero->GetComponent<Player>()->Remote = true; // the animator is driven by hand below
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_TRUE(hero->CompareTag("Player"));
    EXPECT_EQ(hero->GetLayer(), LayerTable::Project().NameToLayer("Character"));
    // A missing path does not stop the loop, so one run lists every path that has been renamed or
    // lost.
    for (const char* path : RigPaths)
        EXPECT_NE(hero->GetTransform().Find(path), nullptr) << path;

    Animator* animator = hero->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_TRUE(animator->IsInitialized());
    EXPECT_EQ(animator->GetUpdateMode(), AnimatorUpdateMode::Physics)
        << "root motion sets the step's velocity";
    runner.Step();
    // Read before the test writes any parameter, so this is the state he takes up with no input.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Grounded"));
    animator->SetFloat("Forward", 0.8f);
    // Five steps of 0.02 s give the animator 0.1 s to answer the new value before its velocity is
    // read.
    runner.Step(5, 0.02f);
    EXPECT_NEAR(animator->GetVelocity().Magnitude(), 6.0f, 0.1f) << "a run of 0.8 covers about 6 m/s";
    CapsuleCollider* capsule = hero->GetComponent<CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    EXPECT_NEAR(capsule->GetHeight(), 1.8f, 1e-4f);
    Rigidbody* body = hero->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    // Masked and compared with the whole mask: every rotation bit must be set, while other
    // constraints may be set or not.
    EXPECT_EQ(body->GetConstraints() & FreezeRotation, FreezeRotation) << "the hero never tips over";
}

TEST_F(HeroBodyTest, RagdollHasAJointedBodyPerListedBoneAndFallsAsOne)
{
    GameObject* ragdoll = Instantiate("PlayerRagdoll", Vector3(0, 3, 0), Quaternion::Identity);
    ASSERT_NE(ragdoll, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    float totalMass = 0.0f;
    for (const RagdollBone& bone : HumanoidRagdoll::Bones())
    {
        Transform* part = ragdoll->GetTransform().Find(bone.path);
        ASSERT_NE(part, nullptr) << bone.path;
        GameObject& object = part->GetGameObject();
        EXPECT_NE(object.GetComponent<CapsuleCollider>(), nullptr) << bone.path;
        Rigidbody* body = object.GetComponent<Rigidbody>();
        ASSERT_NE(body, nullptr) << bone.path;
        // Added before the joint checks, because the bone without a joint leaves the loop body
        // early and its mass must still count.
        totalMass += body->GetMass();
        EXPECT_EQ(object.GetLayer(), 12) << bone.path;
        // Asked for by the base type, so one lookup finds whichever kind of joint the bone has.
        Joint* joint = object.GetComponent<Joint>();
        if (bone.joint == RagdollBone::JointKind::None)
        {
            EXPECT_EQ(joint, nullptr) << bone.path;
            continue;
        }
        ASSERT_NE(joint, nullptr) << bone.path;
        EXPECT_NE(joint->GetConnectedBody(), nullptr) << bone.path;
        // Compares two truths, so it fails both ways: a listed hinge that is something else, and a
        // hinge where the table lists another kind.
        EXPECT_EQ(dynamic_cast<HingeJoint*>(joint) != nullptr, bone.joint == RagdollBone::JointKind::Hinge)
            << bone.path;
    }
    EXPECT_NEAR(totalMass, 70.0f, 0.01f);

    Transform& hips = *ragdoll->GetTransform().Find("metarig/hips");
    Transform& head = *ragdoll->GetTransform().Find("metarig/hips/spine/chest/neck/head");
    // Both rest values must be taken before the physics runs, since the bodies move from the first
    // step on.
    const float restSpan = Vector3::Distance(hips.GetPosition(), head.GetPosition());
    const float startHeight = hips.GetPosition().y;
    runner.StepPhysics(25);
    EXPECT_LT(hips.GetPosition().y, startHeight - 0.5f) << "the bodies are live";
    EXPECT_NEAR(Vector3::Distance(hips.GetPosition(), head.GetPosition()), restSpan, 0.1f)
        << "the joints hold the body together while it falls";
}
