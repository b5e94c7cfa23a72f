#pragma once

#include "engine/core/Component.h"

// A free camera for the demo scenes, looking around the city from the desktop: W/S/A/D move along the view,
// E/Q rise and sink, Shift hurries, and the mouse turns the view while the right button is held.
class DesktopFlyCamera : public Component
{
public:
    void Reflect(FieldVisitor& visitor) override;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    float speed = 12.0f;     // m/s
    float fastFactor = 5.0f; // with Shift
    float lookSpeed = 2.0f;  // degrees per unit of the mouse axes (a tenth of a unit per pixel)
    float minPitch = -89.0f;
    float maxPitch = 89.0f;
    float yaw = 0.0f;
    float pitch = 0.0f;
};
