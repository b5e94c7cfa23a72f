#pragma once

#include "engine/input/KeyCode.h"

#include <optional>
#include <string_view>

// Key and mouse-button names as configuration files spell them: the enumerators' own names
// ("W", "LeftArrow", "KeypadMinus"; mouse buttons "Left", "Right", "Middle"; gamepad buttons "A",
// "LeftShoulder", "DPadUp", "RightTrigger"; gamepad axes "LeftX", "RightY", "LeftTrigger").
std::optional<KeyCode> KeyFromName(std::string_view name);
std::optional<MouseButton> MouseButtonFromName(std::string_view name);
std::optional<GamepadButton> GamepadButtonFromName(std::string_view name);
std::optional<GamepadAxis> GamepadAxisFromName(std::string_view name);
