#include "game/vehicles/DrivableVehicle.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/character/WaterSensor.h"
#include "game/vehicles/CarTransformer.h"
#include "game/vehicles/VehicleController.h"
#include "game/vehicles/VehicleSource.h"
#include "game/vehicles/VehicleSpecific.h"

#include <cmath>

static const bool drivableVehicleType = ComponentTypes::Register<DrivableVehicle>("DrivableVehicle");

constexpr float MetresPerSecondToKmh = 3.6f;

void DrivableVehicle::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("VehiclePoints", VehiclePoints);
    visitor.Field("VehicleSpecificPrefab", VehicleSpecificPrefab);
    visitor.Field("ToSitPositionLerpTic", ToSitPositionLerpTic);
    visitor.Field("CameraTarget", CameraTarget);
    visitor.Field("WaterSensor", waterSensor);
}

void DrivableVehicle::OnCreate()
{
    AnimateGetInOut = true;
    if (VehicleSource* source = GetComponentInChildren<VehicleSource>(true))
    {
        source->SetOwner(*this);
        boxSource = source->SourceCollider();
    }
    isTransformer = GetComponent<CarTransformer>() != nullptr;
}

bool DrivableVehicle::IsAbleToEnter()
{
    Rigidbody* body = GetMainRigidbody();
    float speed = body ? body->GetVelocity().Magnitude() : 0.0f;
    return speed < MaxSpeedToEnter && !isTransformer;
}

bool DrivableVehicle::PointOnTheLeft(const Vector3& point)
{
    const Transform& transform = GetTransform();
    Vector3 position = transform.GetPosition();
    Vector3 right = transform.GetRight();
    return Vector3::Distance(point, position + right) < Vector3::Distance(point, position - right);
}

Vector3 DrivableVehicle::GetExitPosition(bool toLeft)
{
    std::size_t entry = toLeft ? 1 : 0;
    const auto& entries = VehiclePoints.EnterFromPositions;
    if (entry < entries.size())
        if (Transform* point = entries[entry].Get())
            return point->GetPosition();
    Log::Error("DrivableVehicle on '", GetName(), "': no entry point ", entry,
               ", exiting at the vehicle itself");
    return GetTransform().GetPosition();
}

void DrivableVehicle::StopVehicle()
{
    // The wheel set is switched off while parked, and its brakes must hold when it comes back on.
    for (WheelCollider* wheel : GetGameObject().GetComponentsInChildren<WheelCollider>(true))
        wheel->brakeTorque = BrakeTorqueOnStart;
}

bool DrivableVehicle::AddObstacle()
{
    if (obstacle)
        return false;
    NavMeshObstacle& added = GetGameObject().AddComponent<NavMeshObstacle>();
    if (BoxCollider* box = boxSource.Get())
    {
        // The box sits on a child of its own; the obstacle measures in the vehicle's space.
        const Transform& boxTransform = box->GetTransform();
        added.SetCenter(GetTransform().InverseTransformPoint(boxTransform.TransformPoint(box->GetCenter())));
        Vector3 size = GetTransform().InverseTransformVector(boxTransform.TransformVector(box->GetSize()));
        added.SetSize({std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)});
    }
    added.SetCarving(true);
    obstacle = added;
    return true;
}

void DrivableVehicle::RemoveObstacle()
{
    if (NavMeshObstacle* present = obstacle.Get())
        Object::Destroy(*present);
    obstacle = nullptr;
}

float DrivableVehicle::Speed()
{
    Rigidbody* body = GetMainRigidbody();
    if (!body)
        return 0.0f;
    return Vector3::Dot(body->GetVelocity(), GetTransform().GetForward()) * MetresPerSecondToKmh;
}

Rigidbody* DrivableVehicle::GetMainRigidbody()
{
    if (!mainRigidbody)
        mainRigidbody = GetComponent<Rigidbody>();
    return mainRigidbody.Get();
}
