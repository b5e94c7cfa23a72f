#pragma once

#include "engine/core/Component.h"

// A short disturbance laid over the camera's pose; each kind is one reused component on the effect
// manager's object. Callers set a kind's fields, then Play.
class CameraEffect : public Component
{
public:
    void Reflect(FieldVisitor& visitor) override;

    void Play();
    void Stop() { Playing = false; }
    bool IsPlaying() const { return Playing; }

    float Length = 1.0f; // s one play lasts

protected:
    bool Playing = false;
    float timeout = 0.0f; // s since the play began
};
