#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/vehicles/DrivableVehicle.h"

#include <cstdint>
#include <vector>

class SteeringWheels;
class WheelCollider;

// A car: on the ground while a wheel touches it, kept from rolling over by the difference of its
// suspensions left and right, and, while nobody drives it, shown with its detailed model for as long
// as a door swings open and shut. Nobody gets in while a door is still opening for someone else or
// while it sinks.
class DrivableCar : public DrivableVehicle
{
public:
    void Reflect(FieldVisitor& visitor) override;

    VehicleType GetVehicleType() override { return VehicleType::Car; }
    bool IsAbleToEnter() override;
    bool HasEnterAnimation() override { return HasEnterAnim; }
    bool HasExitAnimation() override { return HasExitAnim; }
    bool HasGps() override { return true; }
    void CheckLocationOnGround() override;
    // A torque about the car's own forward axis from the suspensions' extension on either side.
    void ApplyStabilization(float force) override;
    void Drive(Player& driver) override;
    void DeInit() override;
    void OpenVehicleDoor(VehicleDoor door, bool isGettingIn) override;

    const std::vector<WheelCollider*>& GetWheels() const { return wheels; }
    VehicleSpecific* GetDoorModel() const { return vehicleSpecific.Get(); }

    bool HasEnterAnim = true;
    bool HasExitAnim = true;
    bool whileDoorOpenLock = false; // a door animation is under way

protected:
    void OnCreate() override;

private:
    void ReturnDoorModel();
    void OnDoorModelReturned(GameObject& model);
    Routine DoorAnimation(float time, std::uint32_t take);

    Ref<SteeringWheels> steeringWheels;
    Ref<VehicleSpecific> vehicleSpecific; // the detailed model shown for a door while parked
    std::vector<WheelCollider*> wheels;   // every wheel below, the parked car's inactive set too
};
