#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

// The traffic demo's view: the camera 25 m above the crossing nearest the hero's start, looking down on
// it at a slant. The arrows orbit it, left and right about the crossing, up and down in elevation;
// I shows or hides the lanes, Y the lights' stop boxes.
class TrafficDemoCamera : public Component
{
public:
    static constexpr float Height = 25.0f;       // m above the crossing
    static constexpr float OrbitSpeed = 60.0f;   // degrees a second
    static constexpr float MinElevation = 30.0f; // degrees above the horizon
    static constexpr float MaxElevation = 89.0f;

    void Reflect(FieldVisitor& visitor) override;
    int GetExecutionPriority() const override; // after the city it reads

    const Vector3& GetCrossing() const { return crossing; }
    void Orbit(float yawDegrees, float elevationDegrees);

    float Yaw = 30.0f;       // degrees about the crossing, 0 looking north
    float Elevation = 40.0f; // degrees: low enough to see the lamps' faces

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void Place();

    Vector3 crossing;
};
