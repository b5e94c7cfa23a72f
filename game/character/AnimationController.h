#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/RaycastHit.h"
#include "game/character/AnimState.h"
#include "game/character/AttackState.h"
#include "game/character/PushLimit.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

class Animator;
class CapsuleCollider;
class HumanoidStatusNPC;
class ClimbingSensors;
class Collider;
struct Collision;
class GameObject;
class Human;
class Player;
class Rigidbody;
class SurfaceSensor;
class Transform;
class WeaponController;
namespace RopeNamespace
{
class Rope;
}

// The hero's locomotion and animation driver. Once per physics step the player driver fills an Input
// record and calls Move: the driver keeps the move state, turns the stick into move amounts and
// animator parameters, runs the ground family's physics on a working copy of the body's velocity
// and writes it back once. The animator runs in the physics step right after, and its root-motion
// pass (OnAnimatorMove) sets the body's ground speed; its IK pass aims the head at the look point.
//
// Wall climbing, the rope, gliding and super flight extend this driver; until they come their steps
// leave the state alone and their fields keep their defaults.
class AnimationController : public Component
{
public:
    enum class RopeShootState
    {
        FlyStarting = 0,
        DragStarting = 1,
        Flying = 2,
        Default = 3,
    };

    // The five weights of the animator's look-at.
    struct LookAtWeights
    {
        float weight = 1.0f;
        float bodyWeight = 0.2f;
        float headWeight = 2.5f;
        float eyesWeight = 0.0f;
        float clampWeight = 0.5f;
        void Reflect(FieldVisitor& visitor);
    };

    struct AdvancedSettings
    {
        float stationaryTurnSpeed = 180.0f; // degrees per second per radian of turn, standing
        float movingTurnSpeed = 360.0f;     // the same at full forward
        float autoTurnThresholdAngle = 100.0f;
        float autoTurnSpeed = 2.0f;
        float runCycleLegOffset = 0.2f;
        float crouchHeightFactor = 0.6f;
        float FlyHeightFactor = 1.2f;
        PhysicMaterial zeroFrictionMaterial = ZeroFriction(); // moving or airborne
        PhysicMaterial highFrictionMaterial = HighFriction(); // standing still: no sliding down a slope
        float jumpRepeatDelayTime = 0.25f;                    // s after the last airborne moment
        std::string GroundLayerMask = "Ground";               // a named mask of the layer table
        float groundStickyEffect = 1.0f;
        LookAtWeights IdlelookAtWeights;
        LookAtWeights AimlookAtWeights;
        LookAtWeights FlyAimlookAtWeights;
        float DefaultSpeedMult = 1.0f;
        float UnderWaterSpeedMult = 0.5f;
        void Reflect(FieldVisitor& visitor);

        static PhysicMaterial ZeroFriction();
        static PhysicMaterial HighFriction();
    };

    // One step's wishes; the caller builds a fresh one every step.
    struct Input
    {
        Vector3 camMove;   // world move direction, camera-relative, length at most 1
        Vector3 inputMove; // the stick as (right, forward, 0)
        Vector3 lookPos;   // the world point the hero looks and aims at
        bool crouch = false;
        bool jump = false; // held: the jump charges while held and fires on release
        bool die = false;
        bool reset = false;
        bool smoothAimRotation = false;
        bool aimTurn = false;
        bool sprint = false;
        bool shootRope = false;
        bool fly = false;
        ::AttackState* AttackState = nullptr; // the hero's record; never null for the player
    };

    static constexpr float ExitTimeMultipler = 0.7f; // share of a get-out clip after which it ends
    static constexpr int BaseLayer = 0;

    Event<> JumpEvent;
    Event<> StartSuperFlyEvent;
    Event<> StopSuperFlyEvent;
    std::function<void(const Vector3&)> OnFallImpactCallback; // the fall's sampled local velocity

    Ref<Animator> MainAnimator;
    Ref<SurfaceSensor> surfaceSensor;
    Ref<GameObject> CharacterModel; // the visual model's root; none: the body's own object
    Ref<Transform> lookTarget;      // when set, the look point follows it
    Ref<GameObject> smashTemplate;  // the ground smash's explosion; none: no smash
    Vector3 SmashOffset = Vector3(0.0f, 0.0f, 1.0f);
    AdvancedSettings advancedSettings;

    bool useRope = false;
    bool UseRopeWhileFlying = false;
    bool UseSuperFly = false;
    bool RDExpInvulOnFly = false;
    bool RDCollInvulOnFly = false;
    bool useSuperheroLandings = false;
    bool EnableClimbWalls = false;
    float ClimbingSpeed = 2.0f; // m/s up a wall; the speed buff scales it
    bool KeepFlyingAfterRagdoll = true;
    bool DebugLog = false;

