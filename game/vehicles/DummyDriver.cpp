/*
 * Seats a pooled model and status in a vehicle, then turns the seated figure into a whole NPC when
 * he leaves. InitDriver fills the seat, and from there two ways lead out: InitOutOfVehicle starts
 * a timed exit that runs through StartExit, ExitRoutine, PlaceAtExit and FinishExit, while
 * DropRagdoll does its work in a single call. Both need driverOnVehicle and a seated model, and
 * both clear that flag first, so a driver leaves the seat once. Each way ends with the dummy going
 * back to its pool, where DeInit completes an exit cut short and wipes the state for the next use.
 */
#include "game/vehicles/DummyDriver.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/FactionsManager.h"
#include "game/character/WaterSensor.h"
#include "game/core/PoolManager.h"
#include "game/population/BaseNPC.h"
#include "game/population/DriverStatus.h"
#include "game/population/HumanoidStatusNPC.h"
#include "game/population/SmartHumanoidAnimationController.h"
#include "game/population/SmartHumanoidController.h"
#include "game/population/TrafficDriver.h"
#include "game/population/TrafficManager.h"
#include "game/vehicles/Autopilot.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleSpecific.h"
#include "game/vehicles/VehicleStatus.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

// The variable is there only so that the registration runs as a static initializer.
static const bool dummyDriverType = ComponentTypes::Register<DummyDriver>("DummyDriver");

namespace
{
// Where a driver leaves the vehicle, by its entry points: the right door, dragged out, fallen out dead.
constexpr std::size_t NormalExitEntry = 0;
constexpr std::size_t ForcedExitEntry = 2;
constexpr std::size_t CorpseExitEntry = 4;
// The water a dropped driver reports lies this far above his hips, so he floats rather than hovers.
constexpr float DroppedWaterHeightShift = 1.6f;
// A body thrown out starts this far beyond the vehicle's side, clear of its colliders.
constexpr float ClearanceOutside = 0.35f;
constexpr const char* SlotKey = "driver-pedestrian-slot";

// The result can be null, so each caller tests it before use and skips the pool work without it.
PoolManager* Pools()
{
    return FindInstance<PoolManager>({InstanceKind::Registered, MissingInstance::LogAndNull});
}

// Switches the NPC to its Smart controller, which SmartOf can then find as the current one. The
// result is null when no Smart link holds a controller, or when the controller is of another
// class.
SmartHumanoidController* TakeSmart(BaseNPC& npc)
{
    for (const BaseNPC::NPCControllerLink& link : npc.Controllers)
        if (link.ControllerType == NPCControllerType::Smart && link.Controller)
        {
            BaseControllerNPC* controller = nullptr;
            npc.ChangeController(NPCControllerType::Smart, controller);
            return dynamic_cast<SmartHumanoidController*>(controller);
        }
    Log::Error("DummyDriver: the NPC '", npc.GetName(),
               "' links no Smart controller; it leaves without turning");
    return nullptr;
}

// Looks at the current controller without switching to it, so an NPC that still runs another kind
// gives null. Call TakeSmart first where the Smart one is needed.
SmartHumanoidController* SmartOf(BaseNPC& npc)
{
    return dynamic_cast<SmartHumanoidController*>(npc.CurrentController());
}

bool IsPlayer(const HitEntity& entity)
{
    return entity.Faction == Faction::Player;
}
} // namespace

// Only the templates, the exit length and the dead flag are visited; the rest of the state is
// built by InitDriver and StartExit.
void DummyDriver::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("DriverModel", DriverModel);
    visitor.Field("DriverNPC", DriverNPC);
    visitor.Field("DriverVehStatusPrefab", DriverVehStatusPrefab);
    visitor.Field("getOutAnimationLength", getOutAnimationLength);
    visitor.Field("DriverDead", DriverDead);
}

// FinishExit raises DummyExitEvent before DeInitDriver clears this, so a listener can still read
// the status there. DropRagdoll never sets it.
HumanoidStatusNPC* DummyDriver::InitedStatusNPC() const
{
    return initedStatusNpc.Get();
}

