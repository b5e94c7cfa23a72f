#pragma once

#include "game/controls/GameInput.h"

// The camera framework's orbiting preset: pan with the pointer, zoom with the wheel or a pinch,
// turn with the look axes or the right mouse button, a middle double-click resets.
class OrbitInput : public GameInput
{
public:
    InputPreset PresetType() const override { return InputPreset::Orbit; }
    void UpdateInput(InputManager::Channels& inputs) override;

private:
    void UpdateDesktop(InputManager::Channels& inputs, Vector2 pointer);
    void UpdateMobile(InputManager::Channels& inputs);
};
