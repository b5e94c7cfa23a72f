#pragma once

#include "engine/math/Vector3.h"

// Our own raycast wheel: a spring and damper along the wheel's up axis whose load the ground takes
// along its normal, and tyre forces that drive, brake and hold the wheel against sliding sideways,
// each within its grip. Pure arithmetic on one
// wheel and one step, so the tuning can be tested without a world.
struct WheelSettings
{
    float radius = 0.5f;             // m
    float suspensionDistance = 0.3f; // m of travel below the wheel's centre
    float spring = 35000.0f;         // N per m of compression
    float damper = 4500.0f;          // N per m/s of compression speed
    float forwardGrip = 1.0f;        // friction coefficient along the wheel's heading
    float sidewaysGrip = 1.0f;       // friction coefficient across it
    float mass = 20.0f;              // kg; spins the wheel up in the air
};

struct WheelStepInput
{
    bool grounded = false;
    float hitDistance = 0.0f; // from the wheel's centre along its down axis to the ground, m
    Vector3 up;               // the wheel's up axis, world
    Vector3 heading;          // where the steered wheel points, world
    Vector3 groundNormal;
    Vector3 pointVelocity; // of the body at the ground point, m/s
    Vector3 gravity;       // the body's own, m/s²: what pulls it along the ground within the step
    float motorTorque = 0.0f;
    float brakeTorque = 0.0f;
    float massShare = 0.0f; // kg of the body this wheel carries
    float deltaTime = 0.0f;
};

struct WheelStepResult
{
    Vector3 force;             // on the body at the ground point, N
    float suspensionForce = 0; // N, along the wheel's up axis
    float load = 0;            // N, the ground's push on the body along the ground's normal
    float compression = 0;     // m, 0 = fully extended
    float angularVelocity = 0; // rad/s, positive rolling forward
};

// previousAngularVelocity carries the wheel's spin from the last step (it keeps spinning in the air).
WheelStepResult StepWheel(const WheelSettings& settings, const WheelStepInput& input,
                          float previousAngularVelocity);