// Null when the vehicle is gone or has no template; callers then fall back to a default or skip
// the pose.
VehicleSpecific* DummyDriver::VehicleTemplate() const
{
    DrivableVehicle* vehicle = localDrivableVehicle.Get();
    return vehicle ? vehicle->VehicleSpecificPrefab.Get() : nullptr;
}

void DummyDriver::InitDriver(DrivableVehicle& vehicle)
{
    GameObject* modelTemplate = DriverModel.Get();
    PoolManager* pools = modelTemplate ? Pools() : nullptr;
    if (!pools)
        return;
    // Seating a driver again replaces the model instead of leaving the old one out of its pool.
    if (GameObject* old = initedDriverModel.Get())
        pools->ReturnToPool(old);
    driverOnVehicle = true;
    const Transform& seatPose = vehicle.GetTransform();
    GameObject& model = pools->GetFromPool(*modelTemplate, seatPose.GetPosition(), seatPose.GetRotation());
    model.GetTransform().SetParent(&GetTransform(), true);
    // Set before TakeStatus, which looks for the hips under this model. The vehicle on the next
    // line must likewise be set before VehicleTemplate reads it.
    initedDriverModel = model;
    localDrivableVehicle = vehicle;
    const VehicleSpecific* seat = VehicleTemplate();
    if (!driverStatusGO)
        TakeStatus(vehicle, seat);
    vehicle.SetDummyDriver(this);
    // A car that goes back to its pool takes its driver along, whatever he is doing.
    Ref<DummyDriver> self = this;
    // The hook outlives this ride, so it remembers the car. By the time the car returns, the dummy
    // may be back in its pool or seated elsewhere, and then it must be left alone.
    Ref<DrivableVehicle> car = vehicle;
    PoolEventProcessor::Key key = PoolEventProcessor::Key::Named("dummy-driver");
    key.owner = RefBase(this);
    pools->AddBeforeReturnEvent(&vehicle.GetGameObject(), std::move(key), [self, car](GameObject&) {
        DummyDriver* driver = self.Get();
        if (driver && driver->localDrivableVehicle.Get() == car.Get() &&
            driver->GetGameObject().IsActiveSelf())
            if (PoolManager* owner = Pools())
                owner->ReturnToPool(driver);
    });
    // A pooled dummy may have died in its last use.
    DriverDead = false;
    // Without a skeleton the copy below does nothing and the model keeps the pose it came with.
    driverIdeal = seat ? seat->Skeleton.Get() : nullptr;
    CopyTransformRecurse(driverIdeal.Get(), &model.GetTransform());
}

// Needs initedDriverModel to be set. A seat without a template leaves the status at zero offset
// and rotation.
void DummyDriver::TakeStatus(DrivableVehicle& vehicle, const VehicleSpecific* seat)
{
    GameObject* statusTemplate = DriverVehStatusPrefab.Get();
    if (!statusTemplate)
    {
        Log::Error("DummyDriver on '", GetName(), "' names no driver status; nobody can hurt the driver");
        return;
    }
    PoolManager& pools = PoolManager::Instance();
    GameObject& status = pools.GetFromPool(*statusTemplate);
    Transform& model = initedDriverModel->GetTransform();
    Transform* hips = model.Find(HumanoidStatusNPC::HipsPath);
    if (!hips)
        Log::Error("DummyDriver on '", GetName(), "': the model '", model.GetName(),
                   "' has no metarig/hips; the driver status sits at the model's root");
    status.GetTransform().SetParent(hips ? hips : &model, false);
    status.GetTransform().SetLocalPosition(seat ? seat->DriverStatusPosition : Vector3::Zero);
    status.GetTransform().SetLocalRotation(
        Quaternion::Euler(seat ? seat->DriverStatusRotation : Vector3::Zero));
    // Whoever returns the status, the hook drops both references to it, so the dummy never keeps
    // an object that may serve another driver.
    pools.AddBeforeReturnEvent(&status, *this, &DummyDriver::OnStatusReturned);
    driverStatusGO = status;
    DriverStatus = status.GetComponent<::DriverStatus>();
    // A vehicle without a status counts as unarmored: the flag passed to Init is false only when a
    // status exists and says IsArmored.
    const VehicleStatus* vehicleStatus = vehicle.GetVehicleStatus();
    if (::DriverStatus* seatStatus = DriverStatus.Get())
        seatStatus->Init(GetGameObject(), !(vehicleStatus && vehicleStatus->IsArmored));
}

