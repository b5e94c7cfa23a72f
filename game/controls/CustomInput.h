#pragma once

#include "game/controls/GameInput.h"

// A preset a host script drives: it pushes values straight into the channels, where they stay
// until pushed again (this preset never clears them, and pushes ignore Enabled).
class CustomInput : public GameInput
{
public:
    InputPreset PresetType() const override { return InputPreset::Custom; }
    void UpdateInput(InputManager::Channels&) override {}

    void OnPan(Vector2 value) { Push(InputType::Pan, value); }
    void OnZoom(float value) { Push(InputType::Zoom, value); }
    void OnRotate(Vector2 value) { Push(InputType::Rotate, value); }
    void OnMove(Vector2 value) { Push(InputType::Move, value); }
    void OnAim(bool value) { Push(InputType::Aim, value); }
    void OnFire(bool value) { Push(InputType::Fire, value); }
    void OnCrouch(bool value) { Push(InputType::Crouch, value); }
    void OnWalk(bool value) { Push(InputType::Walk, value); }
    void OnSprint(bool value) { Push(InputType::Sprint, value); }
    void OnJump(bool value) { Push(InputType::Jump, value); }
    void OnDie(bool value) { Push(InputType::Die, value); }

protected:
    void OnCreate() override;

private:
    static void Push(InputType kind, InputManager::Input::Boxed value);
};
