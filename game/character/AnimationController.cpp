/*
 * Turns one input record per step into the hero's velocity, capsule shape, move state and animator
 * parameters. Move runs its stages in a fixed order: state, input conversion, turning, capsule,
 * ground check, friction, ground or air velocities, wall climb and rope, and last the animator.
 * The stages share velocity, a working copy read from the body at the start and written back at
 * the end, and stepGravity, which holds gravity writes until the step closes. The animator's
 * callbacks add root motion and the look target, using the state that Move left. Initialization
 * has to come first, since it finds the components, masks and parameter hashes the rest relies on.
 */
#include "game/character/AnimationController.h"

#include "engine/animation/Animator.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MethodList.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Debug.h"
#include "game/character/ClimbingSensors.h"
#include "game/character/Human.h"
#include "game/character/Player.h"
#include "game/character/Rope.h"
#include "game/character/SurfaceSensor.h"
#include "game/character/TargetManager.h"
#include "game/economy/StatsManager.h"
#include "game/weapons/Explosion.h"
#include "game/weapons/WeaponController.h"

// The constant exists for its initializer, which registers the type under this name during static
// initialization.
static const bool animationControllerType =
    ComponentTypes::Register<AnimationController>("AnimationController");

namespace
{
constexpr float JumpPowerScale = 35.0f;   // charge (plus the least power) to take-off speed, m/s
constexpr float JumpDrainRate = 1.5f;     // charge lost per second after a refused release
constexpr float NoMove = 0.01f;           // a move input shorter than this is none
constexpr float GlueWallRay = 0.7f;       // m ahead within which a wall or step stops the glue
constexpr float GlueStepHeight = 0.2f;    // m between body and ground beyond which the glue hurries
constexpr float HeadroomRay = 0.7f;       // m above the head a jump needs free
constexpr float RobotRayLength = 4.0f;    // m ahead a smash looks for a robot to punch instead
constexpr int FallSamplePeriod = 5;       // physics steps between fall-velocity samples
constexpr float CapsuleHeightRate = 4.0f; // m/s the capsule grows or shrinks toward the pose
constexpr float CapsuleCentreRate = 2.0f; // m/s its centre follows
constexpr float ForwardDampTime = 0.1f;   // s the "Forward" and "Turn" parameters are smoothed over
constexpr float AimTurnRate = 10.0f;      // share of the aim angle turned per second when smooth
constexpr float AirForwardPush = 0.1f;    // m/s added along the body's forward every airborne step
// Pitch and roll are frozen, so physics can turn him only about the vertical axis.
constexpr std::uint32_t FreeYawRotation = FreezeRotationX | FreezeRotationZ;

bool IsNearlyZero(const Vector3& v)
{
    // Comparing squares spares a root: the limit is 0.01 * 0.01 = 0.0001, so an input of (0.006,
    // 0, 0.006), 0.000072 when squared, counts as none.
    return v.SqrMagnitude() < NoMove * NoMove;
}
} // namespace

void AnimationController::LookAtWeights::Reflect(FieldVisitor& visitor)
{
    visitor.Field("weight", weight);
    visitor.Field("bodyWeight", bodyWeight);
    visitor.Field("headWeight", headWeight);
    visitor.Field("eyesWeight", eyesWeight);
    visitor.Field("clampWeight", clampWeight);
}

// Worn while he moves or is in the air, so that a wall he brushes does not hold the capsule.
PhysicMaterial AnimationController::AdvancedSettings::ZeroFriction()
{
    PhysicMaterial material;
    material.name = "ZeroFriction";
    material.dynamicFriction = material.staticFriction = 0.0f;
    material.frictionCombine = PhysicMaterialCombine::Minimum; // slides along walls and floors alike
    return material;
}

PhysicMaterial AnimationController::AdvancedSettings::HighFriction()
{
    PhysicMaterial material;
    material.name = "HighFriction";
    material.dynamicFriction = material.staticFriction = 1.0f;
    material.frictionCombine = PhysicMaterialCombine::Maximum; // stands on a slope without sliding
    return material;
}

void AnimationController::AdvancedSettings::Reflect(FieldVisitor& visitor)
{
    visitor.Field("stationaryTurnSpeed", stationaryTurnSpeed);
    visitor.Field("movingTurnSpeed", movingTurnSpeed);
    visitor.Field("autoTurnThresholdAngle", autoTurnThresholdAngle);
    visitor.Field("autoTurnSpeed", autoTurnSpeed);
    visitor.Field("runCycleLegOffset", runCycleLegOffset);
    visitor.Field("crouchHeightFactor", crouchHeightFactor);
    visitor.Field("FlyHeightFactor", FlyHeightFactor);
    visitor.Field("zeroFrictionMaterial", zeroFrictionMaterial);
    visitor.Field("highFrictionMaterial", highFrictionMaterial);
    visitor.Field("jumpRepeatDelayTime", jumpRepeatDelayTime);
    visitor.Field("GroundLayerMask", GroundLayerMask);
    visitor.Field("groundStickyEffect", groundStickyEffect);
    visitor.Field("IdlelookAtWeights", IdlelookAtWeights);
    visitor.Field("AimlookAtWeights", AimlookAtWeights);
    visitor.Field("FlyAimlookAtWeights", FlyAimlookAtWeights);
    visitor.Field("DefaultSpeedMult", DefaultSpeedMult);
    visitor.Field("UnderWaterSpeedMult", UnderWaterSpeedMult);
}

