#pragma once

#include "game/controls/GameInput.h"

// The game's preset: the on-screen controls (and the desktop map feeding the same names), read
// through Controls, into the channels the player driver and the on-foot camera read.
class ThirdPersonInput : public GameInput
{
public:
    static constexpr const char* ResetName = "Reset";
    static constexpr const char* HorizontalRName = "Horizontal_R";
    static constexpr const char* VerticalRName = "Vertical_R";
    static constexpr const char* MouseXName = "Mouse X";
    static constexpr const char* MouseYName = "Mouse Y";
    static constexpr const char* HorizontalName = "Horizontal";
    static constexpr const char* VerticalName = "Vertical";
    static constexpr const char* AimName = "Aim";
    static constexpr const char* FireName = "Fire";
    static constexpr const char* CrouchName = "Crouch";
    static constexpr const char* WalkName = "Walk";
    static constexpr const char* JumpName = "Jump";
    static constexpr const char* SprintName = "Sprint";
    static constexpr const char* JabName = "Jab";
    static constexpr const char* CrossName = "Cross";
    static constexpr const char* ShootRopeName = "ShootRope";
    static constexpr const char* FlyName = "Fly";
    static constexpr const char* ActionName = "Action";

    InputPreset PresetType() const override { return InputPreset::ThirdPerson; }
    void UpdateInput(InputManager::Channels& inputs) override;
};
