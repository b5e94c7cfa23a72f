#pragma once

#include "engine/core/Component.h"

#include <vector>

// Flies its (kinematic) object round a fixed path for the vehicle camera demo, leg after leg and over
// again: each leg holds a pitch and a roll and turns the heading by its angle, at one speed.
class CameraDemoFlyer : public Component
{
public:
    struct Leg
    {
        float seconds = 1.0f;
        float pitch = 0.0f; // degrees, a dive positive
        float turn = 0.0f;  // degrees of heading over the leg, to the right positive
        float roll = 0.0f;  // degrees, held through the leg

        void Reflect(FieldVisitor& visitor);
    };

    void Reflect(FieldVisitor& visitor) override;

    float Speed = 15.0f; // m/s
    std::vector<Leg> Path;

protected:
    void OnStart() override;
    void OnFixedUpdate() override;

private:
    float clock = 0.0f;   // s into the path
    float heading = 0.0f; // degrees
};
