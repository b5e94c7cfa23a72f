#pragma once

#include "engine/core/Component.h"

// A developer panel over the controls: the virtual axes and buttons, the input channels they give,
// and a button per control panel to switch to it. It refreshes the channels itself each frame,
// standing in for the camera that will.
class ControlsReadout : public Component
{
protected:
    void OnUpdate() override;
    void OnGUI() override;
};
