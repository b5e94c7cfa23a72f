// The wall climb of the hero's driver: the sensors find a wall ahead while he is in the air, he
// grabs it, climbs it with the animator's climbing motion, hops over its top edge and jumps off it.

#include "engine/animation/Animator.h"
#include "engine/core/Instance.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/camera/CameraManager.h"
#include "game/character/AnimationController.h"
#include "game/character/ClimbingSensors.h"
#include "game/character/Rope.h"
#include "game/character/Tweener.h"
#include "game/weapons/WeaponController.h"

namespace
{
constexpr float HopSeconds = 0.2f;        // the hop over a top edge
constexpr float HopReach = 1.0f / 1.5f;   // m beyond the top sensor point the hop lands
constexpr float RisingSpeed = 0.1f;       // m/s up from which the body counts as rising
constexpr float CornerAgreement = 0.8f;   // contacts whose normals agree less meet at an inner corner

CameraManager* Cameras()
{
    return FindInstance<CameraManager>({InstanceKind::FoundInScene, MissingInstance::Null});
}
} // namespace

void AnimationController::WallClimbCheck()
{
    if (animOnGround)
        SetHasWall(false);
    else if (!CheckClimbSensors())
        return;
    if (animState != AnimState::WallClimb)
        return;
    if (input.jump && WallNormal != Vector3::Zero)
    {
        JumpOffTheWall();
        return;
    }
    if (animOnGround || !hasWall)
        animState = AnimState::Move;
}

bool AnimationController::CheckClimbSensors()
{
    ClimbingSensors::Reading reading;
    if (ClimbingSensors* sensors = climbingSensors.Get())
    {
        reading = sensors->CheckWall();
        SetHasWall(reading.hasWall);
    }
    if (input.jump && hasWall && velocity.y > RisingSpeed)
    {
        // A jump pressed on the way up beside a wall is a punch, not a leap off it.
        if (WeaponController* weapons = weaponController.Get())
            weapons->ActivateFists();
        return false;
    }
    if (animState == AnimState::WallClimb && reading.shouldClimbToTop && !tweening)
    {
        const Transform* top = climbingSensors->TopPoint.Get();
        Transform& bodyTransform = GetTransform();
        const Vector3 target = bodyTransform.TransformPoint(top->GetLocalPosition() + Vector3(0, 0, HopReach));
        tweening = true;
        Ref<AnimationController> self(this);
        Tweener::Instance().MoveTo(bodyTransform, target, HopSeconds, [self] {
            if (AnimationController* driver = self.Get())
                driver->tweening = false;
        });
    }
    else if (hasWall && !animOnGround && !tweening && !input.jump && ropeState != RopeShootState::FlyStarting &&
             (animState == AnimState::WallClimb || !(velocity.y > RisingSpeed)))
    {
        // A fresh grab waits for the top of a leap: taken on the take-off step, the climb's still slow
        // start replaced the leap's speed and the street under his feet ended the climb at once.
        ropeState = RopeShootState::Default;
        animState = AnimState::WallClimb;
        SetBodyGravity(false);
        strafeAmount = input.inputMove.x;
        forwardAmount = input.inputMove.y;
        // A climber whose flight is left under way would float once he loses the wall.
        ropeIsActive = false;
        if (RopeNamespace::Rope* line = rope.Get(); line && line->RopeEnabled())
            line->Disable();
    }
    return true;
}

void AnimationController::SetHasWall(bool value)
{
    if (value != hasWall)
        if (CameraManager* cameras = Cameras())
            cameras->SetCameraConfigMode(value ? "WallClimb" : "Default");
    hasWall = value;
}

bool AnimationController::IsClimbAngle(const Vector3& normal) const
{
    return Mathf::Abs(Vector3::Dot(Vector3::Up, normal)) < climbDotParameter;
}

void AnimationController::JumpOffTheWall()
{
    animState = defAnimState;
    if (ClimbingSensors* sensors = climbingSensors.Get())
        sensors->DisableSensorsForJumpOffTheWall();
    // The step's working velocity is written back after this: the leap goes into it as well.
    Rigidbody& body = *rbody.Get();
    body.SetVelocity(velocity);
    body.AddForce(WallNormal * JumpOffTheWallForce, ForceMode::Impulse);
    velocity = body.GetVelocity();
}

void AnimationController::OnCollisionStay(const Collision& contact)
{
    pushLimit.Touched(contact);
    FaceWall(contact);
}

void AnimationController::FaceWall(const Collision& contact)
{
    if (animState != AnimState::WallClimb)
        return;
    WallNormal = Vector3::Zero;
    reverseTurn = false;
    for (const ContactPoint& point : contact.contacts)
    {
        if (!reverseTurn && WallNormal != Vector3::Zero &&
            Vector3::Dot(WallNormal, point.normal) < CornerAgreement)
            reverseTurn = true;
        if (IsClimbAngle(point.normal))
            WallNormal = WallNormal + point.normal;
    }
    if (WallNormal == Vector3::Zero || !hasWall)
        return;
    WallNormal = WallNormal.Normalized();
    rbody->SetRotation(Quaternion::LookRotation(-WallNormal, Vector3::Up));
}

void AnimationController::ClimbingMovement()
{
    Animator* animator = MainAnimator.Get();
    Rigidbody* body = rbody.Get();
    if (!animator || !body)
        return;
    const Transform& bodyTransform = GetTransform();
    Vector3 local = bodyTransform.InverseTransformDirection(animator->GetVelocity());
    local.z = reverseTurn ? 0.0f : ClimbingForwardSpeed;
    body->SetVelocity(bodyTransform.TransformDirection(local));
}

void AnimationController::ClimbStart()
{
    startClimbEvent = true;
    SetBodyGravity(false);
    if (CapsuleCollider* shape = capsule.Get())
        shape->SetEnabled(false);
}

void AnimationController::ClimbEnd()
{
    startClimbEvent = false;
    animState = defAnimState;
    SetBodyGravity(true);
    if (CapsuleCollider* shape = capsule.Get())
        shape->SetEnabled(true);
}
