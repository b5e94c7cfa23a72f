#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/RaycastHit.h"
#include "game/character/AnimationController.h"
#include "game/character/AttackState.h"
#include "game/vehicles/VehicleType.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

class Animator;
class BaseNPC;
class Collider;
class GameObject;
class HitEntity;
class Rigidbody;
class Transform;

// A smart NPC's body: it turns one move request a frame into the root's turn, the body's velocity,
// ground contact, friction and the animator's parameters. On the ground the walk's root motion
// carries the NPC; in the air the motor steers the body and adds gravity.
class SmartHumanoidAnimationController : public Component
{
public:
    // The controller's request of one frame.
    struct Input
    {
        Vector3 CamMove;   // the move in world axes; its length is the speed asked for
        Vector3 InputMove; // while aiming: x strafes, y goes forward
        Vector3 LookPos;
        bool SmoothAimRotation = false;
        bool AimTurn = false;
        ::AttackState AttackState;
    };

    struct RayHitComparer
    {
        bool operator()(const RaycastHit& a, const RaycastHit& b) const { return a.distance < b.distance; }
    };

    using OnFallImpact = std::function<void(float verticalSpeed)>;

    static constexpr float AirSpeed = 6.0f;
    static constexpr float AirControl = 2.0f;
    static constexpr float AnimSpeedMultiplier = 1.0f;
    static constexpr float GroundRayLength = 10.5f; // a deep drop still counts as ground below
    static constexpr float GroundRayLift = 0.1f;
    static constexpr float RisingVelocity = 2.5f; // faster up than this, contact is not checked
    static constexpr float StickyForwardCheck = 0.4f;
    static constexpr int GroundHitSlots = 5;
    // A pull or turn this small (metres, quaternion components: about 0.001 degrees) is the
    // rounding of the ray and of the angles, not a move.
    static constexpr float PoseRounding = 1e-5f;

    Ref<Transform> LookTarget;
    bool DebugLog = false;
    float AutoTurnThresholdAngle = 100.0f; // degrees
    float AutoTurnSpeed = 2.0f;
    float StationaryTurnSpeed = 180.0f;
    float MovingTurnSpeed = 360.0f;
    float MoveSpeedMultiplier = 1.0f;
    std::string GroundLayerMask = "Ground"; // a named mask of the layer table
    float GroundStickyEffect = 1.0f;        // m/s of the pull onto the ground point
    PhysicMaterial ZeroFrictionMaterial = AnimationController::AdvancedSettings::ZeroFriction();
    PhysicMaterial HighFrictionMaterial = AnimationController::AdvancedSettings::HighFriction();
    float GravityMultiplier = 2.0f;
    AnimationController::LookAtWeights LookAtWeights;
    OnFallImpact OnFallImpactCallback;
    Ref<GameObject> SmashPrefab;

    void Reflect(FieldVisitor& visitor) override;

    void Init(BaseNPC& controlledNPC);
    void DeInit();
    void Move(const Input& newInput);
    bool CantMove() const;
    // Plays the NPC out of its seat: forced, it is thrown out; dead, it slumps out of the vehicle.
    void StartInCar(VehicleType vehicleType, bool force, bool driverDead);
    void Smash(HitEntity* owner, const std::vector<Ref<GameObject>>& ignored);
    bool HasRobotInFront() const;

    // The animator's two passes, relayed by the NPC's root that carries the animator.
    void AnimatorMove();
    void AnimatorIK();

    const Input& LastInput() const { return input; }
    bool IsOnGround() const { return onGround; }
    float GetTurnAmount() const { return turnAmount; }
    float GetForwardAmount() const { return forwardAmount; }
    float GetStrafeAmount() const { return strafeAmount; }
    std::uint32_t GroundMask() const;

protected:
    void OnCreate() override;

private:
    void ConvertMoveInput();
    void TurnTowardsLookPos();
    // The root's rotation after this frame's turn, local and in the world, not yet written.
    struct Facing
    {
        Quaternion local;
        Quaternion world;
    };
    Facing ExtraTurnRotation() const;
    // Writes the root's pose once, turned or pulled to the ground: each write makes the physics
    // world place the NPC's bodies again at the next query, and every NPC's ground ray is one.
    void CheckGround(const Facing& facing);
    static bool WithinRounding(const Vector3& a, const Vector3& b);
    static bool WithinRounding(const Quaternion& a, const Quaternion& b);
    void SetFriction();
    void HandleVelocity();
    void UpdateAnimator();
    bool IsRobotOrBoss() const;

    Ref<Animator> controlledAnimator;
    Ref<Rigidbody> rbody;
    Ref<Collider> mainCollider;
    Ref<Transform> rootTransform;
    Input input;
    Vector3 velocity;
    Vector3 lookPos;
    float turnAmount = 0.0f;
    float forwardAmount = 0.0f;
    float strafeAmount = 0.0f;
    bool onGround = false;
    std::vector<RaycastHit> groundHits;
    std::array<RaycastHit, GroundHitSlots> currentHits;
    int forwardHash = 0;
    int turnHash = 0;
    int onGroundHash = 0;
    int strafeHash = 0;
    int strafeDirHash = 0;
    int doMeleeHash = 0;
    int meleeHash = 0;
    int doSmashHash = 0;
    int rangedWeaponTypeHash = 0;
    int rangedWeaponShootHash = 0;
    int rangedWeaponRechargeHash = 0;
    int forceGetVehicleHash = 0;
    int meleeWeaponTypeHash = 0;
    int isMovingHash = 0;
    int startInCarHash = 0;
    int deadInCarHash = 0;
    int vehicleTypeHash = 0;
};
