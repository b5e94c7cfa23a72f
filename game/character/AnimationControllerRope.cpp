// The rope of the hero's driver: a shot through the rope sight either pulls him through the air onto a
// climbable wall (the flight) or yanks a movable thing toward him (the drag); a shot that finds
// nothing shows a rope flying out and falling back.

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraManager.h"
#include "game/character/AnimationController.h"
#include "game/character/Human.h"
#include "game/character/Player.h"
#include "game/character/Rope.h"
#include "game/character/TargetManager.h"
#include "game/core/PointSoundManager.h"
#include "game/core/PseudoDynamicObject.h"
#include "game/economy/StatsManager.h"
#include "game/population/BaseNPC.h"
#include "game/population/HumanoidStatusNPC.h"
#include "game/population/RagdollWakeUper.h"
#include "game/population/SmartHumanoidController.h"
#include "game/vehicles/DrivableCar.h"
#include "game/vehicles/DrivableMotorcycle.h"
#include "game/vehicles/DummyDriver.h"
#include "game/weapons/WeaponController.h"

#include <algorithm>
#include <string_view>

namespace
{
constexpr float ControlReappearDelay = 0.5f; // s a rope control waits before it shows again
constexpr float LeastHitDistance = 1.0f;     // m: nearer hits are the hero's own surroundings
constexpr float FinishSteps = 10.0f;         // the flight ends this many steps before the target
constexpr float LevelTolerance = 0.5f;       // m of height within which the flight stops climbing
constexpr float FinishStandOff = 0.5f;       // m off the wall the flight ends
constexpr float TakeOffLift = 10.0f;         // m/s up when a flight starts from the ground
constexpr int HipsSearchDepth = 20;
constexpr float BodyPush = 6.0f;   // a person's push, across and up
constexpr float VehiclePush = 1.5f; // a vehicle's push across; up it gets the upward speed once
const char* const RopeHookName = "HookPlaceholder"; // the rope's point in the model's right hand

CameraManager* Cameras()
{
    return FindInstance<CameraManager>({InstanceKind::FoundInScene, MissingInstance::Null});
}

// Searches depth first and returns the first match; the root's own name is not compared.
Transform* FindNamed(Transform& root, std::string_view name)
{
    for (std::size_t i = 0; i < root.GetChildCount(); ++i)
    {
        Transform& child = root.GetChild(i);
        if (child.GetGameObject().GetName() == name)
            return &child;
        if (Transform* found = FindNamed(child, name))
            return found;
    }
    return nullptr;
}

// Climbs from a limb towards the root, testing the start itself first. The name must match
// exactly, and the search gives up after HipsSearchDepth transforms.
Transform* FindHips(Transform* from)
{
    for (int step = 0; from && step < HipsSearchDepth; ++step, from = from->GetParent())
        if (from->GetGameObject().GetName() == "hips")
            return from;
    return nullptr;
}
} // namespace

// Turns the distance to the target into a pull. At 10 m it gives 10 - 1 - 1 = 8, at 50 m its peak
// of 24, and beyond that it falls again. It is above zero only between about 1 and 99 m.
float AnimationController::ForceScale(float distance)
{
    return distance - 0.01f * distance * distance - 1.0f;
}

float AnimationController::RopeRange(const Vector3& direction) const
{
    // The direction must have unit length, which makes x the sine of its elevation. The clamp
    // keeps a rounding error above 1 from putting a negative number under the root.
    const float x = Mathf::Clamp(Vector3::Dot(direction, Vector3::Up), -1.0f, 1.0f);
    // cos(asin(x)) written out: in float cos(asin(1)) comes out below zero, a negative reach.
    const float horizontal = Mathf::Sqrt(1.0f - x * x);
    // The limit is on the level distance, so a steeper shot reaches further: at 60 degrees up
    // horizontal is 0.5 and the range is twice maxRopeXZDistance. Straight up or down there is no
    // limit.
    return horizontal > 0.0f ? maxRopeXZDistance / horizontal : Physics::Infinity;
}