void AnimationController::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("MainAnimator", MainAnimator);
    // The visited name has a capital, unlike the member; the two are tied together only here.
    visitor.Field("SurfaceSensor", surfaceSensor);
    visitor.Field("CharacterModel", CharacterModel);
    visitor.Field("lookTarget", lookTarget);
    visitor.Field("smashTemplate", smashTemplate);
    visitor.Field("SmashOffset", SmashOffset);
    visitor.Field("advancedSettings", advancedSettings);
    visitor.Field("useRope", useRope);
    visitor.Field("UseRopeWhileFlying", UseRopeWhileFlying);
    visitor.Field("UseSuperFly", UseSuperFly);
    visitor.Field("RDExpInvulOnFly", RDExpInvulOnFly);
    visitor.Field("RDCollInvulOnFly", RDCollInvulOnFly);
    visitor.Field("useSuperheroLandings", useSuperheroLandings);
    visitor.Field("EnableClimbWalls", EnableClimbWalls);
    visitor.Field("ClimbingForwardSpeed", ClimbingForwardSpeed);
    visitor.Field("ClimbingSpeed", ClimbingSpeed);
    visitor.Field("JumpOffTheWallForce", JumpOffTheWallForce);
    visitor.Field("climbDotParameter", climbDotParameter);
    visitor.Field("ShootRopeButtons", ShootRopeButtons);
    visitor.Field("SprintButton", SprintButton);
    visitor.Field("WallsLayerMask", WallsLayerMask);
    visitor.Field("DragLayerMask", DragLayerMask);
    visitor.Field("DoNotShootThroughThisLayerMask", DoNotShootThroughThisLayerMask);
    visitor.Field("maxRopeXZDistance", maxRopeXZDistance);
    visitor.Field("ropeStartForce", ropeStartForce);
    visitor.Field("ropeForce", ropeForce);
    visitor.Field("flyStartDelay", flyStartDelay);
    visitor.Field("dragDelay", dragDelay);
    visitor.Field("ropeExpandTime", ropeExpandTime);
    visitor.Field("ropeStraighteningTime", ropeStraighteningTime);
    visitor.Field("dragVerticalSpeedComponent", dragVerticalSpeedComponent);
    visitor.Field("targetOffset", targetOffset);
    visitor.Field("cooldownTime", cooldownTime);
    visitor.Field("StaminaCost", StaminaCost);
    visitor.Field("rope", rope);
    visitor.Field("KeepFlyingAfterRagdoll", KeepFlyingAfterRagdoll);
    visitor.Field("DebugLog", DebugLog);
    visitor.Field("moveToSprintMultiplier", moveToSprintMultiplier);
    visitor.Field("moveSpeedMultiplier", moveSpeedMultiplier);
    visitor.Field("animSpeedMultiplier", animSpeedMultiplier);
    visitor.Field("jumpPower", jumpPower);
    visitor.Field("minJumpPower", minJumpPower);
    visitor.Field("airSpeed", airSpeed);
    visitor.Field("airControl", airControl);
    visitor.Field("gravityMultiplier", gravityMultiplier);
    visitor.Field("useGravityMults", useGravityMults);
    visitor.Field("jumpGravityMultiplier", jumpGravityMultiplier);
    visitor.Field("fallGravityMultiplier", fallGravityMultiplier);
    visitor.Field("jumpToFallSpeed", jumpToFallSpeed);
    visitor.Field("MaxFallSpeed", MaxFallSpeed);
    visitor.Field("MaxHigh", MaxHigh);
    visitor.Field("OverHighDamagePerTic", OverHighDamagePerTic);
    visitor.Field("FlyInputs", FlyInputs);
    visitor.Field("FlyInputsCD", FlyInputsCD);
    visitor.Field("SuperFlyDefaultSpeed", SuperFlyDefaultSpeed);
    visitor.Field("SuperFlyDefaultSprintSpeed", SuperFlyDefaultSprintSpeed);
    visitor.Field("MaxAngleNearTheGround", MaxAngleNearTheGround);
    visitor.Field("FlyRotationLerpMult", FlyRotationLerpMult);
    visitor.Field("superheroAirSpeed", superheroAirSpeed);
    visitor.Field("superheroFastAirSpeed", superheroFastAirSpeed);
    visitor.Field("fallToGlideSpeed", fallToGlideSpeed);
    visitor.Field("MinHeightForGlide", MinHeightForGlide);
}

void AnimationController::ListMethods(MethodList& methods)
{
    Component::ListMethods(methods);
    methods.Add("Smash", &AnimationController::Smash);
    methods.Add("StartTweak", &AnimationController::StartTweak);
    // ExitAnimEndDelay hands this same string to Invoke, so the spelling has to agree in both
    // places.
    methods.Add("ExitAnimEnd", &AnimationController::ExitAnimEnd);
    methods.Add("ClimbStart", &AnimationController::ClimbStart);
    methods.Add("ClimbEnd", &AnimationController::ClimbEnd);
}

void AnimationController::OnCreate()
{
    // A manager may have initialized him already; the guard inside turns the second call into a
    // no-op.
    Initialization();
}

// A manager listed before him in the scene initializes him before his figure has built its bones: by
// the start every object's creation has run.
void AnimationController::OnStart()
{
    FindRopeHook(true);
}

// Looks up the components afresh on each call, except the sensor, the animator and the climbing
// sensors, which are searched for only when empty, so references set beforehand survive. Whether a
// Player is found decides isPlayer, which gates flight, climbing and the rope in Move.
void AnimationController::InicializeWithoutDestroyChildAnimator()
{
    rbody = GetComponent<Rigidbody>();
    coll = GetComponent<Collider>();
    weaponController = GetComponent<WeaponController>();
    player = GetComponentInParent<::Player>();
    human = GetComponentInParent<Human>();
    isPlayer = player.Get() != nullptr;
    if (!surfaceSensor.Get())
        surfaceSensor = GetComponentInChildren<SurfaceSensor>();
    if (!MainAnimator.Get())
        MainAnimator = GetComponentInChildren<Animator>();
    if (!climbingSensors.Get())
        climbingSensors = GetComponentInChildren<ClimbingSensors>();
    FindRopeHook(false);
}

void AnimationController::Initialization()
{
    if (initialized)
        return;
    // Set before the work, so that a repeated call returns at once and originalHeight is not
    // measured again from a capsule that crouching or flight has shrunk.
    initialized = true;
    InicializeWithoutDestroyChildAnimator();
    HideUnusedRopeButtons();

    // The cast gives null for a missing collider or another shape; ScaleCapsule and
    // PreventStandingInLowHeadroom then return without doing anything.
    capsule = dynamic_cast<CapsuleCollider*>(coll.Get());
    if (CapsuleCollider* shape = capsule.Get())
    {
        originalHeight = shape->GetHeight();
        // A centre at half the height puts the capsule's bottom at the object's origin: height
        // 1.8, centre 0.9. ScaleCapsule keeps to the same rule.
        shape->SetCenter(Vector3::Up * (originalHeight * 0.5f));
    }
    else
        Log::Error(GetName(), " collider cannot be cast to CapsuleCollider");

    // The hashes are matched by position, so their order has to follow the order of the fields in
    // ids. A swapped pair would still compile and drive the wrong parameters.
    ids = {Animator::StringToHash("Flying"),
           Animator::StringToHash("NearWall"),
           Animator::StringToHash("Gliding"),
           Animator::StringToHash("UseSuperheroLandings"),
           Animator::StringToHash("Strafe"),
           Animator::StringToHash("StrafeDir"),
           Animator::StringToHash("Forward"),
           Animator::StringToHash("IsOnWater"),
           Animator::StringToHash("Sprint"),
           Animator::StringToHash("IsFlying"),
           Animator::StringToHash("GroundedSpeedMultiplier"),
           Animator::StringToHash("IsMoving"),
           Animator::StringToHash("Turn"),
           Animator::StringToHash("Crouch"),
           Animator::StringToHash("Reset"),
           Animator::StringToHash("Die"),
           Animator::StringToHash("OnGround"),
           Animator::StringToHash("Jump"),
           Animator::StringToHash("JumpLeg"),
           Animator::StringToHash("DoSmash"),
           Animator::StringToHash("DoMelee"),
           Animator::StringToHash("MeleeWeaponAttackSpeed"),
           Animator::StringToHash("Melee"),
           Animator::StringToHash("MeleeWeaponType"),
           Animator::StringToHash("RangedWeaponShoot"),
           Animator::StringToHash("RangedWeaponType"),
           Animator::StringToHash("RangedWeaponRecharge"),
           Animator::StringToHash("GetIn"),
           Animator::StringToHash("GetOut"),
           Animator::StringToHash("StartInCar"),
           Animator::StringToHash("JumpOut"),
           Animator::StringToHash("ForceGet"),
           Animator::StringToHash("DeadInCar"),
           Animator::StringToHash("CharacterLeftFromVehicle"),
           Animator::StringToHash("VehicleType"),
           Animator::StringToHash("ShootRopeFly"),
           Animator::StringToHash("ShootRopeDrag"),
           Animator::StringToHash("RopeFail")};
    // The ground casts use this resolved mask and not the setting, so a later change of
    // GroundLayerMask does not reach them by itself.
    groundMask = LayerTable::Project().NamedMask(advancedSettings.GroundLayerMask);
    simpleStaticLayer = LayerTable::Project().NameToLayer("SimpleStaticObject");
    complexStaticLayer = LayerTable::Project().NameToLayer("ComplexStaticObject");
    if (const Rigidbody* body = rbody.Get())
        defaultDrag = body->GetDrag();

    // The animator on the model's root drives it; a child animator only lends its skeleton.
    if (Animator* own = GetComponent<Animator>())
    {
        MainAnimator = own;
        // The search may list his own animator too, hence the comparison; the first other one with
        // an avatar lends it and ends the loop.
        for (Animator* child : GetGameObject().GetComponentsInChildren<Animator>())
            if (child != own && child->GetAvatar())
            {
                own->SetAvatar(child->GetAvatar());
                break;
            }
    }
    UpdatePlayerStats();
}

