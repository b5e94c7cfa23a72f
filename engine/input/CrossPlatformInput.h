#pragma once

#include "engine/input/VirtualAxis.h"

#include <string>

// The current run's virtual axes and buttons, for game code and widgets (see VirtualInput for the
// rules: registration, the two sources, the frame-start latch). Without a running game axes read 0,
// buttons read up and an axis made here stays unregistered.
class CrossPlatformInput
{
public:
    static VirtualAxis CreateAxis(const std::string& name); // registered unless the name is taken
    static bool IsAxisRegistered(const std::string& name);
    static void UnregisterAxis(const std::string& name);
    static float GetAxis(const std::string& name);

    static bool IsButtonRegistered(const std::string& name);
    static void PressButton(const std::string& name);
    static void ReleaseButton(const std::string& name);
    static bool GetButton(const std::string& name);
    static bool GetButtonDown(const std::string& name);
    static bool GetButtonUp(const std::string& name);
};