void AnimationController::FindRopeHook(bool warnIfMissing)
{
    RopeNamespace::Rope* line = rope.Get();
    // A document cannot name the hand: the model's bones are built after its references are read.
    // They are looked up by name, as the animator may not have bound them yet.
    if (!line || line->HookPlaceholder.Get())
        return;
    if (Transform* hook = FindNamed(GetTransform(), RopeHookName))
        line->HookPlaceholder = hook;
    else if (warnIfMissing)
        Log::Warning("AnimationController on '", GetName(), "': no '", RopeHookName,
                     "' in the model's hand, the rope leaves from its own place");
}

void AnimationController::HideUnusedRopeButtons()
{
    // Only the rope stage shows them, and it never runs for a model without the rope: a shown button
    // would shoot nothing. Once an ability turns the rope on, the stage brings them back.
    if (useRope || UseRopeWhileFlying)
        return;
    for (const Ref<GameObject>& control : ShootRopeButtons)
        if (GameObject* button = control.Get())
            button->SetActive(false);
}

void AnimationController::HandleRopeStage()
{
    // Outside a glide the model is squared up with its parent again on each pass, so a local turn
    // cannot linger.
    if (!gliding)
        if (GameObject* model = CharacterModel.Get())
            model->GetTransform().SetLocalRotation(Quaternion::Identity);
    // Ending a rope action needs only the flag: RopeFlyStart clears it at a wall and leaves
    // ropeState at FlyStarting, which this line then resets.
    if (!ropeIsActive)
        ropeState = RopeShootState::Default;
    if (flyCameraEnabled && (animOnGround || animState == AnimState::WallClimb))
    {
        if (CameraManager* cameras = Cameras())
        {
            cameras->ResetCameraMode();
            // SetHasWall asks for the wall view only when hasWall changes, so after the reset
            // above it has to be requested again.
            if (hasWall)
                cameras->SetCameraConfigMode("WallClimb");
        }
        flyCameraEnabled = false;
    }
    // Runs before the press is read, because RopePressed accepts a press only while one of these
    // buttons is active.
    HideShowButtons();

    const bool pressed = RopePressed();
    if (pressed && !ropeIsActive)
    {
        // He lets go first: ShootRope drags nothing while animState is WallClimb, and the leap
        // carries him off the wall before the rope pulls.
        if (animState == AnimState::WallClimb)
            JumpOffTheWall();
        ropeIsActive = true;
    }
    else if (!pressed && !ropeIsActive)
        return;

    // Once a flight or drag is under way it goes on without the button being held; a press matters
    // again only in Default and, for a new shot, in RopeFlying.
    switch (ropeState)
    {
    case RopeShootState::FlyStarting:
        RopeFlyStart();
        break;
    case RopeShootState::DragStarting:
        Drag();
        break;
    case RopeShootState::Flying:
        RopeFlying();
        break;
    case RopeShootState::Default:
        if (pressed)
            ShootRope();
        else
            ropeIsActive = false; // a press the cool-down refused leaves nothing under way
        break;
    }
}

bool AnimationController::RopePressed() const
{
    // Strictly longer than cooldownTime, the same test that ShootRope makes before it fires.
    if (!input.shootRope || !(Time::CurrentTime() - cooldownStartTime > cooldownTime))
        return false;
    // Keys and pads keep the gates that hide the touch control: a hidden control takes no press.
    if (ShootRopeButtons.empty())
        return true;
    // One active button is enough. As HideShowButtons hides them all when stamina is short or he
    // aims, this blocks keys and pads at those times too.
    return std::any_of(ShootRopeButtons.begin(), ShootRopeButtons.end(), [](const Ref<GameObject>& button) {
        const GameObject* control = button.Get();
        return control && control->IsActiveSelf();
    });
}