void AnimationController::SetAnimator(Animator* animator)
{
    MainAnimator = animator;
}

// Derives the flight speeds from the defaults, not from their last values, so repeated calls do
// not compound. A default of 20 with a multiplier of 1.5 gives 30, and 15 for strafing and flying
// backwards. Without a player or his stats the former values stay.
void AnimationController::UpdatePlayerStats()
{
    ::Player* hero = player.Get();
    if (!hero || !hero->stats.Get())
        return;
    meleeWeaponAttackSpeedMultipler = hero->stats->GetPlayerStat(StatsList::MeleeWeaponAttackSpeed);
    const float flight = hero->stats->GetPlayerStat(StatsList::SuperFlySpeedMult);
    SuperFlySpeed = SuperFlyDefaultSpeed * flight;
    SuperFlyStrafeSpeed = SuperFlyBackwardsSpeed = SuperFlyDefaultSpeed * flight * 0.5f;
    SuperFlySprintSpeed = SuperFlyDefaultSprintSpeed * flight;
}

void AnimationController::OnFixedUpdate()
{
    // Counts physics steps for AnimOnGroundCheck, which sets it back to zero when it takes a
    // fall-velocity sample.
    FUCounts += 1.0f;
    if (UseSuperFly)
        AutoResetButtonsState();
}

void AnimationController::Move(const Input& record)
{
    if (!MainAnimator.Get() || !rbody.Get())
        return;
    // Kept as a member because the stages change it, ConvertMoveInput by scaling the movement, and
    // because the animator callbacks read it after Move has returned.
    input = record;
    // Comes before the state update, which reads isSuperFlying, so that a flight begun or ended
    // here would count within the same step.
    if (isPlayer)
        SuperFlyStep();
    UpdateAnimState();

    Rigidbody& body = *rbody.Get();
    // A Move within Move (a fatal landing resets him) adds its writes to the outer step's.
    const bool outermost = !stepGravity;
    // From here to the end of the step SetBodyGravity writes to stepGravity, so the stages may
    // switch gravity back and forth and the body receives only the last value.
    if (outermost)
        stepGravity = body.GetUseGravity();
    lookPos = input.lookPos;
    velocity = body.GetVelocity();

    ConvertMoveInput();
    TurnTowardsCameraForward();
    ScaleCapsule();
    ApplyExtraTurnRotation();

    // Has to precede friction and the velocities, as both choose by the animOnGround it sets.
    AnimOnGroundCheck();
    SetFriction();

    const bool heroFlying = isPlayer && isSuperFlying;
    // A swimmer takes the first branch, but ShouldStickToTheGround refuses him, so neither set of
    // velocities touches him. A flying hero is passed over as well: OnAnimatorMove calls
    // SuperFlyMovement for him.
    if (animOnGround || IsSwimming())
    {
        if (ShouldStickToTheGround() && !heroFlying)
            HandleGroundedVelocities();
    }
    else if (!heroFlying)
        HandleAirborneVelocities();

    if (isPlayer)
    {
        if (EnableClimbWalls && !isSuperFlying)
            WallClimbCheck();
        if ((useRope || (isSuperFlying && UseRopeWhileFlying)) &&
            !(animState == AnimState::Fly && input.sprint))
            HandleRopeStage();
    }

    // Comes last because it shows the state, velocity and ground flag the earlier stages have
    // settled.
    UpdateAnimator();
    if (outermost)
    {
        body.SetUseGravity(*stepGravity);
        stepGravity.reset();
    }
    // Overwrites whatever velocity a stage may have set on the body directly; a stage has to
    // change the member for its result to last.
    body.SetVelocity(velocity);
}

// Outside a step the write goes straight to the body; within one it waits in stepGravity for the
// outermost Move.
void AnimationController::SetBodyGravity(bool on)
{
    if (stepGravity)
        stepGravity = on;
    else if (Rigidbody* body = rbody.Get())
        body->SetUseGravity(on);
}

// During a step this returns the pending value, so a stage sees what an earlier one has chosen
// although the body does not have it yet.
bool AnimationController::BodyGravity() const
{
    if (stepGravity)
        return *stepGravity;
    const Rigidbody* body = rbody.Get();
    return body && body->GetUseGravity();
}

void AnimationController::UpdateAnimState()
{
    // The default follows isSuperFlying, so falling back to it after aiming or a reset gives Fly
    // in the air and Move on foot. A default other than these two is left alone.
    if (defAnimState == AnimState::Fly && !isSuperFlying)
        defAnimState = AnimState::Move;
    else if (defAnimState == AnimState::Move && isSuperFlying)
        defAnimState = AnimState::Fly;

    const bool aim = input.AttackState && input.AttackState->Aim;
    switch (animState)
    {
    case AnimState::Move:
    case AnimState::MoveAim:
    case AnimState::Crouch:
    case AnimState::Fly:
    case AnimState::FlyAim: {
        // Flight is judged by the state he entered with. A crouch request in flight is passed over
        // and the aim or the default decides instead.
        const bool flying = animState == AnimState::Fly || animState == AnimState::FlyAim;
        if (input.die)
            animState = AnimState::Death;
        else if (input.crouch && !flying)
            animState = AnimState::Crouch;
        else if (aim)
            animState = flying ? AnimState::FlyAim : AnimState::MoveAim;
        else
            animState = defAnimState;
        break;
    }
    case AnimState::Death:
        // Death holds against every input but a reset, a repeated die included.
        if (input.reset)
            animState = defAnimState;
        break;
    case AnimState::Jump:
        // Here only flight ends a jump. Otherwise it ends on landing, in AnimOnGroundCheck, or in
        // HandleAirborneVelocities once he falls fast enough.
        if (isSuperFlying)
            animState = AnimState::Fly;
        break;
    // Input alone does not end these states, not even a request to die or crouch.
    case AnimState::Obstacle:
    case AnimState::WallClimb:
    case AnimState::GetInOutVehicle:
        break;
    }
}

