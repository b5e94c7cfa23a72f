/*
 * Turns the hero's flight on and off to follow the player driver, moves him while it lasts, and
 * steers a fast fall as a glide. SuperFlyStep compares what the player reports with isSuperFlying
 * and runs the start or the stop once per change; the stop undoes the drag, the invulnerability
 * holds, the tilt and the capsule pose of the flight. SuperFlyMovement turns the model, copies
 * that rotation to the body and then writes the velocity. The collision callbacks feed it
 * collisionNormal, which lets him slide along walls. The glide shares the Fly view and
 * flyCameraEnabled with the rope flight.
 */
#include "game/character/AnimationController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraManager.h"
#include "game/character/Human.h"
#include "game/character/Player.h"
#include "game/character/SurfaceSensor.h"

#include <stdexcept>

// Super flight and gliding: the driver's side of flight. The player driver decides when the hero
// flies; here the take-off and landing, the flight pass that replaces the root motion, and the glide
// of a fast fall.

namespace
{
constexpr float FlightDrag = 1.0f;
constexpr float StickDeadZone = 0.1f;
constexpr float SmoothTurnRate = 10.0f;   // share of the aim pitch or yaw turned per second when smooth
constexpr float WaterBlendRate = 2.0f;    // share of the gap to the water surface closed per second
constexpr float GlideRayLift = 0.1f;      // m above the model the room-below ray starts
constexpr int VerticalAxis = 1;
constexpr int ForwardAxis = 2;
const Vector3 VerticalCentre(0.0f, 1.0f, 0.0f);
const Vector3 HorizontalCentre(0.0f, 0.55f, 0.0f);

CameraManager* Cameras()
{
    return FindInstance<CameraManager>({InstanceKind::FoundInScene, MissingInstance::Null});
}
} // namespace

void AnimationController::SuperFlyStep()
{
    if (!UseSuperFly)
        return;
    const ::Player* hero = player.Get();
    const bool flying = hero && hero->IsFlying();
    // The glide ends before the flight starts, so its camera mode is given back first.
    if (flying && gliding)
        SetGliding(false);
    if (flying && !isSuperFlying)
        StartSuperFlying();
    else if (!flying && isSuperFlying)
        StopSuperFlying();
}

void AnimationController::StartSuperFlying()
{
    if (::Player* hero = player.Get())
        hero->AbortMoveToCar();
    rbody->SetDrag(FlightDrag);
    // The flight takes only the holds its switches ask for now, and gives back exactly those.
    if (Human* body = human.Get())
    {
        // Kept apart from the switches, which may change in mid-flight.
        heldCollInvul = RDCollInvulOnFly;
        heldExpInvul = RDExpInvulOnFly;
        if (heldCollInvul)
            body->SetRDCollInvul(true);
        if (heldExpInvul)
            body->SetRDExpInvul(true);
    }
    SwitchButtonsState();
    isSuperFlying = true;
    StartSuperFlyEvent.Raise();
}

void AnimationController::StopSuperFlying()
{
    ResetDrag();
    ResetCollisionNormal();
    ReleaseFlightHolds();
    SwitchButtonsState();
    isSuperFlying = false;
    StopSuperFlyEvent.Raise();
    Transform& model = Model();
    // Only the heading survives the flight: a pitch of 40 with a yaw of 90 becomes 0 and 90. The
    // body takes the same rotation, so model and body stand upright together.
    model.SetRotation(Quaternion::Euler(0.0f, model.GetEulerAngles().y, 0.0f));
    rbody->SetRotation(model.GetRotation());
    SetCapsuleToVertical();
}

void AnimationController::ReleaseFlightHolds()
{
    Human* body = human.Get();
    if (heldCollInvul && body)
        body->SetRDCollInvul(false);
    if (heldExpInvul && body)
        body->SetRDExpInvul(false);
    // Cleared even when the human is gone, so a second release finds nothing to give back.
    heldCollInvul = heldExpInvul = false;
}

// Switching off in mid-flight gives the hold back at once. Switching on waits for the next
// take-off, since only StartSuperFlying takes a hold.
void AnimationController::SetCollisionInvulStatus(bool on)
{
    RDCollInvulOnFly = on;
    if (!on && heldCollInvul)
    {
        if (Human* body = human.Get())
            body->SetRDCollInvul(false);
        heldCollInvul = false;
    }
}

// Works as the collision switch does, but on its own flag, so one hold can end while the other
// lasts.
void AnimationController::SetExplosionInvulStatus(bool on)
{
    RDExpInvulOnFly = on;
    if (!on && heldExpInvul)
    {
        if (Human* body = human.Get())
            body->SetRDExpInvul(false);
        heldExpInvul = false;
    }
}

void AnimationController::SwitchButtonsState()
{
    const float now = Time::CurrentTime();
    // A switch asked for within FlyInputsCD of the last one is dropped, not queued.
    if (now < FlyInputsCDstart + FlyInputsCD)
        return;
    // Each control flips its own state, so controls that differ before the switch still differ
    // after it.
    for (const Ref<GameObject>& control : FlyInputs)
        if (GameObject* shown = control.Get())
            shown->SetActive(!shown->IsActiveSelf());
    FlyInputsCDstart = now;
}

