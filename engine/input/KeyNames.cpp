/*
 * Turns the spelled names of keys, mouse buttons, gamepad buttons and gamepad axes into their enum
 * values. Each kind has its own constant table of name and value pairs, and one shared template
 * searches whichever table a public function hands it. A name that has no row comes back as an
 * empty optional, so the caller decides what an unknown name means. Nothing is kept between calls,
 * so the order of lookups does not matter.
 */
#include "engine/input/KeyNames.h"

#include <cstddef>
#include <optional>
#include <utility>

namespace
{
// A key can be looked up by name only if it has a row here. Names are matched whole: the main
// Enter key is "Return" while the keypad's is "KeypadEnter", and the digit row is "Alpha0" to
// "Alpha9" while the keypad's digits are "Keypad0" to "Keypad9".
const std::pair<std::string_view, KeyCode> KeyNameTable[] = {
    {"Backspace", KeyCode::Backspace},
    {"Tab", KeyCode::Tab},
    {"Return", KeyCode::Return},
    {"Escape", KeyCode::Escape},
    {"Space", KeyCode::Space},
    {"Alpha0", KeyCode::Alpha0},
    {"Alpha1", KeyCode::Alpha1},
    {"Alpha2", KeyCode::Alpha2},
    {"Alpha3", KeyCode::Alpha3},
    {"Alpha4", KeyCode::Alpha4},
    {"Alpha5", KeyCode::Alpha5},
    {"Alpha6", KeyCode::Alpha6},
    {"Alpha7", KeyCode::Alpha7},
    {"Alpha8", KeyCode::Alpha8},
    {"Alpha9", KeyCode::Alpha9},
    {"A", KeyCode::A},
    {"B", KeyCode::B},
    {"C", KeyCode::C},
    {"D", KeyCode::D},
    {"E", KeyCode::E},
    {"F", KeyCode::F},
    {"G", KeyCode::G},
    {"H", KeyCode::H},
    {"I", KeyCode::I},
    {"J", KeyCode::J},
    {"K", KeyCode::K},
    {"L", KeyCode::L},
    {"M", KeyCode::M},
    {"N", KeyCode::N},
    {"O", KeyCode::O},
    {"P", KeyCode::P},
    {"Q", KeyCode::Q},
    {"R", KeyCode::R},
    {"S", KeyCode::S},
    {"T", KeyCode::T},
    {"U", KeyCode::U},
    {"V", KeyCode::V},
    {"W", KeyCode::W},
    {"X", KeyCode::X},
    {"Y", KeyCode::Y},
    {"Z", KeyCode::Z},
    {"Delete", KeyCode::Delete},
    {"Keypad0", KeyCode::Keypad0},
    {"Keypad1", KeyCode::Keypad1},
    {"Keypad2", KeyCode::Keypad2},
    {"Keypad3", KeyCode::Keypad3},
    {"Keypad4", KeyCode::Keypad4},
    {"Keypad5", KeyCode::Keypad5},
    {"Keypad6", KeyCode::Keypad6},
    {"Keypad7", KeyCode::Keypad7},
    {"Keypad8", KeyCode::Keypad8},
    {"Keypad9", KeyCode::Keypad9},
    {"KeypadPeriod", KeyCode::KeypadPeriod},
    {"KeypadDivide", KeyCode::KeypadDivide},
    {"KeypadMultiply", KeyCode::KeypadMultiply},
    {"KeypadMinus", KeyCode::KeypadMinus},
    {"KeypadPlus", KeyCode::KeypadPlus},
    {"KeypadEnter", KeyCode::KeypadEnter},
    {"UpArrow", KeyCode::UpArrow},
    {"DownArrow", KeyCode::DownArrow},
    {"RightArrow", KeyCode::RightArrow},
    {"LeftArrow", KeyCode::LeftArrow},
    {"F1", KeyCode::F1},
    {"F2", KeyCode::F2},
    {"F3", KeyCode::F3},
    {"F4", KeyCode::F4},
    {"F5", KeyCode::F5},
    {"F6", KeyCode::F6},
    {"F7", KeyCode::F7},
    {"F8", KeyCode::F8},
    {"F9", KeyCode::F9},
    {"F10", KeyCode::F10},
    {"F11", KeyCode::F11},
    {"F12", KeyCode::F12},
    {"RightShift", KeyCode::RightShift},
    {"LeftShift", KeyCode::LeftShift},
    {"RightControl", KeyCode::RightControl},
    {"LeftControl", KeyCode::LeftControl},
    {"RightAlt", KeyCode::RightAlt},
    {"LeftAlt", KeyCode::LeftAlt},
};

const std::pair<std::string_view, MouseButton> MouseButtonNameTable[] = {
    {"Left", MouseButton::Left},
    {"Right", MouseButton::Right},
    {"Middle", MouseButton::Middle},
};

// "LeftTrigger" and "RightTrigger" stand both here and in the axis table, since a trigger can be
// read as a button or as a position. "A", "B", "X" and "Y" are key names as well. Separate tables
// keep these from clashing.
const std::pair<std::string_view, GamepadButton> GamepadButtonNameTable[] = {
    {"A", GamepadButton::A},
    {"B", GamepadButton::B},
    {"X", GamepadButton::X},
    {"Y", GamepadButton::Y},
    {"Back", GamepadButton::Back},
    {"Guide", GamepadButton::Guide},
    {"Start", GamepadButton::Start},
    {"LeftStick", GamepadButton::LeftStick},
    {"RightStick", GamepadButton::RightStick},
    {"LeftShoulder", GamepadButton::LeftShoulder},
    {"RightShoulder", GamepadButton::RightShoulder},
    {"DPadUp", GamepadButton::DPadUp},
    {"DPadDown", GamepadButton::DPadDown},
    {"DPadLeft", GamepadButton::DPadLeft},
    {"DPadRight", GamepadButton::DPadRight},
    {"LeftTrigger", GamepadButton::LeftTrigger},
    {"RightTrigger", GamepadButton::RightTrigger},
};

const std::pair<std::string_view, GamepadAxis> GamepadAxisNameTable[] = {
    {"LeftX", GamepadAxis::LeftX},
    {"LeftY", GamepadAxis::LeftY},
    {"RightX", GamepadAxis::RightX},
    {"RightY", GamepadAxis::RightY},
    {"LeftTrigger", GamepadAxis::LeftTrigger},
    {"RightTrigger", GamepadAxis::RightTrigger},
};

// Taking the array by reference lets the compiler deduce both the value type and the row count, so
// a new row needs no size changed elsewhere.
template <typename T, std::size_t N>
std::optional<T> Lookup(const std::pair<std::string_view, T> (&table)[N], std::string_view name)
{
    // The scan is linear and the comparison exact, case included: "W" finds a key, while "w" and
    // an empty name find nothing. If two rows shared a name, the first would win.
    for (const auto& [entryName, value] : table)
        if (entryName == name)
            return value;
    return std::nullopt;
}
} // namespace

std::optional<KeyCode> KeyFromName(std::string_view name)
{
    return Lookup(KeyNameTable, name);
}

std::optional<MouseButton> MouseButtonFromName(std::string_view name)
{
    return Lookup(MouseButtonNameTable, name);
}

std::optional<GamepadButton> GamepadButtonFromName(std::string_view name)
{
    return Lookup(GamepadButtonNameTable, name);
}

std::optional<GamepadAxis> GamepadAxisFromName(std::string_view name)
{
    return Lookup(GamepadAxisNameTable, name);
}