void AnimationController::ConvertMoveInput()
{
    // With a multiplier of 0.5 a full stick gives 0.5 when walking and 1.0 when sprinting. The
    // later stages read the scaled values, so jumps and air control are scaled too.
    if (!input.sprint)
    {
        input.camMove = input.camMove * moveToSprintMultiplier;
        input.inputMove = input.inputMove * moveToSprintMultiplier;
    }
    if (input.AttackState && input.AttackState->Aim)
    {
        // In MoveAim the turn toward the look point is made by OnAnimatorMove, so no steering is
        // left over here to compete with it.
        forwardAmount = turnAmount = strafeAmount = 0.0f;
        return;
    }
    if (!isSuperFlying || input.sprint)
    {
        // In his own frame z is ahead and x to the right. For a figure facing along z, a camMove
        // of (1, 0, 1) gives forward 1, strafe 1 and a turn of about 0.785, in radians.
        const Vector3 local = ToModelLocal(input.camMove);
        forwardAmount = local.z;
        turnAmount = Mathf::Atan2(local.x, local.z);
        strafeAmount = local.x;
        return;
    }
    // Flight without sprint takes the stick as it is: sideways input strafes and does not turn
    // him.
    turnAmount = 0.0f;
    strafeAmount = input.inputMove.x;
    forwardAmount = input.inputMove.y;
}

void AnimationController::TurnTowardsCameraForward()
{
    // The look point steers only when the movement has almost no forward or backward part, a pure
    // sidestep included.
    if (Mathf::Abs(forwardAmount) >= 0.01f)
        return;
    const Vector3 local = Model().InverseTransformPoint(lookPos);
    const float angle = Mathf::Atan2(local.x, local.z) * Mathf::Rad2Deg;
    // An angle of 60 degrees with an autoTurnSpeed of 2 adds 0.12 to turnAmount. Up to the
    // threshold nothing is added, so small movements of the look point do not turn him.
    if (Mathf::Abs(angle) > advancedSettings.autoTurnThresholdAngle)
        turnAmount += angle * advancedSettings.autoTurnSpeed * 0.001f;
}

void AnimationController::ScaleCapsule()
{
    CapsuleCollider* shape = capsule.Get();
    if (!shape)
        return;
    float factor = 1.0f;
    // A crouch shrinks the capsule only on the ground; once he is in the air the target is the
    // full height again.
    if (animState == AnimState::Crouch && animOnGround)
        factor = advancedSettings.crouchHeightFactor;
    else if (animState == AnimState::Fly || animState == AnimState::FlyAim)
        factor = advancedSettings.FlyHeightFactor;
    const float dt = Time::DeltaTime();
    const float height = originalHeight * factor;
    // At 4 m/s and 0.02 s a step changes the height by 0.08 m, so shrinking from 1.8 to 0.9 takes
    // 12 steps. A difference of up to 0.01 m counts as reached.
    if (Mathf::Abs(shape->GetHeight() - height) > 0.01f)
        shape->SetHeight(Mathf::MoveTowards(shape->GetHeight(), height, CapsuleHeightRate * dt));
    // The centre heads for half the target height at half the height's rate, so the capsule's
    // bottom stays at his feet while both are moving. Changing one rate without the other would
    // lift or sink it on the way.
    const Vector3 centre = Vector3::Up * (height * 0.5f);
    if (shape->GetCenter() != centre)
        shape->SetCenter(Vector3::MoveTowards(shape->GetCenter(), centre, CapsuleCentreRate * dt));
}

// Decides whether ApplyExtraTurnRotation may steer. MoveAim is left out because OnAnimatorMove
// turns him toward the look point.
bool AnimationController::CanRotate() const
{
    return animState == AnimState::Move || animState == AnimState::Crouch || animState == AnimState::Fly;
}

void AnimationController::ApplyExtraTurnRotation()
{
    if (!CanRotate())
        return;
    // With 180 standing and 360 moving, a forwardAmount of 0.5 gives 270 degrees per second for
    // each radian of turnAmount. Moving backward clamps to zero and so uses the stationary rate.
    const float rate = Mathf::Lerp(advancedSettings.stationaryTurnSpeed, advancedSettings.movingTurnSpeed,
                                   Mathf::Clamp01(forwardAmount));
    const float degrees = rate * turnAmount * Time::DeltaTime();
    // The yaw is multiplied from the left, which turns him about the world's vertical axis
    // whatever his tilt.
    if (degrees != 0.0f)
        rbody->SetRotation(Quaternion::AngleAxis(degrees, Vector3::Up) * rbody->GetRotation());
}