void AnimationController::HideShowButtons()
{
    if (GameObject* sprint = SprintButton.Get())
        sprint->SetActive(!ropeIsActive && animState != AnimState::WallClimb);
    const StatsManager* table = player.Get() ? player->stats.Get() : nullptr;
    // Without a stats table the stamina counts as just enough, so a hero without stats can still
    // shoot.
    const float stamina = table ? table->stamina.Current : StaminaCost;
    if (stamina >= StaminaCost && animState != AnimState::MoveAim)
    {
        for (const Ref<GameObject>& button : ShootRopeButtons)
        {
            GameObject* control = button.Get();
            if (!control || control->IsActiveSelf())
                continue;
            // One timer serves the whole list. Showing a button sets it back to zero, so the next
            // hidden one starts a new wait; a single hidden button at a step of 0.02 s comes back
            // after about 25 steps.
            if (activateTimer < ControlReappearDelay)
                activateTimer += Time::FixedDeltaTime();
            else
            {
                control->SetActive(true);
                activateTimer = 0.0f;
            }
        }
        return;
    }
    for (const Ref<GameObject>& button : ShootRopeButtons)
        if (GameObject* control = button.Get())
            control->SetActive(false);
    // Hiding restarts the wait, so stamina hovering around the cost does not make the buttons
    // flicker.
    activateTimer = 0.0f;
}

// Called when a flight or a drag begins, so a shot that catches nothing costs no stamina, though
// it does cost the cool-down.
void AnimationController::SpendStamina()
{
    if (StatsManager* table = player.Get() ? player->stats.Get() : nullptr)
        table->stamina.SetAmount(-StaminaCost);
}

void AnimationController::PlayRopeSound() const
{
    // A scene without point sounds is no fault: the rope just flies silently.
    if (auto* sounds = FindInstance<PointSoundManager>({InstanceKind::Registered, MissingInstance::Null}))
        sounds->PlaySoundAtPoint(GetTransform().GetPosition(), TypeOfSound::RopeShoot);
}

