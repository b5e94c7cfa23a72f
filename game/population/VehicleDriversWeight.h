#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/population/PrefabDistribution.h"

#include <string>
#include <vector>

class DrivableVehicle;
class DummyDriver;
class Random;

// Which seated driver each traffic vehicle template gets.
class VehicleDriversWeight : public Component
{
public:
    struct VehicleDistribution
    {
        std::string name; // a label for the editor
        Ref<DrivableVehicle> Vehicle;
        PrefabDistribution Distribution; // seated-driver templates
        void Reflect(FieldVisitor& visitor);
    };

    Ref<DummyDriver> DefaultDriver;
    std::vector<VehicleDistribution> VehicleDistributions;

    void Reflect(FieldVisitor& visitor) override;

    // The first entry of the template draws; without one, or when the draw is no seated driver, the
    // default driver.
    DummyDriver* GetVehicleDriver(const DrivableVehicle* vehicle, Random& random) const;
};