void DummyDriver::OnStatusReturned(GameObject& status)
{
    // A hook from an earlier status must not clear the one held now.
    if (driverStatusGO.Get() != &status)
        return;
    driverStatusGO = nullptr;
    DriverStatus = nullptr;
}

// Bones are paired by name, level by level, below a root pair that is copied whatever its names.
// If the ideal has hips with a spine, and the model has hips with a spine and a belt, hips and
// spine are posed while the belt and all below it keep their pose.
void DummyDriver::CopyTransformRecurse(Transform* ideal, Transform* model)
{
    if (!ideal || !model)
        return;
    // A whole rig is a few dozen bones: an explicit stack keeps a malformed deep one off the call stack.
    std::vector<std::pair<Transform*, Transform*>> pending{{ideal, model}};
    while (!pending.empty())
    {
        auto [from, to] = pending.back();
        pending.pop_back();
        to->SetLocalPosition(from->GetLocalPosition());
        to->SetLocalRotation(from->GetLocalRotation());
        to->SetLocalScale(from->GetLocalScale());
        for (std::size_t i = 0; i < to->GetChildCount(); ++i)
        {
            Transform& bone = to->GetChild(i);
            for (std::size_t j = 0; j < from->GetChildCount(); ++j)
                if (from->GetChild(j).GetName() == bone.GetName())
                {
                    // Only the first namesake counts. The order of the stack doesn't matter, for
                    // each pair writes local values only.
                    pending.emplace_back(&from->GetChild(j), &bone);
                    break;
                }
        }
    }
}

void DummyDriver::DeInitDriver()
{
    PoolManager* pools = Pools();
    if (pools)
    {
        // The status hangs under the model's hips while he sits, so it goes back before its
        // parent. Its return hook already clears the references; the lines below cover the case
        // without a pool manager.
        if (GameObject* status = driverStatusGO.Get())
            pools->ReturnToPool(status);
        if (GameObject* model = initedDriverModel.Get())
            pools->ReturnToPool(model);
    }
    driverStatusGO = nullptr;
    DriverStatus = nullptr;
    initedDriverModel = nullptr;
    driverIdeal = nullptr;
    initedStatusNpc = nullptr;
}

void DummyDriver::DeInitTrafficDriver()
{
    DrivableVehicle* vehicle = localDrivableVehicle.Get();
    // Finding none is normal: DriverDie may have sent it back before the exit asks again.
    if (TrafficDriver* traffic = vehicle ? vehicle->GetComponentInChildren<TrafficDriver>() : nullptr)
        if (PoolManager* pools = Pools())
            pools->ReturnToPool(traffic);
}

// The dead man stays seated, with driverOnVehicle untouched, so InitOutOfVehicle or DropRagdoll
// can still take him out later.
void DummyDriver::DriverDie()
{
    if (const VehicleSpecific* seat = VehicleTemplate())
        if (GameObject* model = initedDriverModel.Get())
            CopyTransformRecurse(seat->SkeletonDead.Get(), &model->GetTransform());
    DriverDead = true;
    DeInitTrafficDriver();
    DrivableVehicle* vehicle = localDrivableVehicle.Get();
    if (!vehicle)
        return;
    if (Autopilot* autopilot = vehicle->GetComponentInChildren<Autopilot>())
        autopilot->DropPassangers();
    vehicle->StopVehicle();
}