void AnimationController::ShootRope()
{
    Animator& animator = *MainAnimator.Get();
    const AnimatorStateInfo current = animator.GetCurrentAnimatorStateInfo(BaseLayer);
    // A shot during the drag or miss motion is refused before the cool-down is touched, so the
    // next press need not wait for it.
    if (current.IsName("RopeDrag") || current.IsName("Fail"))
    {
        ropeState = RopeShootState::Default;
        ropeIsActive = false;
        return;
    }
    const float now = Time::CurrentTime();
    if (!(now - cooldownStartTime > cooldownTime))
        return;
    // Started before the camera and the hits are looked at, so a miss delays the next shot as much
    // as a catch.
    cooldownStartTime = now;

    CameraManager* cameras = Cameras();
    const Camera* view = cameras ? cameras->GetCamera() : nullptr;
    if (!view)
    {
        Log::Error("AnimationController on '", GetName(), "': no camera to aim the rope through");
        ropeState = RopeShootState::Default;
        ropeIsActive = false;
        return;
    }
    // Without a target manager the shot goes through the middle of the view: for 1920 by 1080 that
    // is (960, 540).
    const TargetManager* targets = TargetManager::Instance();
    const Vector3 sight = targets ? targets->RopeAimPosition()
                                  : Vector3(float(view->GetTargetWidth()) * 0.5f,
                                            float(view->GetTargetHeight()) * 0.5f, 0.0f);
    const Ray ray = view->ScreenPointToRay(sight);
    const float range = RopeRange(ray.direction);

    const LayerTable& layers = LayerTable::Project();
    const std::uint32_t walls = layers.NamedMask(WallsLayerMask);
    const std::uint32_t drags = layers.NamedMask(DragLayerMask);
    const std::uint32_t blockers = layers.NamedMask(DoNotShootThroughThisLayerMask);
    // The buffer's size caps how many hits one shot can return.
    ropeHits.resize(MaxRopeHits);
    // Triggers are left out: nothing a rope can catch is a trigger.
    const int count = Physics::RaycastNonAlloc(ray.origin, ray.direction, ropeHits, range, walls | drags | blockers, false);

    const Vector3 flat(ray.direction.x, 0.0f, ray.direction.z);
    // An aim straight up or down has no heading to turn to, so he keeps the one he has.
    if (flat.SqrMagnitude() > 1e-6f)
        rbody->SetRotation(Quaternion::LookRotation(flat.Normalized(), Vector3::Up));

    // Hits are taken in the order the buffer holds them, and the first one that fits decides. One
    // that fits neither case, such as a wall too sloped to climb, is passed over and the next is
    // tried.
    for (int i = 0; i < count; ++i)
    {
        const RaycastHit& hit = ropeHits[i];
        GameObject& object = hit.collider->GetGameObject();
        const std::uint32_t bit = 1u << object.GetLayer();
        // A blocking layer ends the search, and the shot counts as a miss even if something beyond
        // it would have fitted.
        if (bit & blockers)
            break;
        if (object.CompareTag("Player") || hit.distance <= LeastHitDistance)
            continue;
        // Stored before it is known whether the hit fits; the flight and the drag read their
        // point, normal and collider from here in later steps.
        target = {hit.point, hit.normal, hit.collider, hit.distance};
        // No pull to a wall during a super flight, which steers the body itself; a drag is still
        // possible then.
        if (!isSuperFlying && (bit & walls) && IsClimbAngle(hit.normal) && EnableClimbWalls)
        {
            // The body is sent to the shifted point, while the rope is still drawn to the place it
            // really hit.
            target.point = target.point - targetOffset;
            if (RopeNamespace::Rope* line = rope.Get())
                line->ShootTarget(hit.point, ropeExpandTime, ropeStraighteningTime);
            BeginRopeFlyStage();
            PlayRopeSound();
            return;
        }
        if ((bit & drags) && animState != AnimState::WallClimb && !gliding)
        {
            PlayRopeSound();
            Transform& moved = HitTransform(hit);
            // An offset from the object's origin, so the rope's end can follow a moving thing;
            // Drag uses it again to push a vehicle where it was caught.
            movingTargetOffset = hit.point - moved.GetPosition();
            if (RopeNamespace::Rope* line = rope.Get())
                line->ShootMovingTarget(moved, movingTargetOffset, ropeExpandTime, ropeStraighteningTime);
            BeginDragStage();
            return;
        }
    }

    PlayRopeSound();
    // The range can be infinite for a vertical shot, so the far clip plane bounds the length that
    // is shown.
    if (RopeNamespace::Rope* line = rope.Get())
        line->ShootFail(ray.direction, Mathf::Min(range, view->GetFarClipPlane()), ropeExpandTime,
                        ropeStraighteningTime);
    if (animOnGround || isSuperFlying)
        animator.SetTrigger(ids.RopeFail);
    ropeState = RopeShootState::Default;
    ropeIsActive = false;
}

// A collider that is one part of a larger body stands for the whole body. Drag makes the same
// choice, so both work on the same transform.
Transform& AnimationController::HitTransform(const RaycastHit& hit)
{
    if (Rigidbody* body = hit.collider->GetAttachedRigidbody())
        return body->GetTransform();
    return hit.collider->GetTransform();
}

Vector3 AnimationController::TargetDirection() const
{
    return (target.point - rbody->GetPosition()).Normalized();
}

float AnimationController::TargetDistance() const
{
    return Vector3::Distance(target.point, rbody->GetPosition());
}

void AnimationController::BeginRopeFlyStage()
{
    // A stage starts only from Default, which is why RopeFlyReshoot resets the state before it
    // shoots again.
    if (ropeState != RopeShootState::Default)
        return;
    SetBodyGravity(false);
    SpendStamina();
    startTime = Time::CurrentTime();
    ropeState = RopeShootState::FlyStarting;
    MainAnimator->SetTrigger(ids.ShootRopeFly);
    // From the ground he is lifted and marked as airborne at once, because RopeFlying cancels the
    // flight while animOnGround is set.
    if (animOnGround)
    {
        velocity.y = TakeOffLift;
        animOnGround = false;
        JumpEvent.Raise();
    }
}

