#pragma once

#include "engine/math/Vector2.h"

#include <string>

// The framework presets' reads by name: on the device the framework's touch controls, otherwise
// the virtual axes and buttons (and the platform's own mouse axes).
class InputWrapper
{
public:
    static bool Mobile; // copied from the input manager on every refresh

    static float GetAxis(const std::string& name);
    static bool GetButton(const std::string& name);
    static bool GetButtonDown(const std::string& name);
    static bool GetButtonUp(const std::string& name);
    static float GetZoom(const std::string& name);
    static float GetRotation(const std::string& name);
    static Vector2 GetPan(const std::string& name);
};
