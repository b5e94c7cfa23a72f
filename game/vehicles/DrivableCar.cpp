/*
 * Gives a parked car its door show and a driven one its ground check and anti-roll torque.
 * OpenVehicleDoor borrows a detailed model from the pool, hides the simple one and starts
 * DoorAnimation; the model's return, whoever asks for it, ends in OnDoorModelReturned, which
 * undoes those changes. Drive and DeInit both send an open door model back before the base class
 * goes on. CheckLocationOnGround sets the flag without which ApplyStabilization gives no torque.
 */
#include "game/vehicles/DrivableCar.h"

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/core/PoolManager.h"
#include "game/vehicles/CarSpecific.h"
#include "game/vehicles/SteeringWheels.h"

static const bool drivableCarType = ComponentTypes::Register<DrivableCar>("DrivableCar");

namespace
{
PoolManager* Pools()
{
    return FindInstance<PoolManager>({InstanceKind::Registered, MissingInstance::Null});
}
} // namespace

void DrivableCar::Reflect(FieldVisitor& visitor)
{
    DrivableVehicle::Reflect(visitor);
    visitor.Field("HasEnterAnim", HasEnterAnim);
    visitor.Field("HasExitAnim", HasExitAnim);
}

void DrivableCar::OnCreate()
{
    DrivableVehicle::OnCreate();
    steeringWheels = GetComponent<SteeringWheels>();
    if (!steeringWheels)
        Log::Warning("Drivable car without steeringWheels");
    wheels = GetGameObject().GetComponentsInChildren<WheelCollider>(true);
    if (wheels.empty())
        Log::Error("Drivable car without wheels");
}

bool DrivableCar::IsAbleToEnter()
{
    return !whileDoorOpenLock && DrivableVehicle::IsAbleToEnter() && !DeepInWater;
}

void DrivableCar::CheckLocationOnGround()
{
    // Without wheels there is nothing to measure, so OnGround keeps whatever value it had.
    if (wheels.empty())
        return;
    OnGround = false;
    for (const WheelCollider* wheel : wheels)
        if (wheel->IsGrounded())
        {
            OnGround = true;
            return;
        }
}

void DrivableCar::ApplyStabilization(float force)
{
    Rigidbody* body = GetMainRigidbody();
    if (!OnGround || !body)
        return;
    const Transform* point = VehiclePoints.CenterOfMass.Get();
    const Vector3 centre = point ? point->GetPosition() : body->GetTransform().GetPosition();
    const Vector3 right = body->GetTransform().GetRight();
    float sum = 0.0f;
    for (const WheelCollider* wheel : wheels)
    {
        const float travel = wheel->GetSuspensionDistance();
        // Also keeps the division below from meeting a zero travel.
        if (!(travel > 0.0f))
            continue; // a wheel without travel says nothing of the roll
        const Vector3 position = wheel->GetTransform().GetPosition();
        Vector3 pose;
        Quaternion rotation;
        wheel->GetWorldPose(pose, rotation);
        // Extension is the share of the travel in use, weighted by the wheel's distance from the
        // centre, positive on the left. With the right wheel at 0.5 and the left at 0.25, each 0.8
        // m out, the sum is -0.4 + 0.2 = -0.2, a torque that lowers the raised right side.
        const float extension = (pose - position).Magnitude() / travel;
        sum += extension * Vector3::Dot(centre - position, right);
    }
    body->AddRelativeTorque(Vector3::Forward * sum * force);
}

void DrivableCar::Drive(Player& driver)
{
    // The door model goes first: its return shows the simple model again, which the base call then
    // hides for the controller.
    ReturnDoorModel();
    DrivableVehicle::Drive(driver);
}

void DrivableCar::DeInit()
{
    ReturnDoorModel();
    DrivableVehicle::DeInit();
}

void DrivableCar::ReturnDoorModel()
{
    // The reference is cleared by OnDoorModelReturned, not here, so a second call finds nothing to
    // return.
    if (VehicleSpecific* model = vehicleSpecific.Get())
        if (PoolManager* pools = Pools())
            pools->ReturnToPool(model);
}

void DrivableCar::OpenVehicleDoor(VehicleDoor door, bool isGettingIn)
{
    DrivableVehicle::OpenVehicleDoor(door, isGettingIn);
    VehicleSpecific* prefab = VehicleSpecificPrefab.Get();
    PoolManager* pools = Pools();
    Rigidbody* body = GetMainRigidbody();
    // A driven car shows no door model, and a second door waits until the first model is back.
    if (GetController() || vehicleSpecific || !prefab || !pools || !body)
        return;
    VehicleSpecific& model = pools->GetFromPool(*prefab);
    vehicleSpecific = &model;
    whileDoorOpenLock = true;
    // Registered on the model itself, so the lock and the simple model are restored even when the
    // return does not come from DoorAnimation.
    pools->AddBeforeReturnEvent(&model, *this, &DrivableCar::OnDoorModelReturned);
    if (GameObject* simple = SimpleModel.Get())
        simple->SetActive(false);
    Transform& transform = model.GetTransform();
    transform.SetParent(&body->GetTransform(), false);
    transform.SetLocalPosition(Vector3::Zero);
    transform.SetLocalRotation(Quaternion::Identity);
    auto* car = dynamic_cast<CarSpecific*>(&model);
    if (Animator* animator = car ? car->CarAnimator.Get() : nullptr)
    {
        animator->SetBool(CarSpecific::EnterInCarAnimatorBool, isGettingIn);
        animator->SetTrigger(door == VehicleDoor::RightDoor ? CarSpecific::RightDoorOpenTrigger
                                                            : CarSpecific::LeftDoorOpenTrigger);
    }
    // The activation serial marks this loan of the model; DoorAnimation compares it after each
    // wait.
    StartRoutine(
        DoorAnimation(car ? car->GetOutAnimationTime : 1.0f, model.GetGameObject().GetActivationSerial()));
}

Routine DrivableCar::DoorAnimation(float time, std::uint32_t take)
{
    // Each half acts only on the model it opened: one returned early and lent out again is left alone.
    const auto sameTake = [this, take] {
        const VehicleSpecific* model = vehicleSpecific.Get();
        return model && model->GetGameObject().GetActivationSerial() == take;
    };
    // For a time of 3, entry is allowed again after 1.5 s and the model goes back after 3 s.
    co_await Wait::Seconds(time * 0.5f);
    if (sameTake())
        whileDoorOpenLock = false;
    co_await Wait::Seconds(time * 0.5f);
    if (sameTake())
        ReturnDoorModel();
}

void DrivableCar::OnDoorModelReturned(GameObject&)
{
    vehicleSpecific = nullptr;
    whileDoorOpenLock = false;
    if (!GetController())
        if (GameObject* simple = SimpleModel.Get())
            simple->SetActive(true);
}
