/*
 * Drives an NPC's body and animator from one Input per call of Move. Move turns the input into
 * forward, strafe and turn amounts, finds the ground, picks friction and velocity, and passes the
 * result to the animator. While grounded, the animator's root motion moves the body through
 * AnimatorMove; in the air the velocity worked out here does. The steps share the members
 * velocity, onGround and the three amounts, so their order matters. Init must supply the animator,
 * body and root before Move does anything, and DeInit puts back the settings changed on them.
 */
#include "game/population/SmartHumanoidAnimationController.h"

#include "engine/animation/Animator.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/TargetManager.h"
#include "game/core/PoolManager.h"
#include "game/population/BaseNPC.h"
#include "game/weapons/Explosion.h"

#include <algorithm>
#include <cmath>
#include <limits>

static const bool smartHumanoidAnimationControllerType =
    ComponentTypes::Register<SmartHumanoidAnimationController>("SmartHumanoidAnimationController");

void SmartHumanoidAnimationController::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("LookTarget", LookTarget);
    visitor.Field("DebugLog", DebugLog);
    visitor.Field("AutoTurnThresholdAngle", AutoTurnThresholdAngle);
    visitor.Field("AutoTurnSpeed", AutoTurnSpeed);
    visitor.Field("StationaryTurnSpeed", StationaryTurnSpeed);
    visitor.Field("MovingTurnSpeed", MovingTurnSpeed);
    visitor.Field("MoveSpeedMultiplier", MoveSpeedMultiplier);
    visitor.Field("GroundLayerMask", GroundLayerMask);
    visitor.Field("GroundStickyEffect", GroundStickyEffect);
    visitor.Field("ZeroFrictionMaterial", ZeroFrictionMaterial);
    visitor.Field("HighFrictionMaterial", HighFrictionMaterial);
    visitor.Field("GravityMultiplier", GravityMultiplier);
    visitor.Field("LookAtWeights", LookAtWeights);
    visitor.Field("SmashPrefab", SmashPrefab);
}

void SmartHumanoidAnimationController::OnCreate()
{
    forwardHash = Animator::StringToHash("Forward");
    turnHash = Animator::StringToHash("Turn");
    onGroundHash = Animator::StringToHash("OnGround");
    strafeHash = Animator::StringToHash("Strafe");
    strafeDirHash = Animator::StringToHash("StrafeDir");
    doMeleeHash = Animator::StringToHash("DoMelee");
    meleeHash = Animator::StringToHash("Melee");
    // UpdateAnimator uses this hash under the same tag check, so other NPCs never touch it.
    if (IsRobotOrBoss())
        doSmashHash = Animator::StringToHash("DoSmash");
    rangedWeaponTypeHash = Animator::StringToHash("RangedWeaponType");
    rangedWeaponShootHash = Animator::StringToHash("RangedWeaponShoot");
    rangedWeaponRechargeHash = Animator::StringToHash("RangedWeaponRecharge");
    forceGetVehicleHash = Animator::StringToHash("ForceGet");
    meleeWeaponTypeHash = Animator::StringToHash("MeleeWeaponType");
    isMovingHash = Animator::StringToHash("IsMoving");
    startInCarHash = Animator::StringToHash("StartInCar");
    deadInCarHash = Animator::StringToHash("DeadInCar");
    vehicleTypeHash = Animator::StringToHash("VehicleType");
    // Room for a full set of ray hits, so the copy made in every ground check need not allocate.
    groundHits.reserve(GroundHitSlots);
}

bool SmartHumanoidAnimationController::IsRobotOrBoss() const
{
    return GetGameObject().CompareTag("Robot") || GetGameObject().CompareTag("Boss");
}

std::uint32_t SmartHumanoidAnimationController::GroundMask() const
{
    return LayerTable::Project().NamedMask(GroundLayerMask);
}

// The parts may be absent. Without a model or collider only the friction step is skipped, while
// Move does nothing at all without an animator or body.
void SmartHumanoidAnimationController::Init(BaseNPC& controlledNPC)
{
    controlledAnimator = controlledNPC.NPCAnimator.Get();
    rbody = controlledNPC.NPCRigidbody.Get();
    GameObject* model = controlledNPC.RootModel.Get();
    mainCollider = model ? model->GetComponent<Collider>() : nullptr;
    rootTransform = &controlledNPC.GetTransform();
}