BaseNPC* DummyDriver::TakeNpc(const Vector3& position, const Quaternion& rotation)
{
    GameObject* npcTemplate = DriverNPC.Get();
    PoolManager* pools = Pools();
    if (!npcTemplate || !pools)
    {
        Log::Error("DummyDriver on '", GetName(), "' names no NPC; the driver just leaves the seat");
        return nullptr;
    }
    BaseNPC* npc = pools->GetFromPool<BaseNPC>(*npcTemplate, position, rotation);
    if (!npc)
        return nullptr;
    if (::WaterSensor* water = npc->WaterSensor.Get())
        water->Reset();
    // Decided once and captured by the hook. DriverDead may change before the NPC returns, but a
    // slot must be freed exactly when one was taken.
    bool slot = !DriverDead && TrafficManager::Exists();
    if (slot)
        TrafficManager::Instance().TakePedestrianSlot(npc);
    // Hooked on this take only, so the slot is given back once, whoever returns the NPC and however
    // often it was knocked down and got up again in between.
    pools->AddBeforeReturnEvent(&npc->GetGameObject(), PoolEventProcessor::Key::Named(SlotKey),
                                [slot, npc = Ref<BaseNPC>(npc)](GameObject&) {
                                    if (BaseNPC* returned = npc.Get())
                                        if (::WaterSensor* water = returned->WaterSensor.Get())
                                            water->Reset();
                                    if (slot && TrafficManager::Exists())
                                        TrafficManager::Instance().FreePedestrianSlot();
                                });
    return npc;
}

// Current health comes from the seat and the maximum from the NPC: a driver at 40 whose NPC has a
// maximum of 100 gets Setup(40, 100). Without a seat status the NPC keeps the health it came with.
void DummyDriver::HandOverHealth(HitEntity& npcStatus) const
{
    if (const ::DriverStatus* seat = driverStatusGO ? DriverStatus.Get() : nullptr)
        npcStatus.Health->Setup(seat->Health->Current, npcStatus.Health->Max);
}

// The alarm goes to the status in any case, but the personal target needs the Smart controller to
// be current already.
void DummyDriver::TurnOnDisturber(BaseNPC& npc, HitEntity& disturber)
{
    if (BaseStatusNPC* status = npc.StatusNpc.Get())
        status->OnStatusAlarm(&disturber);
    if (SmartHumanoidController* smart = SmartOf(npc))
        smart->AddPersonalTarget(&disturber);
}

void DummyDriver::InitOutOfVehicle(bool force, HitEntity* disturber, bool isReplaceOnRagdoll)
{
    // StartExit clears driverOnVehicle, so a second call during the exit changes none of the
    // stored arguments.
    if (!HaveDriver() || !driverOnVehicle)
        return;
    // Kept in fields because PlaceAtExit and FinishExit run later. The disturber is held by Ref,
    // as he may be gone by then.
    exitForce = force;
    exitDisturber = disturber;
    exitReplaceOnRagdoll = isReplaceOnRagdoll;
    StartExit(force);
}

void DummyDriver::StartExit(bool force)
{
    driverOnVehicle = false;
    DrivableVehicle* vehicle = localDrivableVehicle.Get();
    // The vehicle loses its faction with its driver, unless a CurrentDriver has already taken it
    // over.
    if (vehicle && !vehicle->CurrentDriver)
        if (VehicleStatus* status = vehicle->GetVehicleStatus())
            status->Faction = Faction::NoneFaction;
    const Transform& seat = initedDriverModel->GetTransform();
    BaseNPC* npc = TakeNpc(seat.GetPosition(), seat.GetRotation());
    if (!npc)
    {
        LeaveVehicle();
        return;
    }
    exitingNpc = npc;
    // Together with the Ref, this tells ExitingNpc whether the pooled object is still on the same
    // activation.
    exitingNpcSerial = npc->GetGameObject().GetActivationSerial();
    exiting = true;
    // Must come before SmartOf below, which sees the Smart controller only once it is current.
    if (SmartHumanoidController* smart = TakeSmart(*npc))
        smart->InitBackToDummyLogic();
    initedStatusNpc = dynamic_cast<HumanoidStatusNPC*>(npc->StatusNpc.Get());
    // He hangs beside the dummy, under the same parent, until FinishExit detaches him.
    npc->GetTransform().SetParent(GetTransform().GetParent(), true);
    FreezeNpc(*npc, true);
    if (HumanoidStatusNPC* status = initedStatusNpc.Get())
        HandOverHealth(*status);
    if (SmartHumanoidController* smart = SmartOf(*npc))
        if (SmartHumanoidAnimationController* motor = smart->AnimationController.Get())
            motor->StartInCar(vehicle ? vehicle->GetVehicleType() : VehicleType::Car, force, DriverDead);
    // Death outranks force: a corpse takes 1.7 s even when dragged out. A living driver takes 2.8
    // s by default, or the vehicle template's forced length when force is set and the template
    // exists.
    float wait = DriverDead ? CorpseFallAnimationLength : getOutAnimationLength;
    if (force && !DriverDead)
        if (const VehicleSpecific* seatTemplate = VehicleTemplate())
            wait = seatTemplate->forceGetOutAnimationLength;
    StartRoutine(ExitRoutine(wait));
}