    float ClimbingForwardSpeed = 3.0f; // m/s pressing the hero into the wall while climbing
    float JumpOffTheWallForce = 500.0f;
    float climbDotParameter = 0.5f; // climbable when |up · normal| is below it: steeper than 60°

    std::vector<Ref<GameObject>> ShootRopeButtons; // the rope controls on screen; shown means usable
    Ref<GameObject> SprintButton;                  // hidden while the rope is in use and while climbing
    std::string WallsLayerMask;                    // named masks: walls a rope flight may end on,
    std::string DragLayerMask;                     // things the rope drags,
    std::string DoNotShootThroughThisLayerMask;    // and what stops a shot
    float maxRopeXZDistance = 100.0f;              // m of horizontal reach
    float ropeStartForce = 1000.0f;                // N·s at a flight's take-off
    float ropeForce = 800.0f;                      // N of pull during a flight
    float flyStartDelay = 0.4f;                    // s from the shot to the take-off
    float dragDelay = 0.5f;                        // s from the shot to the yank
    float ropeExpandTime = 0.2f;
    float ropeStraighteningTime = 0.2f;
    float dragVerticalSpeedComponent = 5.0f;          // m/s up added to a yank
    Vector3 targetOffset = Vector3(0.0f, 1.0f, 0.0f); // a wall target is lowered by it
    float cooldownTime = 1.0f;
    float StaminaCost = 0.0f;
    Ref<RopeNamespace::Rope> rope;

    float moveToSprintMultiplier = 0.8f;
    float moveSpeedMultiplier = 1.0f;
    float animSpeedMultiplier = 1.0f;
    float jumpPower = 12.0f; // m/s, the last take-off's
    float minJumpPower = 0.3f;
    float airSpeed = 6.0f;
    float airControl = 2.0f;
    float gravityMultiplier = 1.0f;
    bool useGravityMults = false;
    float jumpGravityMultiplier = 1.0f;
    float fallGravityMultiplier = 1.0f;
    float jumpToFallSpeed = 3.0f;
    float MaxFallSpeed = 110.0f;
    float MaxHigh = 100.0f;             // m: above it the player driver hurts a flying hero
    float OverHighDamagePerTic = 25.0f; // that damage per second
    float jumpPowerFill = 0.0f;         // the charge bar, 0..1

    std::vector<Ref<GameObject>> FlyInputs; // the fly controls on screen; shown means active
    float FlyInputsCD = 1.0f;               // s the fly controls stay hidden after a switch
    float SuperFlyDefaultSpeed = 10.0f;     // m/s, before the stats
    float SuperFlyDefaultSprintSpeed = 30.0f;
    float SuperFlySpeed = 10.0f; // the speeds in use, from the stats
    float SuperFlyBackwardsSpeed = 5.0f;
    float SuperFlyStrafeSpeed = 5.0f;
    float SuperFlySprintSpeed = 30.0f;
    float MaxAngleNearTheGround = 5.0f; // largest pitch in degrees near the ground or water
    float FlyRotationLerpMult = 10.0f;
    float superheroAirSpeed = 5.0f;      // m/s forward while gliding
    float superheroFastAirSpeed = 10.0f; // m/s of the stick while gliding
    float fallToGlideSpeed = 10.0f;      // m/s of fall from which a glide may start
    float MinHeightForGlide = 5.0f;      // m of free height below a glide needs

    void Reflect(FieldVisitor& visitor) override;
    void ListMethods(MethodList& methods) override;

    void Initialization();
    void InicializeWithoutDestroyChildAnimator();
    void SetAnimator(Animator* animator);
    void Move(const Input& record);
    void Reset();
    void UpdatePlayerStats();

    // The body's air drag back to what it had at set-up.
    void ResetDrag();
    // Forgets the wall of the last contact; the next flight step still reports one near.
    void ResetCollisionNormal();
    void SetCapsuleToVertical();
    void SetCapsuleToHorizontal();
    // The flight's protections from collision and explosion ragdolls; off releases the flight's hold now.
    void SetCollisionInvulStatus(bool on);
    void SetExplosionInvulStatus(bool on);
    void SetGliding(bool on);
    bool EnoughHeightForGlide() const;

    // Wall climbing.
    bool HasWall() const { return hasWall; }
    const Vector3& GetWallNormal() const { return WallNormal; }
    bool IsTweening() const { return tweening; }
    bool IsReverseTurn() const { return reverseTurn; }
    bool IsClimbAngle(const Vector3& normal) const;
    void JumpOffTheWall();
    // Turns the hero to face the wall his contacts touch; the body's contacts call it while he climbs.
    void FaceWall(const Collision& contact);
    // A vault's clip holds the body still and without collider between these two.
    void ClimbStart();
    void ClimbEnd();