void AnimationController::AutoResetButtonsState()
{
    // The first control stands for the whole list: if it is shown, or its reference is empty, the
    // others are not looked at.
    const GameObject* first = FlyInputs.empty() ? nullptr : FlyInputs.front().Get();
    if (!first || first->IsActiveSelf() || Time::CurrentTime() < FlyInputsCDstart + FlyInputsCD)
        return;
    for (const Ref<GameObject>& control : FlyInputs)
        if (GameObject* hidden = control.Get())
            hidden->SetActive(true);
}

void AnimationController::ResetDrag()
{
    if (Rigidbody* body = rbody.Get())
        body->SetDrag(defaultDrag);
}

void AnimationController::ResetCollisionNormal()
{
    collisionNormal = Vector3::Zero;
    // Makes the next SuperFlyMovement count as near a wall for one step, although the normal is
    // already zero.
    resetNearWalls = true;
}

void AnimationController::SetCapsuleToVertical()
{
    CapsuleCollider* shape = capsule.Get();
    if (!shape || shape->GetDirection() == VerticalAxis)
        return;
    shape->SetDirection(VerticalAxis);
    shape->SetCenter(VerticalCentre);
}

void AnimationController::SetCapsuleToHorizontal()
{
    if (CapsuleCollider* shape = capsule.Get())
    {
        shape->SetDirection(ForwardAxis);
        shape->SetCenter(HorizontalCentre);
    }
}

bool AnimationController::IsStaticLayer(const Collision& contact) const
{
    const GameObject* other = contact.GetGameObject();
    if (!other)
        return false;
    const int layer = other->GetLayer();
    return layer == simpleStaticLayer || layer == complexStaticLayer;
}

void AnimationController::OnCollisionEnter(const Collision& contact)
{
    pushLimit.Touched(contact);
    RopeFlightContact(contact);
    if (isSuperFlying && IsStaticLayer(contact))
        collisionNormal = contact.impulse.Normalized(); // zero for no impulse: then no wall
}

void AnimationController::OnCollisionExit(const Collision& contact)
{
    pushLimit.Parted(contact);
    if (isSuperFlying && IsStaticLayer(contact))
        collisionNormal = Vector3::Zero;
}

