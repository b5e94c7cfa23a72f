#pragma once

#include "game/camera/CameraEffect.h"

// The view's sway while the hero sprints; looping, it lasts until stopped.
class SprintShake : public CameraEffect
{
public:
    void Reflect(FieldVisitor& visitor) override;

    bool Loop = true;
};