// Turns gravity and root motion back on and clears the friction material, since Move may have left
// them in any state. This has to happen before the references are dropped.
void SmartHumanoidAnimationController::DeInit()
{
    if (Rigidbody* body = rbody.Get())
        body->SetUseGravity(true);
    if (Animator* animator = controlledAnimator.Get())
        animator->SetApplyRootMotion(true);
    if (Collider* collider = mainCollider.Get())
        collider->SetMaterial(PhysicMaterial());
    controlledAnimator = nullptr;
    rbody = nullptr;
    mainCollider = nullptr;
    rootTransform = nullptr;
}

// Reads back the flag that StartInCar sets from its force argument, so the animator itself holds
// this state.
bool SmartHumanoidAnimationController::CantMove() const
{
    const Animator* animator = controlledAnimator.Get();
    return animator && animator->GetBool(forceGetVehicleHash);
}

void SmartHumanoidAnimationController::StartInCar(VehicleType vehicleType, bool force, bool driverDead)
{
    Animator* animator = controlledAnimator.Get();
    if (!animator)
        return;
    // The parameters are written before the trigger, so the transition it starts already sees the
    // right vehicle, force and driver state.
    animator->SetInteger(vehicleTypeHash, static_cast<int>(vehicleType));
    animator->SetBool(forceGetVehicleHash, force);
    animator->SetBool(deadInCarHash, driverDead);
    animator->SetTrigger(startInCarHash);
}

void SmartHumanoidAnimationController::Move(const Input& newInput)
{
    Rigidbody* body = rbody.Get();
    if (!controlledAnimator.Get() || !body || !rootTransform.Get())
        return;
    // The body's velocity is read once, changed by the steps below and written back once at the
    // end. The ground check needs the turn amount from the two steps before it, and friction,
    // velocity and animator need the onGround it sets.
    input = newInput;
    lookPos = input.LookPos;
    velocity = body->GetVelocity();
    ConvertMoveInput();
    TurnTowardsLookPos();
    CheckGround(ExtraTurnRotation());
    SetFriction();
    HandleVelocity();
    UpdateAnimator();
    body->SetVelocity(velocity);
}

void SmartHumanoidAnimationController::ConvertMoveInput()
{
    Vector3 local = rootTransform->InverseTransformDirection(input.CamMove);
    // The angle in radians from the NPC's front to the wanted direction: straight ahead gives 0,
    // directly right about 1.57, directly behind about 3.14. No input gives 0.
    turnAmount = std::atan2(local.x, local.z);
    forwardAmount = local.z;
    strafeAmount = local.x;
    // While aiming, the raw input axes replace the amounts, so the NPC can step sideways and back
    // without turning that way. The turn amount stays as computed.
    if (input.AttackState.Aim)
    {
        forwardAmount = input.InputMove.y;
        strafeAmount = input.InputMove.x;
    }
}

void SmartHumanoidAnimationController::TurnTowardsLookPos()
{
    // Only an NPC that is hardly moving forward or back turns by itself toward what it looks at.
    if (std::abs(forwardAmount) >= 0.01f)
        return;
    Vector3 local = rootTransform->InverseTransformPoint(lookPos);
    float angle = std::atan2(local.x, local.z) * Mathf::Rad2Deg;
    // The angle is in degrees here. With AutoTurnSpeed 2 a target 90 degrees to the right adds 90
    // * 2 * 0.001 = 0.18 to the turn. Up to the threshold angle the body stays put and leaves the
    // looking to the head.
    if (std::abs(angle) > AutoTurnThresholdAngle)
        turnAmount += angle * AutoTurnSpeed * 0.001f;
}

