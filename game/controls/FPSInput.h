#pragma once

#include "game/controls/GameInput.h"

// The camera framework's first-person preset, for its demonstration scenes.
class FPSInput : public GameInput
{
public:
    void Reflect(FieldVisitor& visitor) override;
    InputPreset PresetType() const override { return InputPreset::FPS; }
    void UpdateInput(InputManager::Channels& inputs) override;

    bool AlwaysAim = false;
};