// Settles animOnGround for the step: water first, then the test for a rising jump, then the
// sensor. On the way it glues him to the surface, sets gravity and reports landings;
// HandleAirborneVelocities runs later and has the last word on gravity in the air.
void AnimationController::AnimOnGroundCheck()
{
    if (animState == AnimState::Obstacle)
        return;
    Rigidbody& body = *rbody.Get();
    const bool swimming = IsSwimming();
    if (swimming && !ropeIsActive)
    {
        SetBodyGravity(false);
        animState = AnimState::Move;
    }
    // Kept from the previous step, so that a landing can be told as the change from false to true.
    const bool wasOnGround = animOnGround;

    bool consultSensor = true;
    // The limit is half the last take-off speed, since a jump rewrites jumpPower. After a take-off
    // at 30 the sensor is ignored while he rises at 15 or more, and animOnGround keeps the value
    // the jump gave it.
    if (velocity.y >= jumpPower * 0.5f)
    {
        // Still rising from a take-off: the ground under the feet must not cut the jump short.
        if (isSuperFlying)
            animOnGround = false;
        else
            consultSensor = false;
    }
    else
    {
        // He counts as airborne, and outside water and flight has gravity, until the sensor below
        // finds ground.
        animOnGround = false;
        if (!isSuperFlying && !swimming)
            SetBodyGravity(true);
    }

    if (consultSensor)
    {
        SurfaceSensor* sensor = surfaceSensor.Get();
        // Without a sensor he is not on the ground by this test, so he is handled as airborne.
        animOnGround = sensor && sensor->AboveGround();
        if (animOnGround)
        {
            if (ShouldStickToTheGround() && !isSuperFlying)
            {
                const Vector3 position = body.GetPosition();
                const Vector3 target(position.x, sensor->CurrGroundSurfaceHeight(), position.z);
                const Transform& model = Model();
                if (velocity.y <= 0.0f &&
                    !Physics::Raycast(model.GetPosition(), model.GetForward(), GlueWallRay, groundMask))
                {
                    // With a groundStickyEffect of 5 and a forward speed of 2, a step of 0.02 s
                    // moves him at most 2 * 0.02 * 5 = 0.2 m. Across a gap of more than 0.2 m the
                    // speed rises to 5 and the step to 0.5 m. The floor of 0.1 lets a standing
                    // figure settle too, and MoveTowards does not overshoot the surface.
                    float speed = Mathf::Max(Vector3::Dot(velocity, model.GetForward()), 0.1f);
                    if (Mathf::Abs(target.y - position.y) > GlueStepHeight)
                        speed = Mathf::Max(speed, advancedSettings.groundStickyEffect);
                    body.SetPosition(Vector3::MoveTowards(
                        position, target, speed * Time::DeltaTime() * advancedSettings.groundStickyEffect));
                    // Only the heading is kept, so a tilt he brought to the ground is removed.
                    const Quaternion upright = Quaternion::Euler(0.0f, model.GetEulerAngles().y, 0.0f);
                    body.SetRotation(upright);
                    // The transform is set along with the body, so that the later stages, which
                    // read Model(), already see the upright pose in this step.
                    GetTransform().SetRotation(upright);
                }
                SetGliding(false);
                // The glue holds him to the surface, so gravity is not needed there and does not
                // pull him down a slope.
                SetBodyGravity(false);
            }
            // Changed only after the test for sticking above, so on touch-down from a jump the
            // glue waits for the next step, while HandleGroundedVelocities can already run in this
            // one.
            if (animState == AnimState::Jump)
                animState = defAnimState;
        }
    }

    // CanJump counts its delay from this time, so the pause between jumps begins at the landing
    // and not at the take-off.
    if (!animOnGround)
        lastAirTime = Time::CurrentTime();
    // Fires once per landing, on the step in which the flag turns true. The callback gets the
    // speed in his own frame, where z is ahead, and only afterwards is the horizontal part
    // dropped.
    if (!wasOnGround && animOnGround && !isSuperFlying && OnFallImpactCallback)
    {
        OnFallImpactCallback(prevFallVelocity);
        velocity.x = velocity.z = 0.0f;
    }
    // The landing sees a velocity of up to five steps before touch-down, not the zeroed one.
    if (FUCounts >= FallSamplePeriod)
    {
        prevFallVelocity = ToModelLocal(velocity);
        FUCounts = 0.0f;
    }
}

// Names the cases in which neither the glue nor the grounded velocities may act. Both work against
// vertical movement and would end a jump, a climb, a flight or a rope pull at the surface it
// starts from.
bool AnimationController::ShouldStickToTheGround() const
{
    return animState != AnimState::Jump && animState != AnimState::WallClimb && animState != AnimState::Fly &&
           animState != AnimState::FlyAim && !ropeIsActive && !IsSwimming();
}

void AnimationController::SetFriction()
{
    Collider* collider = coll.Get();
    if (!collider)
        return;
    // High friction is for a figure at rest on the ground; as soon as there is move input the
    // smooth material returns, or the floor would brake him.
    const bool standing = animOnGround && !isSuperFlying && IsNearlyZero(input.camMove);
    const PhysicMaterial& wanted =
        standing ? advancedSettings.highFrictionMaterial : advancedSettings.zeroFrictionMaterial;
    // The material is set only on a change, told by its name, so the two materials need different
    // names to be swapped.
    if (collider->GetMaterial().name != wanted.name)
        collider->SetMaterial(wanted);
    if (!standing)
    {
        Rigidbody& body = *rbody.Get();
        // All rotation locks are cleared before pitch and roll are frozen again, which frees a yaw
        // locked elsewhere and leaves position locks as they were. While he stands, the
        // constraints are not touched.
        const std::uint32_t constraints = (body.GetConstraints() & ~FreezeRotation) | FreeYawRotation;
        if (constraints != body.GetConstraints())
            body.SetConstraints(constraints);
    }
}

void AnimationController::HandleGroundedVelocities()
{
    const float dt = Time::DeltaTime();
    // The glue looks after his height, so vertical speed is dropped in each step. This has to come
    // before the jump below, which sets it anew.
    velocity.y = 0.0f;
    if (IsNearlyZero(input.camMove))
        velocity.x = velocity.z = 0.0f;

    // Holding the button charges and letting it go jumps: 0.4 s held gives a charge of 0.4, and
    // from one second on it stays at 1.
    if (input.jump)
    {
        jumpPowerFill = Mathf::Clamp01(jumpPowerFill + dt);
        jumpPowerState = true;
    }
    else if (jumpPowerState)
    {
        // A refused release is tried again in the following steps while the charge drains. A
        // charge of 0.3 lasts about 0.2 s, so a button released just before a jump becomes
        // possible still counts, with less power.
        if (CanJump())
        {
            // A charge of 0.4 with a minJumpPower of 0.2 gives 0.6 * 35 = 21 m/s. The result stays
            // in jumpPower, where AnimOnGroundCheck uses it to recognize the rise.
            jumpPower = (jumpPowerFill + minJumpPower) * JumpPowerScale;
            JumpEvent.Raise();
            // Flag and state change at once, so UpdateAnimator shows the take-off in this same
            // step and the glue does not pull him back in the next.
            animOnGround = false;
            animState = AnimState::Jump;
            // The horizontal speed comes from the input and not from the run before it. The whole
            // vector is assigned, so the vertical part has to be written after it.
            velocity = input.camMove * airSpeed;
            velocity.y = jumpPower;
            jumpPowerState = false;
            jumpPowerFill = 0.0f;
        }
        else
        {
            jumpPowerFill = Mathf::Max(0.0f, jumpPowerFill - JumpDrainRate * dt);
            if (jumpPowerFill <= 0.01f)
            {
                jumpPowerState = false;
                jumpPowerFill = 0.0f;
            }
        }
    }
    if (GameObject* model = CharacterModel.Get())
        model->GetTransform().SetLocalRotation(Quaternion::Identity);
}

