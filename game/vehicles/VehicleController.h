#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

class DrivableVehicle;
class VehicleSpecific;

// The controller of a vehicle the player drives: pooled and placed under the vehicle while driven.
// The kinds of vehicle bring their own controllers; the base answers for a vehicle with no rules.
class VehicleController : public Component
{
public:
    void Reflect(FieldVisitor& visitor) override;

    virtual bool EnabledToExit() { return true; }
    virtual void StopVehicle(bool /*inMoment*/) {}
    virtual void Animate(DrivableVehicle& /*vehicle*/) {}

    VehicleSpecific* GetVehicleSpecific() const { return vehicleSpecific.Get(); }
    void SetVehicleSpecific(VehicleSpecific* model) { vehicleSpecific = model; }

    std::string CameraModeType; // the camera mode to switch to while driving, by its type's name
    std::string ConfigName;     // the camera configuration that mode selects ("Default", "Tank"...)

private:
    Ref<VehicleSpecific> vehicleSpecific; // the driven model's data
};
