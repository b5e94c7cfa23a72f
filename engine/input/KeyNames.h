#pragma once

#include "engine/input/KeyCode.h"

#include <optional>
#include <string_view>

// Key and mouse-button names as configuration files spell them: the enumerators' own names
// ("W", "LeftArrow", "KeypadMinus"; mouse buttons "Left", "Right", "Middle").
std::optional<KeyCode> KeyFromName(std::string_view name);
std::optional<MouseButton> MouseButtonFromName(std::string_view name);