void AnimationController::BeginDragStage()
{
    if (ropeState != RopeShootState::Default)
        return;
    // Paid when the rope catches, before Drag has found out whether the thing can be moved at all.
    SpendStamina();
    startTime = Time::CurrentTime();
    ropeState = RopeShootState::DragStarting;
    MainAnimator->SetTrigger(ids.ShootRopeDrag);
}

void AnimationController::RopeFlyStart()
{
    if (!(Time::CurrentTime() - startTime > flyStartDelay))
        return;
    // A wall already at hand makes the flight needless: he climbs it, and the waiting animation
    // trigger is withdrawn so that the flight motion does not start later on the wall.
    if (hasWall)
    {
        MainAnimator->ResetTrigger(ids.ShootRopeFly);
        animState = AnimState::WallClimb;
        if (RopeNamespace::Rope* line = rope.Get())
            line->Disable();
        ropeIsActive = false;
        return;
    }
    Rigidbody& body = *rbody.Get();
    if (CameraManager* cameras = Cameras())
        cameras->SetMode(CameraMode::Type::Fly, true);
    flyCameraEnabled = true;
    // The step's working velocity is written back after this: the take-off goes into it as well.
    body.SetVelocity(Vector3::Zero);
    body.AddForce(TargetDirection() * ropeStartForce, ForceMode::Impulse);
    velocity = body.GetVelocity();
    ropeState = RopeShootState::Flying;
}

void AnimationController::RopeFlying()
{
    Rigidbody& body = *rbody.Get();
    const Vector3 toTarget = TargetDirection();
    // At the target itself the direction is zero, and a rotation cannot be built from it.
    if (toTarget.SqrMagnitude() > 1e-6f)
        body.SetRotation(Quaternion::LookRotation(toTarget, Vector3::Up));
    body.AddForce(toTarget * ropeForce, ForceMode::Force);
    if (WeaponController* weapons = weaponController.Get())
        weapons->ActivateFists();
    const Vector3 bodyVelocity = body.GetVelocity();
    // With the target at 20 m and the body at 19.6 m the gap is 0.4 m, so the vertical part is
    // dropped and he goes on level instead of overshooting.
    if (Mathf::Abs(target.point.y - body.GetPosition().y) < LevelTolerance && bodyVelocity.y != 0.0f)
        velocity = Vector3(bodyVelocity.x, 0.0f, bodyVelocity.z);
    // Tested before the arrival, so on a step where both hold, landing, a wall or a jump wins and
    // he is not moved to the target.
    if (animOnGround || hasWall || input.jump)
    {
        RopeFlyCancel();
        return;
    }
    // The distance covered in ten steps at the present speed: at 30 m/s and a step of 0.02 s the
    // flight ends 6 m before the target, and RopeFlyFinish places him there directly. A faster
    // flight ends earlier, so it cannot skip past the point.
    if (TargetDistance() < bodyVelocity.Magnitude() * Time::DeltaTime() * FinishSteps)
        RopeFlyFinish();
    else if (RopePressed())
        RopeFlyReshoot();
}

void AnimationController::RopeFlyReshoot()
{
    ropeState = RopeShootState::Default;
    // ropeIsActive is still set here, so a new catch carries on from this flight, while a miss
    // clears it and ends the flight.
    ShootRope();
}

void AnimationController::RopeFlyFinish()
{
    // Both speeds are cleared: the working velocity is written back to the body later in the step
    // and would set him moving again.
    velocity = Vector3::Zero;
    rbody->SetVelocity(Vector3::Zero);
    ropeState = RopeShootState::Default;
    animState = AnimState::WallClimb;
    ropeIsActive = false;
    // For a target at (0, 10, 20) with normal (0, 0, -1) he is put at (0, 10, 19.5), facing +z
    // into the wall. The gap keeps his body out of it.
    rbody->SetPosition(target.point + target.normal * FinishStandOff);
    rbody->SetRotation(Quaternion::LookRotation(-target.normal, Vector3::Up));
    if (RopeNamespace::Rope* line = rope.Get())
        line->Disable();
}