void AnimationController::SuperFlyMovement()
{
    Rigidbody& body = *rbody.Get();
    const float dt = Time::DeltaTime();
    Transform& model = Model();
    SetBodyGravity(false);
    flyNearWalls = collisionNormal != Vector3::Zero;
    // With a zero normal the slide test below comes out 0, so this one step merely holds a
    // sprinting hero's rotation and projects nothing.
    if (resetNearWalls)
    {
        flyNearWalls = true;
        resetNearWalls = false;
    }

    const Vector3 toLook = model.InverseTransformPoint(lookPos);
    // Each axis is tested alone: a stick at (0.09, 0.09) still counts as centred.
    const bool stick = Mathf::Abs(input.inputMove.y) >= StickDeadZone || Mathf::Abs(input.inputMove.x) >= StickDeadZone;
    const bool aiming = input.AttackState && input.AttackState->Aim;
    // The share of the remaining angle turned in this step: at dt 0.02 it is 0.2, so a look point
    // 45 degrees aside turns him by 9. Without smoothing he turns the whole angle at once.
    const float turnShare = input.smoothAimRotation ? dt * SmoothTurnRate : 1.0f;
    Quaternion yawOffset = Quaternion::Identity;
    Quaternion pitchOffset = Quaternion::Identity;
    // A sprint follows the look point up and down, otherwise he only turns sideways. The minus is
    // there because a positive turn about the right axis dips the nose, while a look point above
    // gives a positive angle.
    if (input.sprint)
        pitchOffset = Quaternion::AngleAxis(-Mathf::Atan2(toLook.y, toLook.z) * Mathf::Rad2Deg * turnShare,
                                            Vector3::Right);
    else if (stick || aiming)
        yawOffset =
            Quaternion::AngleAxis(Mathf::Atan2(toLook.x, toLook.z) * Mathf::Rad2Deg * turnShare, Vector3::Up);
    const Quaternion start = model.GetRotation();
    // Read back as angles so that pitch can be limited by itself and roll dropped when the target
    // is built.
    const Vector3 wanted = (start * yawOffset * pitchOffset).EulerAngles();
    float pitch = wanted.x;
    const float yaw = wanted.y;

    const Transform* view = FlightCamera();
    Vector3 forward = view ? view->GetForward() : model.GetForward();
    const Vector3 right = view ? view->GetRight() : model.GetRight();
    const SurfaceSensor* sensor = surfaceSensor.Get();
    const bool nearSurface = sensor && (sensor->AboveGround() || sensor->AboveWater() || sensor->InWater());
    if (nearSurface)
    {
        pitch = Mathf::Min(pitch, MaxAngleNearTheGround); // read on [0, 360): a climb's 350 is held at 5 too
        if (forward.y < 0.0f && input.inputMove.y > 0.0f)
            forward.y = 0.0f; // pushing on does not fly him into the ground
    }
    if (sensor && sensor->InWater())
    {
        Vector3 position = body.GetPosition();
        // At dt 0.02 this closes 4 percent of the gap: 0.5 m below the surface he rises 0.02 m in
        // the step.
        position.y = Mathf::Lerp(position.y, sensor->CurrWaterSurfaceHeight(), WaterBlendRate * dt);
        body.SetPosition(position);
    }

    Quaternion target;
    if (flyNearWalls)
    {
        turnAnimMult = -1;
        // Only a push into the wall is bent. Against a normal of (0, 0, -1), a forward of (0.7, 0,
        // 0.7) becomes (1, 0, 0), full speed along the wall; head-on nothing is left to slide
        // along and the forward part is zero.
        if (Vector3::Dot(forward, collisionNormal) < 0.0f && input.inputMove.y > 0.0f)
            forward = Vector3::ProjectOnPlane(forward, collisionNormal).Normalized(); // slides along it
        // A sprinting hero keeps his rotation here, so the look point cannot turn him into the
        // wall.
        target = start;
    }
    else
    {
        turnAnimMult = 1;
        target = Quaternion::Euler(pitch, yaw, 0.0f);
    }

    float speed = SuperFlySprintSpeed;
    float strafeSpeed = 0.0f;
    if (input.sprint)
    {
        model.SetRotation(target);
        SetCapsuleToHorizontal();
    }
    else
    {
        strafeSpeed = SuperFlyStrafeSpeed;
        speed = input.inputMove.y >= 0.0f ? SuperFlySpeed : SuperFlyBackwardsSpeed;
        // The goal has yaw alone, so a pitch left over from a sprint levels out over the following
        // steps.
        model.SetRotation(
            Quaternion::Slerp(model.GetRotation(), Quaternion::Euler(0.0f, yaw, 0.0f), dt * FlyRotationLerpMult));
        SetCapsuleToVertical();
    }
    body.SetRotation(model.GetRotation());
    if (!stick)
        return; // no velocity written: he hovers, slowed by the drag alone
    // A sprint goes where the model's nose points. Near a surface it takes the view's direction
    // instead, as that is the one flattened above.
    if (input.sprint)
        body.SetVelocity((nearSurface ? forward : model.GetForward()) * (forwardAmount * speed));
    else
        body.SetVelocity(forward * (forwardAmount * speed) + right * (strafeAmount * strafeSpeed));
}

const Transform* AnimationController::FlightCamera()
{
    // Sought once: a body without the game's camera (a test ground) would scan the scene every step.
    if (!cameraTransform.Get() && !cameraSought)
    {
        cameraSought = true;
        if (const CameraManager* cameras = Cameras())
            if (Camera* camera = cameras->GetCamera())
                cameraTransform = &camera->GetTransform();
    }
    return cameraTransform.Get();
}

bool AnimationController::EnoughHeightForGlide() const
{
    if (gliding)
        return true; // once gliding, the glide lasts to the landing or a slower fall
    // The lift keeps the ray from starting in the ground he stands on. It also uses up part of the
    // length, so the room needed below the model is 0.1 m less than MinHeightForGlide.
    const Vector3 from = Model().GetPosition() + Vector3::Up * GlideRayLift;
    return !Physics::Raycast(from, Vector3::Down, MinHeightForGlide, groundMask, false);
}

void AnimationController::SetGliding(bool on)
{
    if (on)
    {
        if (!gliding)
        {
            if (CameraManager* cameras = Cameras())
            {
                // A failed view switch must not stop the glide: both flags are still set below, so
                // the later SetGliding(false) runs its full course.
                try
                {
                    cameras->SetMode(CameraMode::Type::Fly, false);
                }
                catch (const std::runtime_error& error)
                {
                    Log::Error(GetName(), ": no fly view to glide with: ", error.what()); // glides on in the view he has
                }
            }
            flyCameraEnabled = true;
            gliding = true;
        }
        // Runs on each call, not just the first, so the glide keeps following his heading and the
        // stick.
        Vector3 ahead = rbody->GetTransform().GetForward();
        ahead.y = 0.0f;
        const Vector3 glide = ahead.Normalized() * superheroAirSpeed +
                              Vector3(input.camMove.x, 0.0f, input.camMove.z) * superheroFastAirSpeed;
        // The fall speed is kept; only the level part is replaced.
        velocity = Vector3(glide.x, velocity.y, glide.z);
        return;
    }
    // Without this a call outside a glide would reset a camera mode that something else had set.
    if (!gliding)
        return;
    if (CameraManager* cameras = Cameras())
        cameras->ResetCameraMode();
    flyCameraEnabled = false;
    gliding = false;
}