bool AnimationController::CanJump() const
{
    if (animState != AnimState::Move && animState != AnimState::Jump && animState != AnimState::WallClimb &&
        animState != AnimState::GetInOutVehicle)
        return false;
    // Ties the jump to a state name in the animator: were the state renamed there, this test would
    // refuse every jump.
    if (!MainAnimator->GetCurrentAnimatorStateInfo(BaseLayer).IsName("Grounded"))
        return false;
    if (!(Time::CurrentTime() > lastAirTime + advancedSettings.jumpRepeatDelayTime))
        return false;
    // The stamina test applies to a player only; a figure without one jumps without it.
    if (const ::Player* hero = player.Get(); hero && !hero->EnoughStaminaForJump())
        return false;
    if (const Collider* collider = coll.Get())
    {
        const Bounds bounds = collider->GetBounds();
        // The start lies 0.2 m inside the top of the bounds, so that a ceiling touching his head
        // is still ahead of the ray.
        const Vector3 top =
            Vector3(bounds.center.x, bounds.Max().y, bounds.center.z) - Model().GetUp() * 0.2f;
        if (DebugLog)
            Debug::DrawRay(top, Model().GetUp() * HeadroomRay, Color::Yellow);
        if (Physics::Raycast(top, Model().GetUp(), HeadroomRay, groundMask))
            return false;
    }
    return true;
}

void AnimationController::HandleAirborneVelocities()
{
    Rigidbody& body = *rbody.Get();
    const float dt = Time::DeltaTime();
    // The ground check has just switched gravity on; a climber or a rope flight must not feel it, nor
    // the extra gravity below, or he sinks down the wall every step.
    SetBodyGravity(!ropeIsActive && animState != AnimState::WallClimb);

    if (!useGravityMults)
    {
        // An airControl of 2 at 0.02 s closes 4 percent of the gap to the wanted speed in each
        // step. The target repeats velocity.y, so the blend leaves the fall alone.
        const Vector3 target(input.camMove.x * airSpeed, velocity.y, input.camMove.z * airSpeed);
        velocity = Vector3::Lerp(velocity, target, dt * airControl);
    }
    else
        gravityMultiplier = animState == AnimState::Move ? fallGravityMultiplier : jumpGravityMultiplier;

    if (BodyGravity())
    {
        const Rigidbody* main = human.Get() ? human->MainRigidbody() : nullptr;
        const float mass = main ? main->GetMass() : body.GetMass();
        const Vector3 gravity = Physics::GetGravity();
        // The physics step applies gravity once by itself, so only the rest is added: a multiplier
        // of 3 adds twice gravity, a multiplier of 1 nothing. That is why the force is tied to
        // gravity being on.
        body.AddForce((gravity * gravityMultiplier - gravity) * mass);
    }

    if (isPlayer)
    {
        velocity = velocity + Model().GetForward() * AirForwardPush;
        // Beyond this speed the jump counts as a fall. With useGravityMults the next step then
        // takes the fall multiplier in place of the jump's.
        if (velocity.y < -jumpToFallSpeed && animState == AnimState::Jump)
            animState = AnimState::Move;
        // The glide is judged by the speed before the cap below, and the height is asked for only
        // once he falls fast enough.
        SetGliding(velocity.y < -fallToGlideSpeed && EnoughHeightForGlide());
        velocity.y = Mathf::Max(velocity.y, -MaxFallSpeed);
    }
}

void AnimationController::UpdateAnimator()
{
    Animator& animator = *MainAnimator.Get();
    if (!animator.IsInitialized())
        return;
    const float dt = Time::DeltaTime();
    const AttackState* attack = input.AttackState;
    const bool swimming = IsSwimming();

    animator.SetBool(ids.Flying,
                     ropeState == RopeShootState::FlyStarting || ropeState == RopeShootState::Flying);
    // Root motion moves him on the ground, in flight and in water; in a jump or a fall the
    // velocity from Move carries him.
    animator.SetApplyRootMotion(animOnGround || isSuperFlying || swimming);
    animator.SetBool(ids.NearWall, hasWall);
    animator.SetBool(ids.Gliding, gliding);
    animator.SetBool(ids.UseSuperheroLandings, useSuperheroLandings);
    animator.SetBool(ids.Strafe, attack && attack->Aim);
    animator.SetFloat(ids.StrafeDir, strafeAmount);
    animator.SetFloat(ids.Forward, forwardAmount, ForwardDampTime, dt);
    animator.SetBool(ids.IsOnWater, swimming);
    animator.SetBool(ids.Sprint, input.sprint);
    animator.SetBool(ids.IsFlying, isSuperFlying);
    if (const Human* body = human.Get(); body && body->IsTransformer)
    {
        float speed = advancedSettings.DefaultSpeedMult;
        if (body->IsDrowning)
        {
            // Replaces the value written above, so it has to come after it: a drowning transformer
            // still counts as swimming but does not show it.
            animator.SetBool(ids.IsOnWater, false);
            speed = advancedSettings.UnderWaterSpeedMult;
        }
        animator.SetFloat(ids.GroundedSpeedMultiplier, speed);
    }
    animator.SetBool(ids.IsMoving, strafeAmount != 0.0f || forwardAmount < -0.1f || forwardAmount > 0.1f);
    // isAiming was set by the last OnAnimatorMove. While it holds, "Turn" and "Crouch" keep their
    // former values.
    if (!isAiming)
    {
        animator.SetFloat(ids.Turn, turnAmount * static_cast<float>(turnAnimMult), ForwardDampTime, dt);
        animator.SetBool(ids.Crouch, animState == AnimState::Crouch);
    }
    // Both in one step: "Die" is written last, so death wins.
    if (input.reset)
    {
        animator.SetTrigger(ids.Reset);
        animator.ResetTrigger(ids.Die);
    }
    if (input.die)
    {
        animator.SetTrigger(ids.Die);
        animator.ResetTrigger(ids.Reset);
    }
    animator.SetBool(ids.OnGround, animOnGround);
    // On the ground the parameter is not written and keeps the last airborne speed.
    if (!animOnGround && !swimming)
        animator.SetFloat(ids.Jump, velocity.y);
    if (animOnGround)
    {
        // normalizedTime counts whole loops as well, and Repeat keeps the fraction: 3.4 with an
        // offset of 0.2 gives 0.6. That is the second half of the cycle, so the sign is turned and
        // the other leg leads.
        const float cycle = Mathf::Repeat(animator.GetCurrentAnimatorStateInfo(BaseLayer).normalizedTime +
                                              advancedSettings.runCycleLegOffset,
                                          1.0f);
        animator.SetFloat(ids.JumpLeg, cycle >= 0.5f ? -forwardAmount : forwardAmount);
    }
    // A figure at rest keeps the speed last set, and a multiplier below 1 is not applied at all.
    if (animSpeedMultiplier >= 1.0f && !IsNearlyZero(input.camMove))
        animator.SetSpeed(animOnGround && !isSuperFlying ? animSpeedMultiplier : 1.0f);

    // Both are put back in each step before UpdateMeleeParameters, which reverses them for a smash
    // only, so neither outlasts the attack.
    animator.SetBool(ids.DoSmash, false);
    useIKLook = true;
    UpdateMeleeParameters();
    const RangedAttackState ranged = attack ? attack->RangedAttackState : RangedAttackState::None;
    animator.SetBool(ids.RangedWeaponShoot, ranged == RangedAttackState::Shoot);
    animator.SetInteger(ids.RangedWeaponType, attack ? static_cast<int>(attack->RangedWeaponType) : -1);
    animator.SetBool(ids.RangedWeaponRecharge, ranged == RangedAttackState::Recharge);
}

