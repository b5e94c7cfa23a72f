#pragma once

#include "engine/core/Ref.h"
#include "engine/physics/PhysicMaterial.h"
#include "game/economy/StatsList.h"
#include "game/vehicles/VehicleController.h"

#include <string>
#include <vector>

class CarSpecific;
class GameObject;
class VehicleStatus;
class WheelCollider;

// Drives a car on its wheel colliders while the player holds the wheel: steering every frame; every
// physics step a pull on the body and torque on the wheels, braking against the travel, a turning
// torque, the roll stabilisation, six gears and the engine's note, the brake squeal and taillights.
class CarController : public VehicleController
{
public:
    static constexpr const char* SteerAxeName = "Horizontal";
    static constexpr const char* ThrottleAxeName = "Vertical";
    static constexpr float SteerMaxAngle = 30.0f; // degrees
    static constexpr float EngineTorque = 30000.0f;
    static constexpr float PullForce = 800000.0f;
    static constexpr float RotateForce = 1000.0f;
    static constexpr float StabilizationForce = 3000000.0f;
    static constexpr int GearsCount = 6;
    static constexpr float BrakeTorque = 100.0f;
    // A braking car's wheels lock: the same figure as the pull, far beyond what the tyres can hold.
    static constexpr float BrakingTorque = 800000.0f;
    static constexpr float normalizedImpactAngle = 0.7f;
    static constexpr float minScratchVelocity = 3.0f; // m/s along the surface
    static constexpr float lastGearOverallPercentage = 0.3f;
    static constexpr float StartPitch = 0.7f;
    static constexpr float SparksLifetime = 1.0f; // s

    void Reflect(FieldVisitor& visitor) override;
    void ListMethods(MethodList& methods) override;

    ::VehicleType GetVehicleType() override { return ::VehicleType::Car; }
    void Init(::DrivableVehicle& vehicle) override;
    void Animate(::DrivableVehicle& vehicle) override;
    void DeInit(DeInitCallback callback) override;
    void StopVehicle(bool inMoment) override;
    void Particles(const Collision& collision) override;
    bool EnabledToExit() override;
    void Drowning() override;
    virtual void ProceedEnginePitchSound(float throttle);
    virtual void ShiftGears(float throttle);
    virtual void BrakeEffect();

    // The top speed in km/h: the vehicle's, halved in reverse, times the hero's driving stat.
    float CalcMaxSpeed(bool isReverse);
    float CalcSpeedKmh();
    // Every wheel touches the ground (true without wheels).
    bool OnGround();
    void ProceedEngineSound(int id);
    void DeferredDeInit();
    void OnHit(const Vector3& point);

    int CurrentGear() const { return currGear; }
    float GearEffect() const { return gearEffect; }
    float SpeedToNextGear() const { return speedToNextGear; }
    float ShiftGearTimeOut() const { return shiftGearTimeOut; }
    float CurrentSpeed() const { return speed; }
    bool IsBraking() const { return isBraking; }
    CarSpecific* GetCarSpecific() const;

    Ref<GameObject> ScratchParticles;
    PhysicMaterial standartFrictionMaterial; // on the status collider once the car stops

protected:
    void OnUpdate() override;
    void OnFixedUpdate() override;

private:
    float PlayerStat(StatsList stat) const;
    void ApplyDrive(float throttle, float steer);
    void BrakeWheels(float torque);

    float speed = 0.0f; // km/h along the car's forward axis, this step
    Ref<CarSpecific> carSpecific;
    Ref<VehicleStatus> vehicleStatus;
    std::vector<Ref<WheelCollider>> wheels;
    std::vector<Ref<WheelCollider>> steerWheels;
    DeInitCallback deInitAction;
    // The sound set of this drive: the vehicle's, with the car model's own clips where it has them.
    std::vector<std::string> engineSounds;
    std::string gearShiftSound;
    int currGear = 0;
    float speedToNextGear = 0.0f; // km/h, the width of one gear
    float gearEffect = 0.0f;      // the pull's share; 0.5 after each upshift, easing back to 1
    float shiftGearTimer = 0.0f;
    float shiftGearTimeOut = 0.9f; // s between two gear changes
    float averageSpeed = 0.0f;     // km/h, smoothed for the engine's note
    bool reducePitch = false;
    bool isBraking = false;
    bool inited = false;
};
