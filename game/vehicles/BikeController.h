#pragma once

#include "game/vehicles/VehicleController.h"

// The controller of a bicycle the player rides. It hands the bicycle's animator to its mounting
// helper on the same object, which seats him on the bicycle's own rider skeleton; the pedals, the
// steering and the throw come with the bicycle's ride.
class BikeController : public VehicleController
{
public:
    using VehicleController::DeInit;

    ::VehicleType GetVehicleType() override { return VehicleType::Bicycle; }
    void Init(::DrivableVehicle& vehicle) override;
    void DeInit(DeInitCallback callback) override;

    bool crashed = false; // the rider's inputs read as none: while he mounts, and once thrown
};
