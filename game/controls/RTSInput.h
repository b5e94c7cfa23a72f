#pragma once

#include "game/controls/RPGInput.h"

// The camera framework's strategy preset: the role-playing one, plus a pan by the held pointer.
class RTSInput : public RPGInput
{
public:
    static constexpr float PanDelay = 0.01f; // seconds "Pan" is held before the pointer pans

    InputPreset PresetType() const override { return InputPreset::RTS; }
    void UpdateInput(InputManager::Channels& inputs) override;

private:
    float panTimeout = 0.0f; // seconds "Pan" has been held
};
