/*
 * Steers a walking NPC by turning its root and switching one animator flag; it writes no position
 * itself. Each update measures the distance to MovePoint, asks the sensor whether the way is
 * clear, turns the NPC and sets the flag. Init subscribes to the NPC's hit event and DeInit takes
 * that back, so the two must come in pairs. A hit changes the NPC over to the smart controller,
 * which is then given the one who hit it as a target.
 */
#include "game/population/SimpleHumanoidController.h"

#include "engine/animation/Animator.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "game/character/HitEntity.h"
#include "game/core/GameManager.h"
#include "game/population/BaseNPC.h"
#include "game/population/BaseStatusNPC.h"
#include "game/population/DummyNPCSensor.h"
#include "game/population/SmartHumanoidController.h"

#include <algorithm>

// Registers the type under its name during static initialisation; the variable exists only to make
// the call run.
static const bool simpleHumanoidControllerType =
    ComponentTypes::Register<SimpleHumanoidController>("SimpleHumanoidController");

const int SimpleHumanoidController::WalkBoolHash = Animator::StringToHash("Walk");

void SimpleHumanoidController::Reflect(FieldVisitor& visitor)
{
    BaseControllerNPC::Reflect(visitor);
    visitor.Field("DebugLog_SimpleHumanoidController", DebugLog_SimpleHumanoidController);
    visitor.Field("StoppingDistance", StoppingDistance);
    visitor.Field("RotateSpeed", RotateSpeed);
    visitor.Field("ObstacleSensor", ObstacleSensor);
}

void SimpleHumanoidController::Init(BaseNPC& controlledNPC)
{
    BaseControllerNPC::Init(controlledNPC);
    // Starting at the NPC's own position makes the distance 0, so it stands still until someone
    // sets another point.
    MovePoint = controlledNPC.GetTransform().GetPosition();
    if (BaseStatusNPC* status = controlledNPC.StatusNpc.Get())
        status->OnHitEvent.Add(*this, &SimpleHumanoidController::BecomeSmartOnHit);
}

void SimpleHumanoidController::DeInit()
{
    // Unsubscribes before the base class lets go of the NPC, through which the event is reached.
    if (BaseNPC* npc = CurrentControlledNpc())
        if (BaseStatusNPC* status = npc->StatusNpc.Get())
            status->OnHitEvent.Remove(*this, &SimpleHumanoidController::BecomeSmartOnHit);
    isMoving = false;
    BaseControllerNPC::DeInit();
}

void SimpleHumanoidController::OnUpdate()
{
    BaseNPC* npc = IsInited() ? CurrentControlledNpc() : nullptr;
    if (!npc)
        return;
    // The distance includes height, although the turn below ignores it. With StoppingDistance 1 a
    // point exactly one metre away counts as reached.
    if (Vector3::Distance(npc->GetTransform().GetPosition(), MovePoint) > StoppingDistance)
    {
        const DummyNPCSensor* sensor = ObstacleSensor.Get();
        // An NPC without a sensor always counts as having a clear way.
        isMoving = !sensor || sensor->CanMove();
        // Held by what stands in front, the walker still turns toward his move point: when he gives up
        // and turns back, his front and its sensor come off whatever holds him, a car that may in turn
        // be waiting for him.
        LerpLookToPoint(MovePoint);
        if (isMoving)
        {
            MoveToPoint(MovePoint);
            return;
        }
    }
    isMoving = false;
    StayOnPosition();
}

void SimpleHumanoidController::MoveToPoint(const Vector3& point)
{
    MovePoint = point;
    SetWalk(true);
}

void SimpleHumanoidController::StayOnPosition()
{
    SetWalk(false);
}

void SimpleHumanoidController::SetWalk(bool walk)
{
    if (BaseNPC* npc = CurrentControlledNpc())
        if (Animator* animator = npc->NPCAnimator.Get())
            animator->SetBool(WalkBoolHash, walk);
}

void SimpleHumanoidController::LerpLookToPoint(const Vector3& point)
{
    BaseNPC* npc = CurrentControlledNpc();
    if (!npc)
        return;
    Transform& root = npc->GetTransform();
    const Vector3 position = root.GetPosition();
    // The point is taken at the NPC's own height, so a target up a slope or stairs does not tilt
    // the body.
    const Vector3 direction = (Vector3(point.x, position.y, point.z) - position).Normalized();
    const Vector3 forward = root.GetForward();
    // Runs from 0 when facing the point, through 0.5 at a right angle, to 1 when facing away.
    const float d = 0.5f - 0.5f * Vector3::Dot(direction, forward);
    // Already facing the point; going on would divide by almost nothing.
    if (d <= Mathf::Epsilon)
        return;
    // With RotateSpeed 1 and a frame of 0.02 s the share turned is 0.02 when facing away, 0.04 at
    // a right angle and 0.08 at 60 degrees. The cap at 1 keeps the turn from running past the
    // point.
    const float t = std::min(1.0f, RotateSpeed * Time::DeltaTime() / d);
    root.SetForward(Vector3::Slerp(forward, direction, t));
}

void SimpleHumanoidController::BecomeSmartOnHit(HitEntity* disturber)
{
    BaseNPC* npc = CurrentControlledNpc();
    if (!npc)
        return;
    BaseControllerNPC* controller = nullptr;
    // Hands back the new controller through the second argument. If that is not a smart one, the
    // hit has no further effect here.
    npc->ChangeController(NPCControllerType::Smart, controller);
    auto* smart = dynamic_cast<SmartHumanoidController*>(controller);
    if (!smart)
        return;
    smart->InitBackToDummyLogic();
    if (DebugLog_SimpleHumanoidController && GameManager::ShowDebugs)
        Log::Info("SimpleHumanoidController: hit by ",
                  disturber ? disturber->GetName() : std::string("nobody"));
    smart->AddPersonalTarget(disturber);
}
