/*
 * Binds one motor to a bare NPC body in a headless scene and checks what a move request does to
 * the body, its friction and the animator. A test either calls the fixture's Move directly or,
 * where the frame time matters, goes through frameMove, which FrameHook runs inside a stepped
 * frame. Results are read back from the motor's getters, the rigidbody, the collider's material or
 * an AnimatorRecorder, which has to be attached before the writes it is to count.
 */
#include "game/population/SmartHumanoidAnimationController.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerReader.h"
#include "engine/animation/AnimatorRecorder.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/PoolManager.h"
#include "game/core/TestProfileStore.h"
#include "game/population/BaseNPC.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{
// Runs the test's motor request inside the frame, where the frame time is known.
class FrameHook : public Component
{
public:
    // Points at the fixture's own function object, so the fixture can swap the work without
    // finding the hook again. The pointer and the function may both be empty; such a frame does
    // nothing.
    std::function<void()>* work = nullptr;

protected:
    void OnUpdate() override
    {
        if (work && *work)
            (*work)();
    }
};

// An NPC body (root with body and animator, a capsule model) standing at the origin over 40 m of
// ground whose top is at y = 0, and a motor bound to it.
class SmartMotorTest : public testing::Test
{
protected:
    // The NPC's links to body, animator and model are filled before motor.Init, which is handed
    // nothing but the NPC to find them by.
    SmartMotorTest()
    {
        // The box is centred on its transform: 1 m high around y = -0.5, it reaches up to y = 0.
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>().SetSize({40, 1, 40});
        npc.NPCRigidbody = &root.AddComponent<Rigidbody>();
        npc.NPCAnimator = &root.AddComponent<Animator>();
        GameObject& model = runner.GetScene().CreateGameObject("Model");
        model.GetTransform().SetParent(&root.GetTransform(), false);
        model.AddComponent<CapsuleCollider>().SetHeight(1.8f);
        npc.RootModel = &model;
        motor.Init(npc);
        runner.GetScene().CreateGameObject("Hook").AddComponent<FrameHook>().work = &frameMove;
    }

    // As the controller does: once in a frame of 20 ms.
    void MoveInAFrame(const Vector3& camMove, const Vector3& lookPos)
    {
        // Both vectors are captured by value. The function is emptied after the step, so a later
        // runner.Step does not repeat the request.
        frameMove = [=, this] { Move(camMove, lookPos); };
        runner.Step(1, 0.02f);
        frameMove = nullptr;
    }

    // The velocity is overwritten before each request, so speed left from earlier steps cannot
    // leak in and the motor meets exactly the vertical speed under test.
    void Move(const Vector3& camMove, const Vector3& lookPos, float verticalSpeed = 0.0f)
    {
        npc.NPCRigidbody->SetVelocity({0, verticalSpeed, 0});
        SmartHumanoidAnimationController::Input input;
        input.CamMove = camMove;
        input.LookPos = lookPos;
        input.AttackState.MeleeAttackState = MeleeAttackState::None;
        motor.Move(input);
    }

    // Declared above the runner and so destroyed after it: the hook inside the scene holds this
    // member's address. The order below counts as well, since the references are made from the
    // runner's scene, which must already exist.
    std::function<void()> frameMove;
    HeadlessRunner runner;
    // The process id in the name keeps test processes that run side by side from sharing one
    // profile name.
    TestProfileStore store{"smart-motor-" + std::to_string(::getpid())};
    GameObject& ground = runner.GetScene().CreateGameObject("Ground");
    GameObject& root = runner.GetScene().CreateGameObject("Npc");
    BaseNPC& npc = root.AddComponent<BaseNPC>();
    SmartHumanoidAnimationController& motor =
        runner.GetScene().CreateGameObject("Motor").AddComponent<SmartHumanoidAnimationController>();
};

// A look direction and the turn expected for it; the sign of the turn follows the side, positive
// to the right.
struct TurnCase
{
    float lookDegrees; // clockwise from straight ahead
    float turnAmount;
};

class SmartMotorAutoTurn : public SmartMotorTest, public testing::WithParamInterface<TurnCase>
{
};

TEST_P(SmartMotorAutoTurn, StandingItTurnsOnlyToALookPointBeyondTheThreshold)
{
    // Straight ahead is +z, so the sine goes to x and the cosine to z: 150 degrees gives (5, 0,
    // -8.66), behind the NPC on its right.
    float radians = GetParam().lookDegrees * 3.14159265f / 180.0f;
    Move(Vector3::Zero, {10 * std::sin(radians), 0, 10 * std::cos(radians)});
    EXPECT_NEAR(motor.GetTurnAmount(), GetParam().turnAmount, 1e-4f);
}

