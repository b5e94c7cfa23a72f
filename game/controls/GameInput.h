#pragma once

#include "engine/core/Component.h"
#include "game/controls/InputFilter.h"
#include "game/controls/InputManager.h"

#include <string>

// The base of the input presets: each turns named axes and buttons into the manager's channels.
class GameInput : public Component
{
public:
    virtual InputPreset PresetType() const = 0;
    virtual void UpdateInput(InputManager::Channels& inputs) = 0;

    // Stores the value and marks it valid, unless the channel is switched off.
    static void SetInput(InputManager::Channels& inputs, InputType kind, InputManager::Input::Boxed value);

    // The solid point of the world under a screen point (pixels), seen from the game camera; false
    // when the ray meets nothing solid (empty space, only volumes or see-through things).
    static bool FindWaypointPosition(const Vector3& screenPoint, Vector3& worldPoint);

    bool ResetsInputArray() const { return resetInputArray; }

protected:
    using AxisReader = float (*)(const std::string& name);

    // Rotate from the look axes; with them at rest and the cursor locked, from the mouse axes (the
    // game preset's names, which the framework presets share).
    void WriteRotate(InputManager::Channels& inputs, AxisReader axis);
    // Move from the move axes, through the pad filter.
    void WriteMove(InputManager::Channels& inputs, AxisReader axis);

    bool resetInputArray = true; // the manager clears every flag before this preset runs
    InputFilter mouseFilter{10, 0.5f};
    InputFilter padFilter{10, 0.6f};
    float doubleClickTimeout = 0.0f; // running timer of the framework presets
};