void AnimationController::RopeFlyCancel()
{
    // The flight had pitched him toward the target; here he is set upright on the same heading.
    // His speed is left alone, so he keeps the swing of the flight.
    const Vector3 forward = GetTransform().GetForward();
    const Vector3 flat(forward.x, 0.0f, forward.z);
    if (flat.SqrMagnitude() > 1e-6f)
        rbody->SetRotation(Quaternion::LookRotation(flat.Normalized(), Vector3::Up));
    ropeState = RopeShootState::Default;
    ropeIsActive = false;
    if (RopeNamespace::Rope* line = rope.Get())
        line->Disable();
}

void AnimationController::RopeFlightContact(const Collision& contact)
{
    if (ropeState != RopeShootState::Flying || contact.contacts.empty())
        return;
    if (!(LayerTable::Project().NamedMask(WallsLayerMask) & (1u << GetGameObject().GetLayer())))
        return;
    // The place actually touched replaces the one aimed at, so RopeFlyFinish puts him where he is
    // rather than pulling him on to the old target. Only the first contact counts.
    target.point = contact.contacts.front().point;
    target.normal = contact.contacts.front().normal;
    if (IsClimbAngle(target.normal))
        RopeFlyFinish();
    else
        RopeFlyCancel();
}

void AnimationController::Drag()
{
    if (!(Time::CurrentTime() - startTime > dragDelay))
        return;
    if (RopeNamespace::Rope* line = rope.Get())
        line->Decrease();
    // Closed before the target is examined, so each early return below leaves the rope ready for a
    // new shot.
    ropeIsActive = false;
    ropeState = RopeShootState::Default;
    Collider* caught = target.collider.Get();
    // The thing may have gone during dragDelay, since the shot was some steps ago.
    if (!caught)
        return;
    Transform& moved = caught->GetAttachedRigidbody() ? caught->GetAttachedRigidbody()->GetTransform()
                                                      : caught->GetTransform();
    GameObject& object = moved.GetGameObject();

    // The kinds are tried in a fixed order and the first match ends the drag, so a thing with
    // several of these components is handled as the earliest one.
    if (PseudoDynamicObject* prop = object.GetComponent<PseudoDynamicObject>())
    {
        prop->ReplaceOnDynamic(Vector3::Zero, Vector3::Zero);
        // Looked up after the swap to a dynamic object. The pull is a change of speed, whatever
        // the mass: at 10 m it adds 8 m/s toward the hero plus the upward part. Unlike Push, it
        // keeps the speed the prop already has.
        if (Rigidbody* body = object.GetComponent<Rigidbody>())
            body->AddForceAtPosition(-TargetDirection() * ForceScale(TargetDistance()) +
                                         Vector3::Up * dragVerticalSpeedComponent,
                                     target.point, ForceMode::VelocityChange);
        return;
    }
    if (Human* person = object.GetComponent<Human>())
    {
        GameObject* ragdoll = nullptr;
        person->ReplaceOnRagdoll(true, ragdoll, false);
        // The ragdoll pointer stays null if the call gives none back; then nobody is pushed.
        if (Rigidbody* limb = ragdoll ? ragdoll->GetComponentInChildren<Rigidbody>() : nullptr)
            Push(*limb, BodyPush, BodyPush, Vector3::Zero);
        return;
    }
    if (HumanoidStatusNPC* status = object.GetComponent<HumanoidStatusNPC>())
    {
        DragNpc(*status);
        return;
    }
    Rigidbody* own = object.GetComponent<Rigidbody>();
    if (own && object.GetLayer() == LayerTable::Project().NameToLayer("SmallDynamic"))
    {
        Rigidbody* pushed = own;
        Vector3 offset;
        // A limb leads up to its ragdoll's hips, and the push goes to the hips' body so that the
        // whole figure is drawn along. Without hips the thing itself is pushed.
        if (Transform* hips = FindHips(&own->GetTransform()))
        {
            offset = hips->GetPosition() - own->GetPosition();
            if (Rigidbody* hipsBody = hips->GetGameObject().GetComponent<Rigidbody>())
            {
                if (RagdollWakeUper* wakeUper = hips->GetGameObject().GetComponentInChildren<RagdollWakeUper>();
                    wakeUper && wakeUper->CurrentState != RagdollWakeUper::RagdollState::Ragdolled)
                    wakeUper->SetRagdollWakeUpStatus(false);
                pushed = hipsBody;
            }
        }
        Push(*pushed, BodyPush, BodyPush, offset);
        return;
    }
    // The last resort for whatever the cases above did not take: a body on the object or one of
    // its parents is pushed even if it is neither car nor motorcycle.
    if (Rigidbody* vehicleBody = object.GetComponentInParent<Rigidbody>())
    {
        GameObject& vehicle = vehicleBody->GetGameObject();
        if (DrivableCar* car = vehicle.GetComponent<DrivableCar>())
            for (WheelCollider* wheel : car->GetWheels())
                wheel->brakeTorque = 0.0f;
        if (DrivableMotorcycle* motorcycle = vehicle.GetComponent<DrivableMotorcycle>())
            if (DummyDriver* driver = vehicle.GetComponentInChildren<DummyDriver>())
            {
                // The frozen axes are released as the rider is thrown off, so the motorcycle can
                // tip over.
                if (Rigidbody* main = motorcycle->GetMainRigidbody())
                    main->SetConstraints(RigidbodyConstraintsNone);
                driver->DropRagdoll(human.Get(), vehicle.GetTransform().GetUp(), false, false, 0.0f);
            }
        Push(*vehicleBody, VehiclePush, 1.0f, movingTargetOffset);
    }
}

