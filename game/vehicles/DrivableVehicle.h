#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "game/character/WaterSensor.h"
#include "game/vehicles/VehicleController.h"
#include "game/vehicles/VehiclePointsContainer.h"
#include "game/vehicles/VehicleSpecific.h"
#include "game/vehicles/VehicleType.h"

class BoxCollider;
class NavMeshObstacle;
class Rigidbody;

// The base of every vehicle the player can take: whether it can be entered, its doors and exits, and
// what it does while parked (brakes on, a carved hole in the navigation mesh). Each kind of vehicle
// derives from it and answers the questions below its own way.
class DrivableVehicle : public Component
{
public:
    static constexpr float MaxSpeedToEnter = 20.0f;    // m/s: faster than this nobody gets in
    static constexpr float BrakeTorqueOnStart = 10.0f; // N·m on every wheel of a parked vehicle

    void Reflect(FieldVisitor& visitor) override;

    virtual bool IsAbleToEnter();
    virtual VehicleType GetVehicleType() { return VehicleType::Car; }
    // Whether the point is on the vehicle's +right side: entry 0 and the right-hand animations.
    virtual bool PointOnTheLeft(const Vector3& point);
    // Entry 1 when toLeft, else entry 0; the vehicle's own position when the template lacks it.
    virtual Vector3 GetExitPosition(bool toLeft);
    virtual bool HasEnterAnimation() { return true; }
    virtual bool HasExitAnimation() { return true; }
    // True when the vehicle's own animator poses the rider, not the player's.
    virtual bool IsControlsPlayerAnimations() { return false; }
    virtual bool HasGps() { return false; }
    virtual GameObject& GetMiniMapIconTarget() { return GetGameObject(); }
    virtual void StopVehicle();
    // Carves the navigation mesh with the vehicle's source box; false when it already does.
    virtual bool AddObstacle();
    virtual void RemoveObstacle();

    // Signed speed along the vehicle's forward axis, km/h.
    float Speed();
    Rigidbody* GetMainRigidbody();
    WaterSensor* GetWaterSensor() const { return waterSensor.Get(); }
    void SetWaterSensor(WaterSensor* sensor) { waterSensor = sensor; }
    VehicleSpecific* GetVehicleSpecific() const { return vehicleSpecific.Get(); }
    VehicleController* GetController() const { return controller.Get(); }
    // A transformer's car in disguise: never taken by the player.
    bool IsTransformer() const { return isTransformer; }

    bool AnimateGetInOut = true; // controllers play door and cabin animations only while set
    VehiclePointsContainer VehiclePoints;
    Ref<VehicleSpecific> VehicleSpecificPrefab; // the detailed model's template
    float ToSitPositionLerpTic = 0.1f;          // per-frame blend toward the seat pose
    bool DeepInWater = false;                   // water stands above what the vehicle can wade
    Ref<Transform> CameraTarget;                // what the camera follows while driven
    bool DriverIsVulnerable = true;

protected:
    void OnCreate() override;

private:
    Ref<Rigidbody> mainRigidbody;
    Ref<WaterSensor> waterSensor;
    Ref<VehicleSpecific> vehicleSpecific; // the detailed model shown now
    Ref<VehicleController> controller;    // present only while the player drives
    Ref<BoxCollider> boxSource;           // the source box sensors recognise the vehicle by
    Ref<NavMeshObstacle> obstacle;        // while the parked vehicle carves the navigation mesh
    bool isTransformer = false;
};