    // The rope's pull on a dragged thing at that distance: largest, 24, at 50 m, below 0 past about 99 m.
    static float ForceScale(float distance);
    // How far a shot along the direction reaches: the same horizontal reach at any elevation.
    float RopeRange(const Vector3& direction) const;
    RopeShootState GetRopeState() const { return ropeState; }
    const Vector3& RopeTargetPoint() const { return target.point; }
    // A new shot from the air during a flight.
    void RopeFlyReshoot();

    void SetGetInTrigger(int vehicleType);
    void GetInOutVehicle(int vehicleType, bool gettingIn, bool force, bool isLeft, bool jump, bool jumpInAir);
    void StartInCar(int vehicleType, bool force, bool driverDead);
    void ExitAnimStart();
    void ExitAnimEnd();
    void ExitAnimEndDelay(float delay);
    void NotAnimatedGetInOutVehicle(bool on, GameObject* object);
    void StartTweak() { tweakStart = true; }
    // The head's look at the aim point; off while a robot folds.
    void SetUseIKLook(bool value) { useIKLook = value; }
    bool UsesIKLook() const { return useIKLook; }
    void Smash();
    bool HasRobotInFront() const;

    Vector2 SpeedMults() const { return Vector2(moveSpeedMultiplier, animSpeedMultiplier); }
    void SetSpeedMults(const Vector2& value);
    float AirSpeed() const { return airSpeed; }
    void SetAirSpeed(float value) { airSpeed = value; }

    AnimState CurAnimState() const { return animState; }
    AnimState DefAnimState() const { return defAnimState; }
    bool IsWallClimbing() const { return animState == AnimState::WallClimb; }
    bool IsRopeFlying() const { return ropeIsActive; }
    bool IsGettingInOrOut() const { return isGetinOutState; }
    bool IsAming() const { return isAiming; }
    bool IsGliding() const { return gliding; }
    bool IsSuperFlying() const { return isSuperFlying; }
    bool FlyNearWalls() const { return flyNearWalls; } // touching a static object in super flight
    bool IsFlyCameraEnabled() const { return flyCameraEnabled; }
    int TurnAnimMult() const { return turnAnimMult; }
    const Vector3& CollisionNormal() const { return collisionNormal; }
    bool AnimOnGround() const { return animOnGround; }
    bool IsJumpCharging() const { return jumpPowerState; }
    bool TweakStart() const { return tweakStart; }
    void ClearTweakStart() { tweakStart = false; }
    float GetForwardAmount() const { return forwardAmount; }
    float GetStrafeAmount() const { return strafeAmount; }
    float GetTurnAmount() const { return turnAmount; }
    const Vector3& LookPos() const { return lookPos; }
    const Vector3& PrevFallVelocity() const { return prevFallVelocity; }
    bool CanStartSuperFly() const { return animState != AnimState::WallClimb && !ropeIsActive; }
    bool CanShootInCurrentState() const;
    bool NeedSpeedCheckInCurrentState() const;
    bool NeedCollisionCheckInCurrentState() const;
    bool CanRotate() const;
    // Forces Crouch when the head would meet a ceiling standing up.
    void PreventStandingInLowHeadroom();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFixedUpdate() override;
    void OnAnimatorMove() override;
    void OnAnimatorIK(int layer) override;
    void OnCollisionEnter(const Collision& contact) override;
    void OnCollisionExit(const Collision& contact) override;
    void OnCollisionStay(const Collision& contact) override;

private:
    struct ParameterIds
    {
        int Flying, NearWall, Gliding, UseSuperheroLandings, Strafe, StrafeDir, Forward, IsOnWater, Sprint,
            IsFlying, GroundedSpeedMultiplier, IsMoving, Turn, Crouch, Reset, Die, OnGround, Jump, JumpLeg,
            DoSmash, DoMelee, MeleeWeaponAttackSpeed, Melee, MeleeWeaponType, RangedWeaponShoot,
            RangedWeaponType, RangedWeaponRecharge, GetIn, GetOut, StartInCar, JumpOut, ForceGet, DeadInCar,
            CharacterLeftFromVehicle, VehicleType, ShootRopeFly, ShootRopeDrag, RopeFail;
    };

    // The state switch and the families' steps, in the order Move runs them.
    void UpdateAnimState();
    void ConvertMoveInput();
    void TurnTowardsCameraForward();
    void ScaleCapsule();
    void ApplyExtraTurnRotation();
    void AnimOnGroundCheck();
    void SetFriction();
    void HandleGroundedVelocities();
    void HandleAirborneVelocities();
    void SuperFlyStep(); // super flight follows the player driver's decision to fly
    void WallClimbCheck();
    void HandleRopeStage();
    void UpdateAnimator();
    void UpdateMeleeParameters();