// Beyond the threshold of 100 degrees the expected turn is 0.002 per degree: 150 gives 0.3 and
// -150 gives -0.3. Exactly 100 still gives 0, which pins the comparison as a strict one.
INSTANTIATE_TEST_SUITE_P(Angles, SmartMotorAutoTurn,
                         testing::Values(TurnCase{150, 0.3f}, TurnCase{100, 0.0f}, TurnCase{-150, -0.3f},
                                         TurnCase{30, 0.0f}));

TEST_F(SmartMotorTest, GroundTenMetresBelowCountsAndPullsItDownAtOneMetreASecond)
{
    // By the motor's constants the ray starts 0.1 m above the root, at 10.1 m, and is 10.5 m long,
    // so the ground is within reach by 0.4 m.
    root.GetTransform().SetPosition({0, 10, 0});
    // Gravity is off before the first physics step; otherwise a free fall would be measured
    // together with the pull.
    npc.NPCRigidbody->SetUseGravity(false);
    runner.StepPhysics(1);
    float before = npc.NPCRigidbody->GetPosition().y;
    for (int frame = 0; frame < 10; ++frame)
        MoveInAFrame(Vector3::Zero, {0, 10, 5});
    EXPECT_TRUE(motor.IsOnGround());
    EXPECT_FALSE(npc.NPCRigidbody->GetUseGravity());
    float pulled = before - npc.NPCRigidbody->GetPosition().y;
    EXPECT_GT(pulled, 0.1f);
    // Ten frames of 0.02 s at 1 m/s make 0.2 m, plus a millimetre of tolerance; the lower bound
    // above asks for at least half of that.
    EXPECT_LE(pulled, 10 * 0.02f + 1e-3f) << "no faster than the sticky pull of 1 m/s";
}

// One place and yaw to stand at. A tilt of zero selects the check for an untouched pose, any other
// tilt the check for standing up.
struct StandCase
{
    const char* name;
    Vector3 at;
    float yawDegrees;
    float tiltDegrees; // about the NPC's right, just before the frame looked at
};

class SmartMotorStanding : public SmartMotorTest, public testing::WithParamInterface<StandCase>
{
};

// Every frame a standing NPC is pulled to the ground point and stood upright on its yaw; when it
// already stands there, the frame must leave the pose as it is, to the bit: each write places the
// NPC's bodies and sensors in the physics world anew.
TEST_P(SmartMotorStanding, StandingStillTheFrameWritesNoPoseAndATiltIsStoodUpright)
{
    const StandCase& stand = GetParam();
    Transform& self = root.GetTransform();
    // The capsule is 1.8 m high around its centre, so raising the model by half of that puts its
    // lower end at the root.
    npc.RootModel->GetTransform().SetLocalPosition({0, 0.9f, 0}); // feet on the ground
    self.SetPosition(stand.at);
    self.SetRotation(Quaternion::Euler(0, stand.yawDegrees, 0));
    const Vector3 ahead = stand.at + Quaternion::Euler(0, stand.yawDegrees, 0) * Vector3(0, 0, 10);
    // These frames let the body settle first, so the frame looked at starts from a pose the motor
    // has already corrected.
    for (int frame = 0; frame < 3; ++frame)
        MoveInAFrame(Vector3::Zero, ahead);
    if (stand.tiltDegrees != 0.0f)
        self.SetRotation(Quaternion::Euler(stand.tiltDegrees, stand.yawDegrees, 0));

    Vector3 positionBefore, positionAfter;
    Quaternion rotationBefore, rotationAfter;
    // The pose is read directly before and after the request, inside the frame, so that what the
    // physics step does to the body is not taken for a write by the motor.
    frameMove = [&] {
        positionBefore = self.GetPosition();
        rotationBefore = self.GetRotation();
        Move(Vector3::Zero, ahead);
        positionAfter = self.GetPosition();
        rotationAfter = self.GetRotation();
    };
    runner.Step(1, 0.02f);
    frameMove = nullptr;

    ASSERT_TRUE(motor.IsOnGround());
    EXPECT_NEAR(positionAfter.y, 0.0f, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(rotationAfter, Quaternion::Euler(0, stand.yawDegrees, 0)), 0.0f, 0.05f);
    // The angle check above tolerates 0.05 degrees and would let the tilt of 0.01 degrees pass
    // uncorrected, hence the separate look at x and z. The exact comparison below cannot hold
    // here, as this frame has to write a new rotation.
    if (stand.tiltDegrees != 0.0f)
    {
        // Upright: a turn about the vertical alone. A hundredth of a degree left shows as 9e-5.
        EXPECT_NEAR(rotationAfter.x, 0.0f, 1e-6f);
        EXPECT_NEAR(rotationAfter.z, 0.0f, 1e-6f);
        return;
    }
    // Compared with EQ and not NEAR: a pose written again with a rounding error would pass a
    // tolerance.
    EXPECT_EQ(positionAfter.x, positionBefore.x);
    EXPECT_EQ(positionAfter.y, positionBefore.y);
    EXPECT_EQ(positionAfter.z, positionBefore.z);
    EXPECT_EQ(rotationAfter.x, rotationBefore.x);
    EXPECT_EQ(rotationAfter.y, rotationBefore.y);
    EXPECT_EQ(rotationAfter.z, rotationBefore.z);
    EXPECT_EQ(rotationAfter.w, rotationBefore.w);
}