// Works out the turned pose without writing it, in local and world space, because CheckGround
// decides which of the two gets used.
SmartHumanoidAnimationController::Facing SmartHumanoidAnimationController::ExtraTurnRotation() const
{
    // Forward amount 0 gives the stationary speed, 1 the moving speed and 0.5 the middle. Walking
    // backward is clamped to 0 and turns at the stationary speed.
    float turnSpeed = Mathf::Lerp(StationaryTurnSpeed, MovingTurnSpeed, Mathf::Clamp01(forwardAmount));
    const Quaternion local =
        rootTransform->GetLocalRotation() * Quaternion::Euler(Vector3(0, turnAmount * turnSpeed * Time::DeltaTime(), 0));
    const Transform* parent = rootTransform->GetParent();
    return {local, parent ? parent->GetRotation() * local : local};
}

void SmartHumanoidAnimationController::CheckGround(const Facing& facing)
{
    Rigidbody& body = *rbody.Get();
    // The rays look for ground only, so the root's own turn, written after them, changes nothing
    // they see.
    const Vector3 position = rootTransform->GetPosition();
    // Starts above the root, so ground level with the feet or slightly over them is still hit from
    // above.
    const Vector3 origin = position + Vector3(0, GroundRayLift, 0);
    const std::uint32_t mask = GroundMask();
    int count = Physics::RaycastNonAlloc(origin, Vector3(0, -1, 0), currentHits, GroundRayLength, mask, true);
    // Only the first count slots were filled by this call; the rest may hold hits of an earlier
    // one.
    groundHits.assign(currentHits.begin(), currentHits.begin() + count);
    // The search below takes the first solid hit, so this order decides which ground the NPC is
    // pulled to.
    std::sort(groundHits.begin(), groundHits.end(), RayHitComparer());
    // Moving up fast, as in a jump: the NPC only turns, and onGround and gravity keep the values
    // they had.
    if (velocity.y >= RisingVelocity)
    {
        rootTransform->SetLocalRotation(facing.local);
        return;
    }
    // Kept to tell the moment of landing from standing on the ground.
    const bool wasOnGround = onGround;
    // Triggers on the ground layers cannot carry anyone and are passed over.
    auto solid = std::find_if(groundHits.begin(), groundHits.end(),
                              [](const RaycastHit& hit) { return hit.collider && !hit.collider->IsTrigger(); });
    onGround = solid != groundHits.end();
    // Gravity is written once, to what it ends as: each change takes the body out of the world and
    // back, dropping its contacts and waking everything around it.
    if (!onGround)
    {
        rootTransform->SetLocalRotation(facing.local);
        body.SetUseGravity(true);
        return;
    }
    // Pulls the NPC down only when it is not rising and nothing on the ground layers stands right
    // before its feet in the new direction. With a step or wall there it only turns, so the pull
    // does not work against climbing.
    if (velocity.y <= 0.0f && !Physics::Raycast(position, facing.world * Vector3::Forward, StickyForwardCheck, mask))
    {
        // Stood upright on the yaw it turned to. Standing still, the pull and the yaw read back
        // through its angles differ from the pose only by rounding: written, that moved the NPC's
        // bodies and sensors anew every frame.
        const Vector3 pulled =
            Vector3::MoveTowards(body.GetPosition(), solid->point, GroundStickyEffect * Time::DeltaTime());
        // MoveTowards never passes its target. With GroundStickyEffect 5 and a frame of 0.02 s the
        // pull is at most 0.1 m.
        if (!WithinRounding(pulled, body.GetPosition()))
            body.SetPosition(pulled);
        // Keeps the yaw and drops any pitch and roll.
        const Quaternion upright = Quaternion::Euler(0, facing.world.EulerAngles().y, 0);
        if (!WithinRounding(upright, body.GetRotation()))
            body.SetRotation(upright);
    }
    else
        rootTransform->SetLocalRotation(facing.local);
    body.SetUseGravity(false);
    // Fires once per landing. It has to come before HandleVelocity, which sets the vertical speed
    // to 0: a fall at 6 m/s reports 6.
    if (!wasOnGround && OnFallImpactCallback)
        OnFallImpactCallback(std::abs(velocity.y));
}

