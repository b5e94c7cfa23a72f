/*
 * Runs an NPC by lending it one pooled behaviour controller at a time. Init brings up the status
 * and takes the quiet controller; an alarm swaps in the smart one, and DeInit hands back whichever
 * is running. Each swap goes through ChangeController, which returns the old controller before it
 * looks for the new template. Animator passes are forwarded to the smart controller's motor, and a
 * slow periodic update returns the NPC to its pool when it is outside the active sectors.
 */
#include "game/population/BaseNPC.h"

#include "engine/animation/Animator.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/FactionsManager.h"
#include "game/character/WaterSensor.h"
#include "game/core/PoolManager.h"
#include "game/core/SectorManager.h"
#include "game/population/BaseStatusNPC.h"
#include "game/population/SmartHumanoidController.h"
#include "game/population/SpecificNPCLinks.h"
#include "game/population/TalkingObject.h"

#include <stdexcept>
#include <string>

static const bool baseNpcType = ComponentTypes::Register<BaseNPC>("BaseNPC");

void BaseNPC::NPCControllerLink::Reflect(FieldVisitor& visitor)
{
    visitor.Field("ControllerType", ControllerType);
    visitor.Field("Controller", Controller);
}

void BaseNPC::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("Controllers", Controllers);
    visitor.Field("QuietControllerType", QuietControllerType);
    visitor.Field("NPCRigidbody", NPCRigidbody);
    visitor.Field("NPCAnimator", NPCAnimator);
    visitor.Field("RootModel", RootModel);
    visitor.Field("SpecificNpcLinks", SpecificNpcLinks);
    visitor.Field("StatusNpc", StatusNpc);
    visitor.Field("NPCPhrases", NPCPhrases);
    visitor.Field("WaterSensor", WaterSensor);
}

void BaseNPC::OnCreate()
{
    // A sensor set in the template wins; the search includes inactive children.
    if (!WaterSensor.Get())
        WaterSensor = GetComponentInChildren<::WaterSensor>(true);
}

void BaseNPC::Init()
{
    // The status first: a controller taken now listens for its death, and a status coming up later
    // would drop that listener.
    if (BaseStatusNPC* status = StatusNpc.Get())
        status->Init();
    ChangeController(QuietControllerType);
    toCheckSectorTimer = static_cast<float>(ToCheckSectorTime);
}

void BaseNPC::DeInit()
{
    // Init's order reversed: the controller lets go while the status is still up.
    DeInitCurrentController();
    if (BaseStatusNPC* status = StatusNpc.Get())
        status->DeInit();
}

void BaseNPC::OnFixedUpdate()
{
    slowUpdateProc.ProceedOnFixedUpdate();
}

SmartHumanoidAnimationController* BaseNPC::CurrentMotor() const
{
    // Null for any controller that is not a SmartHumanoidController, which is how the animator
    // passes tell a fighting NPC from a walking one.
    const auto* smart = dynamic_cast<const SmartHumanoidController*>(currentNpcController.Get());
    return smart ? smart->AnimationController.Get() : nullptr;
}

void BaseNPC::OnAnimatorMove()
{
    if (SmartHumanoidAnimationController* motor = CurrentMotor())
    {
        motor->AnimatorMove();
        return;
    }
    Animator* animator = NPCAnimator.Get();
    if (animator && animator->GetApplyRootMotion())
        animator->ApplyBuiltinRootMotion();
}

void BaseNPC::OnAnimatorIK(int /*layer*/)
{
    if (SmartHumanoidAnimationController* motor = CurrentMotor())
        motor->AnimatorIK();
}

void BaseNPC::SlowUpdate()
{
    // The timer is spent before the first check: an NPC taken just outside the grid's update still
    // gets its first second.
    if (toCheckSectorTimer > 0.0f)
    {
        // The tick that uses up the timer also returns here, so the sector check starts on the
        // tick after it.
        toCheckSectorTimer -= slowUpdateProc.DeltaTime();
        return;
    }
    // A scene without a registered sector manager gets null here and keeps its NPCs.
    const SectorManager* sectors =
        FindInstance<SectorManager>({InstanceKind::Registered, MissingInstance::Null});
    // Returning the object also de-initialises this NPC, so nothing should follow this call.
    if (sectors && !sectors->IsInActiveSector(GetTransform().GetPosition()))
        PoolManager::Instance().ReturnToPool(&GetGameObject());
}

void BaseNPC::ChangeController(NPCControllerType newControllerType)
{
    BaseControllerNPC* dropped = nullptr;
    // Forwards to the virtual two-argument form, so an override of that one sees these calls too.
    ChangeController(newControllerType, dropped);
}

void BaseNPC::ChangeController(NPCControllerType newControllerType, BaseControllerNPC*& controller)
{
    if (newControllerType == currentControllerType)
    {
        controller = currentNpcController.Get();
        return;
    }
    // Cleared before the lookup, so a caller that catches the exception below does not keep a
    // pointer to the returned controller.
    controller = nullptr;
    DeInitCurrentController();
    BaseControllerNPC* prefab = nullptr;
    for (const NPCControllerLink& link : Controllers)
        if (link.ControllerType == newControllerType)
        {
            prefab = link.Controller.Get();
            break;
        }
    if (!prefab)
        throw std::runtime_error(std::string("Controller type '") + ToString(newControllerType) +
                                 "' for NPC '" + GetGameObject().GetName() + "' not assigned!");
    InitController(*prefab);
    // Set last: if the lookup throws, the kind stays None and a repeated request searches again
    // instead of taking the early return above.
    currentControllerType = newControllerType;
    controller = currentNpcController.Get();
}

void BaseNPC::InitController(BaseControllerNPC& prefab)
{
    const Transform& root = GetTransform();
    BaseControllerNPC& copy =
        PoolManager::Instance().GetFromPool(prefab, root.GetPosition(), root.GetRotation());
    // The copy was taken at the root's pose, so keeping its world pose leaves it at the root's
    // origin.
    copy.GetTransform().SetParent(&GetTransform(), true);
    // Stored before Init, so the new controller can already be reached through CurrentController
    // while it starts.
    currentNpcController = &copy;
    copy.Init(*this);
}

void BaseNPC::DeInitCurrentController()
{
    BaseControllerNPC* controller = currentNpcController.Get();
    if (!controller)
        return;
    // De-initialised before it goes back, so the pool never holds a controller still tied to this
    // NPC.
    controller->DeInit();
    PoolManager::Instance().ReturnToPool(controller);
    currentNpcController = nullptr;
    // With the kind reset, asking for the same kind again takes a controller from the pool.
    currentControllerType = NPCControllerType::None;
}

void BaseNPC::OnAlarm(HitEntity* disturber)
{
    const BaseStatusNPC* status = StatusNpc.Get();
    if (!disturber || !status)
        return;
    // Only friends are ignored; a neutral disturber raises the alarm as a hostile one does.
    if (FactionsManager::Instance().GetRelations(disturber->Faction, status->Faction) == Relations::Friendly)
        return;
    // An NPC that is already smart keeps its controller and just gains a target.
    ChangeController(NPCControllerType::Smart);
    // The kind is only a label on the link, so the template behind Smart may be another class;
    // such a controller gets no target.
    if (auto* smart = dynamic_cast<SmartHumanoidController*>(currentNpcController.Get()))
    {
        smart->AddPersonalTarget(disturber);
        smart->InitBackToDummyLogic();
    }
}

void BaseNPC::TryTalk(TalkingObject::PhraseType type)
{
    if (TalkingObject* phrases = NPCPhrases.Get())
        phrases->TalkPhraseOfType(type);
}