Routine DummyDriver::ExitRoutine(float wait)
{
    // Until the end of this frame the seated model is still in place; PlaceAtExit then swaps it
    // for the NPC at the exit.
    co_await Wait::EndOfFrame();
    PlaceAtExit(exitForce);
    co_await Wait::Seconds(wait);
    FinishExit();
    // FinishExit has already cleared exiting, so the DeInit this leads to doesn't finish the exit
    // twice.
    if (PoolManager* pools = Pools())
        pools->ReturnToPool(this);
}

void DummyDriver::PlaceAtExit(bool force)
{
    BaseNPC* npc = ExitingNpc();
    DrivableVehicle* vehicle = localDrivableVehicle.Get();
    // The seated model stays here for DeInitDriver to return.
    if (!npc)
        return;
    SetControllerShown(*npc, false);
    // Force is tested first, so a corpse dragged out uses entry 2, a corpse falling out entry 4
    // and a living driver leaving freely entry 0.
    std::size_t entry = force ? ForcedExitEntry : DriverDead ? CorpseExitEntry : NormalExitEntry;
    const Transform* point = nullptr;
    if (vehicle && entry < vehicle->VehiclePoints.EnterFromPositions.size())
        point = vehicle->VehiclePoints.EnterFromPositions[entry].Get();
    if (point)
        npc->GetTransform().SetPositionAndRotation(point->GetPosition(), point->GetRotation());
    else
        Log::Error("DummyDriver on '", GetName(), "': the vehicle has no entry point ", entry,
                   "; the driver gets out where he sat");
    // The status stays with this driver until the exit is over; the model may serve another meanwhile.
    if (GameObject* status = driverStatusGO.Get())
        status->GetTransform().SetParent(&GetTransform(), true);
    if (GameObject* model = initedDriverModel.Get())
        if (PoolManager* pools = Pools())
            pools->ReturnToPool(model);
    // An empty model also tells FinishExit that the placement has been done.
    initedDriverModel = nullptr;
}

BaseNPC* DummyDriver::ExitingNpc() const
{
    BaseNPC* npc = exitingNpc.Get();
    // Killed on his way out, he went back to his pool, maybe to serve somebody else by now.
    if (!npc || !npc->GetGameObject().IsActiveSelf() ||
        npc->GetGameObject().GetActivationSerial() != exitingNpcSerial)
        return nullptr;
    return npc;
}

void DummyDriver::FinishExit()
{
    // Cleared before anything goes back to a pool, so a DeInit reached from here can't start the
    // ending again.
    exiting = false;
    if (BaseNPC* npc = ExitingNpc())
    {
        if (initedDriverModel)
            PlaceAtExit(exitForce); // the vehicle went away before the first frame was over
        SetControllerShown(*npc, true);
        FreezeNpc(*npc, false);
        npc->GetTransform().SetParent(nullptr, true);
        HumanoidStatusNPC* status = dynamic_cast<HumanoidStatusNPC*>(npc->StatusNpc.Get());
        HitEntity* disturber = exitDisturber.Get();
        if (DriverDead)
        {
            // The ragdoll is made from the NPC's status, so it must come before the NPC's return.
            if (status)
                status->ReplaceOnRagdoll(false);
            // The lying body is all that is left of him: the NPC itself has no life to go back to.
            if (PoolManager* pools = Pools())
                pools->ReturnToPool(npc);
        }
        else
        {
            npc->QuietControllerType = NPCControllerType::Pedestrian;
            if (SmartHumanoidController* smart = SmartOf(*npc))
                smart->InitBackToDummyLogic();
            if (disturber)
                TurnOnDisturber(*npc, *disturber);
            if (exitReplaceOnRagdoll && status)
            {
                status->ReplaceOnRagdoll(true);
                // Pushed away from the dummy's forward direction, and only after the ragdoll
                // exists to supply the hips.
                if (Transform* hips = status->GetRagdollHips())
                    if (Rigidbody* body = hips->GetGameObject().GetComponent<Rigidbody>())
                        body->AddForce(-GetTransform().GetForward() * DropForce);
            }
            else
                npc->GetTransform().SetRotation(
                    Quaternion::Euler(0.0f, npc->GetTransform().GetEulerAngles().y, 0.0f));
        }
        // Stands outside the branches above, so dragging out a corpse counts too; leaving without
        // force never does.
        if (disturber && IsPlayer(*disturber) && exitForce && FactionsManager::Exists())
            FactionsManager::Instance().CommitedACrime();
    }
    exitingNpc = nullptr;
    exitDisturber = nullptr;
    // Raised even when the NPC was lost on the way, and emptied so that no listener carries over
    // to the next use.
    DummyExitEvent.Raise();
    DummyExitEvent.Clear();
    if (DrivableVehicle* vehicle = localDrivableVehicle.Get())
        vehicle->StopVehicle();
    DeInitTrafficDriver();
    DeInitDriver();
}