void AnimationController::UpdateMeleeParameters()
{
    Animator& animator = *MainAnimator.Get();
    TargetManager* targets = TargetManager::Instance();
    const AttackState* attack = input.AttackState;
    const MeleeAttackState melee = attack ? attack->MeleeAttackState : MeleeAttackState::None;
    if (melee == MeleeAttackState::None)
    {
        // The first idle step after a punch clears "DoMelee" and leaves the crosshair hidden; the
        // next one shows it again. A smash does not set meleePerformed, so after it the crosshair
        // returns at the first idle step.
        if (meleePerformed)
        {
            animator.SetBool(ids.DoMelee, false);
            meleePerformed = false;
        }
        else if (targets)
            targets->HideCrosshair = false;
        return;
    }
    // With a smash template the blow is a smash unless a target stands within reach of a punch.
    // Without one the first test decides and the ray is not cast.
    if (!smashTemplate.Get() || HasRobotInFront())
    {
        meleePerformed = true;
        animator.SetBool(ids.DoMelee, true);
        animator.SetFloat(ids.MeleeWeaponAttackSpeed, meleeWeaponAttackSpeedMultipler);
        animator.SetInteger(ids.Melee, static_cast<int>(melee));
        // The record cannot be null here: a null one gives MeleeAttackState::None, which has
        // returned above.
        animator.SetInteger(ids.MeleeWeaponType, static_cast<int>(attack->MeleeWeaponType));
    }
    else
    {
        useIKLook = false;
        animator.SetBool(ids.DoMelee, false);
        animator.SetBool(ids.DoSmash, true);
    }
    if (targets)
        targets->HideCrosshair = true;
}

bool AnimationController::HasRobotInFront() const
{
    const Transform& model = Model();
    // Only the length of the offset is used, as a height above his position: (0, 1.2, 0.5) lifts
    // the ray by 1.3 m.
    const float lift = human.Get() ? human->NPCShootVectorOffset().Magnitude() : 0.0f;
    const TargetManager* targets = TargetManager::Instance();
    const std::uint32_t mask =
        targets ? LayerTable::Project().NamedMask(targets->ShootingLayerMask) : Physics::DefaultRaycastLayers;
    RaycastHit hit;
    if (!Physics::Raycast(model.GetPosition() + Vector3::Up * lift, model.GetForward(), hit, RobotRayLength,
                          mask))
        return false;
    // The ray reports the nearest hit, so anything else in the mask that stands in between hides
    // the target.
    const GameObject& other = hit.collider->GetGameObject();
    return other.CompareTag("Player") || other.CompareTag("Robot");
}

void AnimationController::OnAnimatorMove()
{
    Animator* animator = MainAnimator.Get();
    Rigidbody* body = rbody.Get();
    // While he gets in or out of a vehicle, neither root motion nor aiming may move the body.
    if (!animator || !body || isGetinOutState)
        return;
    const float dt = Time::DeltaTime();
    Transform& model = Model();
    const Vector3 toLook = model.InverseTransformPoint(lookPos);

    if (animState == AnimState::MoveAim)
    {
        float degrees = Mathf::Atan2(toLook.x, toLook.z) * Mathf::Rad2Deg;
        // At 0.02 s the share is 0.2: an angle of 90 degrees turns him by 18 in the first step and
        // by 14.4 in the next, slowing as he nears the target. Without smoothing he faces it in
        // one step.
        if (input.smoothAimRotation)
            degrees *= dt * AimTurnRate;
        body->SetRotation(Quaternion::AngleAxis(degrees, Vector3::Up) * body->GetRotation());
    }
    if (animState == AnimState::WallClimb)
        ClimbingMovement();

    if (!isSuperFlying)
    {
        // The animator's turn on top of what the driver turned this step.
        body->SetRotation(animator->GetDeltaRotation() * body->GetRotation());
        if ((animOnGround || IsSwimming()) && dt > 0.0f)
        {
            // The animator gives a distance per frame and the body wants a speed: 0.06 m in 0.02 s
            // is 3 m/s at a multiplier of 1. The test of dt above keeps a zero frame time out of
            // the division.
            Vector3 move = animator->GetDeltaPosition() * (moveSpeedMultiplier / dt);
            move.y = 0.0f;
            // On the ground and in water this replaces the velocity on the body; in the air the
            // one written by Move stands.
            body->SetVelocity(pushLimit.Push(move, *body, capsule.Get(), dt));
        }
    }
    else
        SuperFlyMovement();
    const RangedAttackState ranged =
        input.AttackState ? input.AttackState->RangedAttackState : RangedAttackState::None;
    // Reloading does not count as aiming, so UpdateAnimator goes on writing "Turn" and "Crouch"
    // during it.
    isAiming = (animState == AnimState::MoveAim || animState == AnimState::FlyAim) &&
               ranged != RangedAttackState::Recharge;
}

void AnimationController::OnAnimatorIK(int)
{
    Animator* animator = MainAnimator.Get();
    const AttackState* attack = input.AttackState;
    if (!animator || !useIKLook || !attack)
        return;
    const LookAtWeights* weights = &advancedSettings.IdlelookAtWeights;
    Vector2 offset;
    if (attack->Aim || attack->CanAttack)
    {
        // Being able to attack is enough for the aim weights and the weapon's offset, even when he
        // is not aiming.
        weights = isSuperFlying ? &advancedSettings.FlyAimlookAtWeights : &advancedSettings.AimlookAtWeights;
        if (const WeaponController* weapons = weaponController.Get())
            if (const Weapon* weapon = weapons->CurrentWeapon.Get())
                offset = weapon->AimOffset;
    }
    animator->SetLookAtWeight(weights->weight, weights->bodyWeight, weights->headWeight, weights->eyesWeight,
                              weights->clampWeight);
    // A look target takes the place of the point from the input, and OnAnimatorMove turns by it
    // too until the next Move sets lookPos again.
    if (const Transform* target = lookTarget.Get())
        lookPos = target->GetPosition();
    const Transform& model = Model();
    const float distance = Vector3::Distance(model.GetPosition(), lookPos);
    // The offset grows with the distance, so it corrects the aim by the same angle at any range:
    // 0.05 is 0.5 m at 10 m and 1 m at 20 m.
    animator->SetLookAtPosition(lookPos + model.GetRight() * (offset.x * distance) +
                                Vector3::Up * (offset.y * distance));
}