// The slanted yaws give quaternions and ground points that do not come out in round numbers. The
// tilt of 0.01 degrees is about 8.7e-5 as a quaternion component, above the PoseRounding of 1e-5,
// so it must still be corrected. The names become part of the test names, so they hold letters
// only.
INSTANTIATE_TEST_SUITE_P(Places, SmartMotorStanding,
                         testing::Values(StandCase{"FarOutFacingAslant", {17.3f, 0, -13.9f}, 37, 0},
                                         StandCase{"FacingBehindTheOtherWay", {-12.1f, 0, 8.7f}, 203, 0},
                                         StandCase{"NearlyAlongAnAxis", {3.3f, 0, 19.1f}, 89.7f, 0},
                                         StandCase{"TiltedByAKnock", {5, 0, 5}, 37, -5},
                                         StandCase{"TiltedByAHairAboveTheRounding", {5, 0, -5}, 137, -0.01f}),
                         [](const testing::TestParamInfo<StandCase>& info) { return info.param.name; });

TEST_F(SmartMotorTest, ATriggerBelowIsNoGroundAndARisingBodyKeepsItsContact)
{
    ground.GetComponent<BoxCollider>()->SetTrigger(true);
    Move(Vector3::Zero, {0, 0, 5});
    EXPECT_FALSE(motor.IsOnGround()) << "a trigger volume is skipped";
    EXPECT_TRUE(npc.NPCRigidbody->GetUseGravity());

    // The trigger left the motor off the ground, so the false at 2.5 m/s is the kept value
    // although solid ground is now below. 2.5 is the limit itself and already counts as rising;
    // 2.4 is checked again.
    ground.GetComponent<BoxCollider>()->SetTrigger(false);
    Move(Vector3::Zero, {0, 0, 5}, 2.5f);
    EXPECT_FALSE(motor.IsOnGround()) << "rising at 2.5 m/s it is not checked";
    EXPECT_FLOAT_EQ(npc.NPCRigidbody->GetVelocity().y, 2.5f) << "nor pulled down";
    Move(Vector3::Zero, {0, 0, 5}, 2.4f);
    EXPECT_TRUE(motor.IsOnGround());
}

TEST_F(SmartMotorTest, StandingGripsAndMovingSlides)
{
    // The motor swaps the material on the model's collider, so the friction is read there and not
    // on the root.
    const Collider& body = *npc.RootModel->GetComponent<Collider>();
    Move(Vector3::Zero, {0, 0, 5});
    EXPECT_EQ(body.GetMaterial().dynamicFriction, 1.0f);
    Move({0, 0, 1}, {0, 0, 5});
    EXPECT_EQ(body.GetMaterial().dynamicFriction, 0.0f);
    motor.DeInit();
    EXPECT_EQ(body.GetMaterial().name, PhysicMaterial().name) << "the default material is back";
    EXPECT_TRUE(npc.NPCRigidbody->GetUseGravity());
}