void DummyDriver::FreezeNpc(BaseNPC& npc, bool frozen)
{
    if (frozen)
    {
        frozenColliders.clear();
        for (Collider* collider : npc.GetGameObject().GetComponentsInChildren<Collider>(true))
            if (!collider->IsTrigger())
            {
                // Only colliders that were solid are changed and remembered. Those that were
                // triggers from the start would otherwise turn solid when he is released.
                collider->SetTrigger(true);
                frozenColliders.emplace_back(collider);
            }
    }
    else
    {
        for (const Ref<Collider>& collider : frozenColliders)
            if (Collider* solid = collider.Get())
                solid->SetTrigger(false);
        frozenColliders.clear();
    }
    if (Rigidbody* body = npc.NPCRigidbody.Get())
        body->SetKinematic(frozen);
}

void DummyDriver::SetControllerShown(BaseNPC& npc, bool shown)
{
    // Without a current Smart controller there is nothing to hide, and the NPC stays as it is.
    SmartHumanoidController* smart = SmartOf(npc);
    if (!smart)
        return;
    if (SmartHumanoidWeaponController* hands = smart->WeaponController.Get())
    {
        if (shown)
            hands->ShowWeapon();
        else
            hands->HideWeapon();
    }
    smart->GetGameObject().SetActive(shown);
}

// There is no routine here: the NPC, the ragdoll and the dummy's return all happen before the call
// ends. DummyExitEvent isn't raised on this way out.
void DummyDriver::DropRagdoll(HitEntity* disturber, const Vector3& direction, bool canWakeUp, bool isOnWater,
                              float waterHight)
{
    if (!HaveDriver() || !driverOnVehicle)
        return;
    driverOnVehicle = false;
    const Transform& seat = initedDriverModel->GetTransform();
    if (BaseNPC* npc = TakeNpc(seat.GetPosition(), seat.GetRotation()))
    {
        HumanoidStatusNPC* status = dynamic_cast<HumanoidStatusNPC*>(npc->StatusNpc.Get());
        if (status)
            HandOverHealth(*status);
        // The NPC's own model takes the seated pose, so the ragdoll starts from the way he sat.
        if (GameObject* model = npc->RootModel.Get())
        {
            const VehicleSpecific* seatTemplate = VehicleTemplate();
            CopyTransformRecurse(seatTemplate ? seatTemplate->Skeleton.Get() : nullptr,
                                 &model->GetTransform());
            // Must follow the pose copy: when the model is the NPC's own transform, the copy has
            // just overwritten its position.
            npc->GetTransform().SetPositionAndRotation(OutsideTheBody(seat.GetPosition(), direction),
                                                       seat.GetRotation());
            // A separate model took the skeleton's offset from the copy; zeroing it puts the
            // figure back on the NPC's position.
            if (&model->GetTransform() != &npc->GetTransform())
                model->GetTransform().SetLocalPosition(Vector3::Zero);
        }
        npc->QuietControllerType = NPCControllerType::Pedestrian;
        if (disturber)
        {
            // Makes the Smart controller current, so that TurnOnDisturber can give it the target.
            TakeSmart(*npc);
            TurnOnDisturber(*npc, *disturber);
            if (SmartHumanoidController* smart = SmartOf(*npc))
                smart->InitBackToDummyLogic();
            if (IsPlayer(*disturber) && FactionsManager::Exists())
            {
                // Uses the seat's DriverStatus, so it has to run before LeaveVehicle lets that go.
                if (canWakeUp)
                    FactionsManager::Instance().PlayerAttackHuman(DriverStatus.Get());
                else
                    FactionsManager::Instance().CommitedACrime();
            }
        }
        if (status)
        {
            status->IsInWater = isOnWater;
            // With water at 5.0 the status gets 3.4.
            status->LastWaterHeight = waterHight - DroppedWaterHeightShift;
            status->ReplaceOnRagdoll(canWakeUp);
            // The direction isn't normalized here, so its length scales the push: a unit vector
            // gives 20000 N, one half as long 10000 N.
            if (Transform* hips = status->GetRagdollHips())
                if (Rigidbody* body = hips->GetGameObject().GetComponent<Rigidbody>())
                    body->AddForce(direction * DropForce);
        }
        // A body that never gets up is all that is left of him.
        if (!canWakeUp)
            if (PoolManager* pools = Pools())
                pools->ReturnToPool(npc);
    }
    // Runs even when no NPC could be taken, so the seat is emptied either way.
    LeaveVehicle();
}