void AnimationController::Reset()
{
    // The attack state is held by pointer, so this clears Aim for whoever else holds the same
    // record.
    if (input.AttackState)
        input.AttackState->Aim = false;
    input.crouch = input.die = input.jump = input.shootRope = false;
    animOnGround = true;
    // The default can still be Fly at this point; UpdateAnimState changes it to Move once
    // isSuperFlying is cleared.
    animState = defAnimState;
    SetHasWall(false);
    forwardAmount = turnAmount = strafeAmount = 0.0f;
    velocity = prevFallVelocity = Vector3::Zero;
    // The ground check inside Move asks the sensor again; with its old answer he could be taken
    // for airborne in the very step that resets him.
    if (SurfaceSensor* sensor = surfaceSensor.Get())
        sensor->SetAboveGround(true);
    ReleaseFlightHolds(); // a death in flight leaves no protection behind
    isSuperFlying = false;
    Move(input);
}

void AnimationController::SetGetInTrigger(int vehicleType)
{
    if (Animator* animator = MainAnimator.Get())
    {
        animator->SetTrigger(ids.GetIn);
        animator->SetInteger(ids.VehicleType, vehicleType);
    }
}

void AnimationController::GetInOutVehicle(int vehicleType, bool gettingIn, bool force, bool isLeft, bool jump,
                                          bool jumpInAir)
{
    Animator* animator = MainAnimator.Get();
    if (!animator)
        return;
    animator->SetBool(ids.CharacterLeftFromVehicle, isLeft);
    animator->SetBool(ids.JumpOut, jump);
    if (gettingIn)
    {
        animator->SetInteger(ids.VehicleType, vehicleType);
        animator->SetTrigger(ids.GetIn);
        animator->SetBool(ids.ForceGet, force);
    }
    else
    {
        // Get-out states are told apart from get-in ones by the hundred.
        animator->SetInteger(ids.VehicleType, vehicleType + 100);
        animator->SetTrigger(ids.GetOut);
        if (!jump)
            animator->SetBool(ids.ForceGet, force);
        else if (jumpInAir)
            animator->SetBool(ids.OnGround, false);
    }
    // Without a clip length the wait is a single frame's time, so leaving still ends through
    // ExitAnimEnd.
    const float clip = animator->GetCurrentClipLength(BaseLayer);
    const float delay = clip > 0.0f ? clip * ExitTimeMultipler : Time::DeltaTime();
    // The flag and the call that ends it are set together. For an inactive figure both are left
    // out, so he is not held in the state.
    if (!gettingIn && animator->GetGameObject().IsActiveInHierarchy())
    {
        isGetinOutState = true;
        ExitAnimEndDelay(delay);
    }
}

void AnimationController::StartInCar(int vehicleType, bool force, bool driverDead)
{
    Animator* animator = MainAnimator.Get();
    if (!animator)
        return;
    animator->SetInteger(ids.VehicleType, vehicleType);
    animator->SetBool(ids.ForceGet, force);
    animator->SetBool(ids.DeadInCar, driverDead);
    animator->SetTrigger(ids.StartInCar);
    // Keeps OnAnimatorMove from moving the body while the start clip plays.
    isGetinOutState = true;
    ExitAnimEndDelay(animator->GetCurrentClipLength(BaseLayer) * ExitTimeMultipler);
}

void AnimationController::ExitAnimStart()
{
    // While a vehicle animation is under way a second start changes nothing, so the player is not
    // disabled again.
    if (isGetinOutState)
        return;
    if (::Player* hero = player.Get())
        hero->SetEnabled(false);
    isGetinOutState = true;
}

void AnimationController::ExitAnimEndDelay(float delay)
{
    Invoke("ExitAnimEnd", delay);
}

void AnimationController::ExitAnimEnd()
{
    ::Player* hero = player.Get();
    // A late or repeated call finds the flag cleared and does nothing, so a delayed call and a
    // direct one may both arrive.
    if (!isGetinOutState || !hero)
        return;
    hero->SetEnabled(true);
    if (Collider* collider = hero->GetComponent<Collider>())
        collider->SetEnabled(true);
    // Releases him from whatever parent he has; a transformer keeps his.
    if (!hero->IsTransformer)
        GetTransform().SetParent(nullptr);
    hero->ResetRotation();
    isGetinOutState = false;
}

void AnimationController::NotAnimatedGetInOutVehicle(bool on, GameObject* object)
{
    if (object)
        object->SetActive(!on);
}

void AnimationController::Smash()
{
    GameObject* prefab = smashTemplate.Get();
    if (!prefab)
        return;
    const Transform& model = GetTransform();
    // The offset is laid along his own axes, so (0, 0, 1.5) is 1.5 m ahead of him whatever his
    // heading.
    const Vector3 at = model.GetPosition() + model.GetRight() * SmashOffset.x + model.GetUp() * SmashOffset.y +
                       model.GetForward() * SmashOffset.z;
    Explosion::SetOff(*prefab, at, human.Get(), {&GetGameObject()});
}

void AnimationController::SetSpeedMults(const Vector2& value)
{
    moveSpeedMultiplier = value.x;
    animSpeedMultiplier = value.y;
}

bool AnimationController::CanShootInCurrentState() const
{
    // Tested first because a rope or a climb forbids shooting even when the ground flag or flight
    // would allow it.
    if (ropeIsActive || animState == AnimState::WallClimb)
        return false;
    return isSuperFlying || IsSwimming() || animOnGround;
}

bool AnimationController::NeedSpeedCheckInCurrentState() const
{
    return !isSuperFlying && !useSuperheroLandings && !useRope && animOnGround && isGetinOutState;
}

bool AnimationController::NeedCollisionCheckInCurrentState() const
{
    if (ropeIsActive || gliding)
        return false;
    return !(isSuperFlying && RDCollInvulOnFly);
}

void AnimationController::PreventStandingInLowHeadroom()
{
    const CapsuleCollider* shape = capsule.Get();
    if (input.crouch || !shape || !rbody.Get())
        return;
    const float radius = shape->GetRadius() * 0.5f;
    RaycastHit hit;
    // Sweeps a sphere of half the capsule's radius up from his feet. With a radius of 0.4 and a
    // standing height of 1.8 it starts 0.2 m up and travels 1.6 m. The standing height is used,
    // not the current one, which a crouch may have shortened, and the narrow sphere passes a wall
    // at his shoulder.
    if (Physics::SphereCast(rbody->GetPosition() + Vector3::Up * radius, radius, Vector3::Up, hit,
                            originalHeight - radius, groundMask))
        animState = AnimState::Crouch;
}

bool AnimationController::IsSwimming() const
{
    const Human* body = human.Get();
    return body && body->IsSwiming;
}

Transform& AnimationController::Model() const
{
    return GetTransform();
}

// For directions such as velocity and input. Points such as lookPos go through
// InverseTransformPoint, which also takes his position into account.
Vector3 AnimationController::ToModelLocal(const Vector3& direction) const
{
    return Model().InverseTransformDirection(direction);
}
