#pragma once

#include "engine/core/Component.h"

// Tells whether its object stands in water. Vehicles read it to refuse a rider while they sink.
class WaterSensor : public Component
{
public:
    void Reflect(FieldVisitor& visitor) override;

    bool InWater = false; // a water volume holds the sensor
};