// Compares squares, which spares the square root.
bool SmartHumanoidAnimationController::WithinRounding(const Vector3& a, const Vector3& b)
{
    return (a - b).SqrMagnitude() <= PoseRounding * PoseRounding;
}

bool SmartHumanoidAnimationController::WithinRounding(const Quaternion& a, const Quaternion& b)
{
    // q and -q are one rotation; half the angle between them shows in the components.
    const float sign = Quaternion::Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    // For b = -a the sign is -1 and every difference comes out as 0, so the two count as equal.
    return std::abs(a.x - sign * b.x) <= PoseRounding && std::abs(a.y - sign * b.y) <= PoseRounding &&
           std::abs(a.z - sign * b.z) <= PoseRounding && std::abs(a.w - sign * b.w) <= PoseRounding;
}

void SmartHumanoidAnimationController::SetFriction()
{
    Collider* collider = mainCollider.Get();
    if (!collider)
        return;
    // Any input above the smallest normal float counts as moving.
    bool moving = input.CamMove.Magnitude() >= std::numeric_limits<float>::min();
    // High friction holds a standing NPC in place on a slope; moving or in the air it must slide
    // freely along what it touches.
    const PhysicMaterial& wanted = onGround && !moving ? HighFrictionMaterial : ZeroFrictionMaterial;
    // Materials are told apart by name, so the two need different names. The check avoids setting
    // the same one again every frame.
    if (collider->GetMaterial().name != wanted.name)
        collider->SetMaterial(wanted);
}

void SmartHumanoidAnimationController::HandleVelocity()
{
    if (onGround)
    {
        // On the ground the vertical speed goes, and without input the sideways speed too, so the
        // NPC stops at once instead of drifting.
        velocity.y = 0.0f;
        if (input.CamMove == Vector3::Zero)
            velocity.x = velocity.z = 0.0f;
        return;
    }
    // Carries the current vertical speed, so the blend below steers sideways only and leaves the
    // fall alone. With AirControl 2 and a frame of 0.02 s the velocity moves 4% of the way to the
    // wanted one.
    Vector3 airMove(input.CamMove.x * AirSpeed, velocity.y, input.CamMove.z * AirSpeed);
    velocity = Vector3::Lerp(velocity, airMove, AirControl * Time::DeltaTime());
    Rigidbody& body = *rbody.Get();
    body.SetUseGravity(true);
    // The body's own gravity already supplies one share, so only the rest is added: a multiplier
    // of 1 adds nothing, 2 adds one more.
    body.AddForce(Physics::GetGravity() * (GravityMultiplier - 1.0f), ForceMode::Force);
}

void SmartHumanoidAnimationController::UpdateAnimator()
{
    Animator& animator = *controlledAnimator.Get();
    const AttackState& attack = input.AttackState;
    const float deltaTime = Time::DeltaTime();
    // In the air root motion is off, so the animation does not compete with the fall.
    animator.SetApplyRootMotion(onGround);
    animator.SetBool(strafeHash, attack.Aim);
    animator.SetFloat(strafeDirHash, strafeAmount);
    // Damped over 0.1 s, so a sudden change of input blends instead of snapping.
    animator.SetFloat(forwardHash, forwardAmount, 0.1f, deltaTime);
    animator.SetBool(isMovingHash, std::abs(strafeAmount) >= 0.1f || std::abs(forwardAmount) > 0.1f);
    // While aiming the turn parameter keeps its last value, as the strafe parameters drive the
    // animation.
    if (!attack.Aim)
        animator.SetFloat(turnHash, turnAmount, 0.1f, deltaTime);
    animator.SetBool(onGroundHash, onGround);
    animator.SetSpeed(AnimSpeedMultiplier);
    // Both attack flags are lowered on every call and raised again below only while the input
    // still asks for melee.
    animator.SetBool(doMeleeHash, false);
    const bool robotOrBoss = IsRobotOrBoss();
    if (robotOrBoss)
        animator.SetBool(doSmashHash, false);
    // The ranged parameters are written only outside melee; during a melee attack they keep their
    // last values.
    if (attack.MeleeAttackState == MeleeAttackState::None)
    {
        animator.SetInteger(rangedWeaponTypeHash, static_cast<int>(attack.RangedWeaponType));
        animator.SetBool(rangedWeaponShootHash, attack.RangedAttackState == RangedAttackState::Shoot);
        animator.SetBool(rangedWeaponRechargeHash, attack.RangedAttackState == RangedAttackState::Recharge);
        return;
    }
    animator.SetBool(doMeleeHash, true);
    // With a smash prefab a boss smashes on every melee attack, a robot only when no robot or
    // player stands close in front. The ray for that is cast for robots alone.
    const bool smashes = SmashPrefab.Get() && ((GetGameObject().CompareTag("Robot") && !HasRobotInFront()) ||
                                               GetGameObject().CompareTag("Boss"));
    if (robotOrBoss && smashes)
    {
        animator.SetBool(doSmashHash, true);
        return;
    }
    animator.SetInteger(meleeHash, static_cast<int>(attack.MeleeAttackState));
    animator.SetInteger(meleeWeaponTypeHash, static_cast<int>(attack.MeleeWeaponType));
}

