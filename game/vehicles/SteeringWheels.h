#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

class WheelCollider;

// The wheels of a vehicle that steer; the others only roll.
class SteeringWheels : public Component
{
public:
    void Reflect(FieldVisitor& visitor) override;

    std::vector<Ref<WheelCollider>> Wheels;
};
