#pragma once

#include "game/controls/GameInput.h"

// Which mouse direction turns the view, and which way.
enum class MousePanRotDirection
{
    Horizontal_R = 1,
    Horizontal_L = -1,
    Vertical_U = 2,
    Vertical_D = -2,
};

// How the character is steered.
enum class MoveMethod
{
    Waypoint = 0,
    Stick = 1,
};

// The camera framework's role-playing preset: a mouse-held turn, wheel or button zoom, stick moves.
class RPGInput : public GameInput
{
public:
    void Reflect(FieldVisitor& visitor) override;
    InputPreset PresetType() const override { return InputPreset::RPG; }
    void UpdateInput(InputManager::Channels& inputs) override;

    MousePanRotDirection MouseRotateDirection = MousePanRotDirection::Horizontal_R;
    MoveMethod MoveOption = MoveMethod::Stick;
};