bool SmartHumanoidAnimationController::HasRobotInFront() const
{
    const TargetManager* targets = TargetManager::Instance();
    // Without a target manager the layer named "Shooting" stands in for its mask.
    std::uint32_t mask = LayerTable::Project().NamedMask(targets ? targets->ShootingLayerMask : "Shooting");
    RaycastHit hit;
    const Transform& self = GetTransform();
    // Looks 5 units ahead from 3 above the root. Only the first thing hit counts, so a wall in
    // between hides a robot behind it.
    if (!Physics::Raycast(self.GetPosition() + Vector3(0, 3, 0), self.GetForward(), hit, 5.0f, mask))
        return false;
    const GameObject& first = hit.collider->GetGameObject();
    // A player counts as well, so a robot facing either one uses its ordinary melee attack.
    return first.CompareTag("Player") || first.CompareTag("Robot");
}

void SmartHumanoidAnimationController::Smash(HitEntity* owner, const std::vector<Ref<GameObject>>& ignored)
{
    GameObject* prefab = SmashPrefab.Get();
    if (!prefab)
        return;
    const Transform& self = GetTransform();
    // The blast appears one unit in front of the NPC, unrotated. It comes from a pool, so owner
    // and ignored objects are set anew for each smash.
    GameObject& blast = PoolManager::Instance().GetFromPool(*prefab, self.GetPosition() + self.GetForward(),
                                                            Quaternion::Identity);
    if (Explosion* explosion = blast.GetComponent<Explosion>())
        explosion->Init(owner, ignored);
}

void SmartHumanoidAnimationController::AnimatorMove()
{
    Animator* animator = controlledAnimator.Get();
    Rigidbody* body = rbody.Get();
    if (!animator || !body)
        return;
    // The animation's rotation is taken over in the air too; only the velocity below depends on
    // the ground.
    body->SetRotation(animator->GetRootRotation());
    const float deltaTime = Time::DeltaTime();
    // A frame without elapsed time, as in a pause, would divide by zero below.
    if (!onGround || deltaTime <= 0.0f)
        return;
    // Turns the step of the animation into a speed: 0.03 m in 0.02 s is 1.5 m/s at a multiplier of
    // 1. The vertical part is dropped, so a bobbing walk does not lift the body.
    Vector3 moved = animator->GetDeltaPosition() * MoveSpeedMultiplier / deltaTime;
    moved.y = 0.0f;
    body->SetVelocity(moved);
}

void SmartHumanoidAnimationController::AnimatorIK()
{
    Animator* animator = controlledAnimator.Get();
    if (!animator)
        return;
    animator->SetLookAtWeight(LookAtWeights.weight, LookAtWeights.bodyWeight, LookAtWeights.headWeight,
                              LookAtWeights.eyesWeight, LookAtWeights.clampWeight);
    // A look target overrides the position given to Move. It is stored in lookPos, which the next
    // Move sets again from its input.
    if (const Transform* target = LookTarget.Get())
        lookPos = target->GetPosition();
    animator->SetLookAtPosition(lookPos);
}