void AnimationController::DragNpc(HumanoidStatusNPC& status)
{
    // An NPC that cannot become a ragdoll stays as it is, though the rope has already cost its
    // stamina.
    if (!status.Ragdollable)
        return;
    if (BaseNPC* npc = status.GetBaseNPC())
    {
        BaseControllerNPC* controller = nullptr;
        // The controller is changed before the ragdoll takes over, so the NPC already has the
        // player as its target by then. The pointer stays null if no controller comes back, and
        // the cast then gives null as well.
        npc->ChangeController(NPCControllerType::Smart, controller);
        if (auto* smart = dynamic_cast<SmartHumanoidController*>(controller))
        {
            smart->AddTarget(player.Get(), false);
            smart->InitBackToDummyLogic();
        }
    }
    status.ReplaceOnRagdoll(true);
    // The hips are asked for after ReplaceOnRagdoll, since they belong to the ragdoll it brings
    // in.
    if (Transform* hips = status.GetRagdollHips())
        if (Rigidbody* body = hips->GetGameObject().GetComponent<Rigidbody>())
            Push(*body, BodyPush, BodyPush, Vector3::Zero);
}

void AnimationController::Push(Rigidbody& body, float directionMultiplier, float upMultiplier,
                               const Vector3& offset)
{
    // Clearing the old speed makes the result depend on the pull alone, even for a car that was
    // driving away.
    body.SetVelocity(Vector3::Zero);
    // The minus turns the direction to the target into one toward the hero. At 10 m the scale of 8
    // gives a person 6 * 8 = 48 m/s across and a vehicle 1.5 * 8 = 12 m/s.
    const Vector3 force = -TargetDirection() * (ForceScale(TargetDistance()) * directionMultiplier) +
                          Vector3::Up * (dragVerticalSpeedComponent * upMultiplier);
    // An offset from the body's position turns the body as well as moving it.
    body.AddForceAtPosition(force, body.GetPosition() + offset, ForceMode::VelocityChange);
}