TEST_F(SmartMotorTest, WritesTheMoveAndTheAttackToTheAnimator)
{
    AnimatorRecorder recorder(*npc.NPCAnimator.Get());
    SmartHumanoidAnimationController::Input input;
    input.CamMove = {1, 0, 0}; // to the right: a turn of a quarter
    input.LookPos = {5, 0, 0};
    input.AttackState.MeleeAttackState = MeleeAttackState::None;
    input.AttackState.RangedAttackState = RangedAttackState::Shoot;
    // The cast values need no named weapon: the test only asks that the number reaches the
    // animator unchanged.
    input.AttackState.RangedWeaponType = static_cast<RangedWeaponType>(2);
    motor.Move(input);
    EXPECT_NEAR(recorder.LastFloat("StrafeDir"), 1.0f, 1e-4f);
    EXPECT_TRUE(recorder.LastBool("IsMoving"));
    EXPECT_TRUE(recorder.LastBool("OnGround"));
    EXPECT_TRUE(recorder.LastBool("RangedWeaponShoot"));
    EXPECT_FALSE(recorder.LastBool("RangedWeaponRecharge"));
    EXPECT_EQ(recorder.LastInteger("RangedWeaponType"), 2);
    EXPECT_FALSE(recorder.LastBool("DoMelee"));
    EXPECT_EQ(recorder.Count("Melee"), 0);

    // The same input is reused with its ranged state still at Shoot. That RangedWeaponShoot is not
    // written below therefore shows the melee attack taking precedence.
    recorder.Clear();
    input.AttackState.MeleeAttackState = MeleeAttackState::PunchRight2;
    input.AttackState.MeleeWeaponType = static_cast<MeleeWeaponType>(1);
    input.AttackState.Aim = true;
    input.InputMove = {-1, 0.5f, 0};
    motor.Move(input);
    EXPECT_TRUE(recorder.LastBool("DoMelee"));
    EXPECT_EQ(recorder.LastInteger("Melee"), static_cast<int>(MeleeAttackState::PunchRight2));
    EXPECT_EQ(recorder.LastInteger("MeleeWeaponType"), 1);
    EXPECT_EQ(recorder.Count("Turn"), 0) << "aiming, the turn is left as it was";
    EXPECT_FLOAT_EQ(recorder.LastFloat("StrafeDir"), -1.0f) << "aiming, the strafe comes from the input";
    EXPECT_EQ(recorder.Count("RangedWeaponShoot"), 0);
}

TEST_F(SmartMotorTest, StartingInACarSetsTheSeatThenFiresOnceAndAForcedExitHoldsTheController)
{
    // The controller declares the four parameters used for the seat, with StartInCar as a trigger.
    npc.NPCAnimator->SetController(AnimatorControllerReader::Read(
        R"({"parameters": [{"name": "ForceGet", "type": "Bool"}, {"name": "DeadInCar", "type": "Bool"},
                           {"name": "VehicleType", "type": "Int"}, {"name": "StartInCar", "type": "Trigger"}],
            "layers": [{"states": [{"name": "Seated"}]}]})",
        "Seat"));
    AnimatorRecorder recorder(*npc.NPCAnimator.Get());
    motor.StartInCar(VehicleType::Motorbike, true, false);
    ASSERT_EQ(recorder.Count("StartInCar"), 1);
    EXPECT_EQ(recorder.LastInteger("VehicleType"), static_cast<int>(VehicleType::Motorbike));
    EXPECT_TRUE(recorder.LastBool("ForceGet"));
    EXPECT_FALSE(recorder.LastBool("DeadInCar"));
    EXPECT_EQ(recorder.Writes().back().id, Animator::StringToHash("StartInCar")) << "the seat is set first";
    EXPECT_TRUE(motor.CantMove()) << "thrown out, the NPC does not walk off at once";

    motor.StartInCar(VehicleType::Car, false, true);
    EXPECT_TRUE(recorder.LastBool("DeadInCar"));
    EXPECT_FALSE(motor.CantMove());
    // After DeInit the call must return without a write, so the count stays at the two starts made
    // while bound.
    motor.DeInit();
    motor.StartInCar(VehicleType::Car, true, true); // unbound: nothing to play on
    EXPECT_EQ(recorder.Count("StartInCar"), 2);
}

TEST_F(SmartMotorTest, SmashTakesAPooledCopyOneMetreAhead)
{
    PoolManager& pools = runner.GetScene().CreateGameObject("Pools").AddComponent<PoolManager>();
    // The inactive object serves as the prefab. It stays in the scene itself, so the loop below
    // tells the copy apart by PrefabOf and by its position.
    GameObject& blast = runner.GetScene().CreateGameObject("Smash");
    blast.SetActive(false);
    motor.SmashPrefab = &blast;
    motor.GetTransform().SetPosition({3, 0, 4});
    // A yaw of 90 degrees turns forward from +z to +x, so one metre ahead of (3, 0, 4) is (4, 0,
    // 4).
    motor.GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));

    motor.Smash(nullptr, {});

    EXPECT_EQ(pools.GetItemInUseCount(), 1);
    int ahead = 0;
    for (GameObject* object : runner.GetScene().GetRootGameObjects())
        if (pools.PrefabOf(object) == &blast && (object->GetTransform().GetPosition() - Vector3(4, 0, 4)).Magnitude() < 1e-4f)
            ++ahead;
    EXPECT_EQ(ahead, 1);
}
} // namespace