    void StartSuperFlying();
    void StopSuperFlying();
    void ReleaseFlightHolds();
    void SwitchButtonsState();
    void AutoResetButtonsState();
    // The root-motion pass of super flight: turns the hero and sets the body's velocity.
    void SuperFlyMovement();
    bool IsStaticLayer(const Collision& contact) const;
    // The game camera's transform the flight steers by; none without a camera rig.
    const Transform* FlightCamera();

    bool CheckClimbSensors();    // false: a "stop", which ends the whole wall-climb check
    void SetHasWall(bool value); // selects the camera's wall-climb set while a wall is held
    void ClimbingMovement();     // the root-motion pass while climbing

    struct RopeTarget
    {
        Vector3 point;
        Vector3 normal;
        Ref<Collider> collider;
        float distance = 0.0f;
    };
    static constexpr int MaxRopeHits = 32;
    bool RopePressed() const; // the press, after the cool-down and the shown controls
    // The rope line leaves from the point in the model's right hand; warnIfMissing false while his
    // stand-in figure may not have built its bones yet.
    void FindRopeHook(bool warnIfMissing);
    void HideUnusedRopeButtons();
    void HideShowButtons();
    void SpendStamina();
    void PlayRopeSound() const;
    void ShootRope();
    static Transform& HitTransform(const RaycastHit& hit);
    Vector3 TargetDirection() const;
    float TargetDistance() const;
    void BeginRopeFlyStage();
    void BeginDragStage();
    void RopeFlyStart();
    void RopeFlying();
    void RopeFlyFinish();
    void RopeFlyCancel();
    void RopeFlightContact(const Collision& contact);
    void Drag();
    void DragNpc(HumanoidStatusNPC& status);
    void Push(Rigidbody& body, float directionMultiplier, float upMultiplier, const Vector3& offset);

    // Gravity as the step has it so far; the body is written once, when Move ends.
    void SetBodyGravity(bool on);
    bool BodyGravity() const;

    bool ShouldStickToTheGround() const;
    bool CanJump() const;
    bool IsSwimming() const;
    Transform& Model() const;
    Vector3 ToModelLocal(const Vector3& direction) const;

    ParameterIds ids{};
    Input input;
    PushLimit pushLimit; // the root motion's push into what he leans on
    AnimState animState = AnimState::Move;
    AnimState defAnimState = AnimState::Move;
    Vector3 velocity;
    // Held while Move runs: each real change of the body's gravity takes it out of the world and back,
    // dropping his contacts and waking whatever rests beside him, so the step's on-and-off is settled
    // here first.
    std::optional<bool> stepGravity;
    Vector3 prevFallVelocity;
    float forwardAmount = 0.0f;
    float turnAmount = 0.0f; // radians
    float strafeAmount = 0.0f;
    int turnAnimMult = 1;
    Vector3 lookPos;
    bool animOnGround = true;
    bool isSuperFlying = false;
    bool gliding = false;
    bool hasWall = false;
    bool flyNearWalls = false;
    bool resetNearWalls = false;
    bool flyCameraEnabled = false; // shared with the rope's flight
    bool heldCollInvul = false;    // the holds the flight took at its take-off
    bool heldExpInvul = false;
    float FlyInputsCDstart = 0.0f;
    float defaultDrag = 0.0f;
    Vector3 collisionNormal;
    bool tweening = false;    // the hop over a top edge is under way
    bool reverseTurn = false; // the contacts disagree (an inner corner): no pressing into the wall
    bool startClimbEvent = false;
    Vector3 WallNormal;
    RopeTarget target;
    Vector3 movingTargetOffset; // the hit point from the dragged object's position
    float startTime = 0.0f;     // of the last successful shot
    float cooldownStartTime =
        -std::numeric_limits<float>::max(); // the first shot of a level waits for nothing
    float activateTimer = 0.0f;
    std::vector<RaycastHit> ropeHits;
    bool cameraSought = false;
    bool ropeIsActive = false;
    RopeShootState ropeState = RopeShootState::Default;
    bool isGetinOutState = false;
    bool tweakStart = false;
    bool meleePerformed = false;
    bool useIKLook = true;
    bool isAiming = false;
    bool isPlayer = false;
    bool jumpPowerState = false;
    bool initialized = false;
    float FUCounts = 0.0f;
    float lastAirTime = 0.0f;
    float originalHeight = 0.0f;
    float meleeWeaponAttackSpeedMultipler = 1.0f;
    std::uint32_t groundMask = 0;
    int simpleStaticLayer = -1;
    int complexStaticLayer = -1;
    int smallDynamicLayer = -1;

    Ref<Rigidbody> rbody;
    Ref<Collider> coll;
    Ref<CapsuleCollider> capsule;
    Ref<ClimbingSensors> climbingSensors;
    Ref<WeaponController> weaponController;
    Ref<::Player> player;
    Ref<Human> human;
    Ref<Transform> cameraTransform;
};
