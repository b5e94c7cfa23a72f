#pragma once

#include "game/camera/CameraEffect.h"

// The view's kick when the hero fires: up by KickAngle, easing back.
class FireKick : public CameraEffect
{
public:
    void Reflect(FieldVisitor& visitor) override;

    float KickAngle = 0.0f; // degrees, the weapon's kick power
    float KickTime = 0.1f;  // s to the top of the kick
};