// Follows the direction in the vehicle's own space to the edge of a rectangle of MaxWidth by
// MaxLength, centred on the vehicle's origin. Without a vehicle or template the seat itself is the
// answer.
Vector3 DummyDriver::OutsideTheBody(const Vector3& seat, const Vector3& direction) const
{
    const DrivableVehicle* vehicle = localDrivableVehicle.Get();
    const VehicleSpecific* size = VehicleTemplate();
    if (!vehicle || !size)
        return seat;
    const Transform& body = vehicle->GetTransform();
    Vector3 along = body.InverseTransformDirection(direction);
    along.y = 0.0f;
    if (along.SqrMagnitude() < 1e-6f) // thrown up or dropped in place: nothing of the body is in the way
        return seat;
    along = along.Normalized();
    const Vector3 from = body.InverseTransformPoint(seat);
    const float half[2] = {0.5f * size->MaxWidth, 0.5f * size->MaxLength};
    const float start[2] = {from.x, from.z};
    const float step[2] = {along.x, along.z};
    // The nearest side along the way wins. With a width of 2, a seat at x = -0.5 and a push along
    // +x, the side is (1 + 0.5) / 1 = 1.5 away, and the clearance makes it 1.85. An axis with
    // almost no movement is skipped to avoid dividing by nearly zero; a unit vector leaves at
    // least one axis to set the distance.
    float distance = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 2; ++axis)
        if (std::fabs(step[axis]) > 1e-4f)
            distance = std::min(distance,
                                ((step[axis] > 0.0f ? half[axis] : -half[axis]) - start[axis]) / step[axis]);
    // A seat already beyond the side would give a negative distance, so it counts as zero and only
    // the clearance is added.
    return seat + body.TransformDirection(along) * (std::max(distance, 0.0f) + ClearanceOutside);
}

// The vehicle is stopped and its traffic driver returned first, because the dummy's own return
// runs DeInit, which forgets the vehicle.
void DummyDriver::LeaveVehicle()
{
    if (DrivableVehicle* vehicle = localDrivableVehicle.Get())
        vehicle->StopVehicle();
    DeInitTrafficDriver();
    DeInitDriver();
    if (PoolManager* pools = Pools())
        pools->ReturnToPool(this);
}

void DummyDriver::DeInit()
{
    // FinishExit still needs the vehicle, the disturber and the frozen colliders, so all the
    // clearing comes after it.
    if (exiting)
        FinishExit();
    else
        DeInitDriver();
    DummyExitEvent.Clear();
    exitingNpc = nullptr;
    exitDisturber = nullptr;
    frozenColliders.clear();
    // This also disarms the hook InitDriver left on the car, which acts only while the dummy still
    // names that car.
    localDrivableVehicle = nullptr;
    driverOnVehicle = false;
    DriverDead = false;
    exiting = false;
}
