#pragma once

// The keys the game and its debug tools ask about. The numbers are the classic SDL 1.2 key symbols,
// the numbering scene documents store for key fields (O is 111, keypad minus 269), so a document's
// key setting reads the same on every platform.
enum class KeyCode
{
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = 48,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A = 97,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Delete = 127,
    Keypad0 = 256,
    Keypad1,
    Keypad2,
    Keypad3,
    Keypad4,
    Keypad5,
    Keypad6,
    Keypad7,
    Keypad8,
    Keypad9,
    KeypadPeriod = 266,
    KeypadDivide = 267,
    KeypadMultiply = 268,
    KeypadMinus = 269,
    KeypadPlus = 270,
    KeypadEnter = 271,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
    F1 = 282,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    RightShift = 303,
    LeftShift = 304,
    RightControl = 305,
    LeftControl = 306,
    RightAlt = 307,
    LeftAlt = 308,
};

// One past the largest key number: the size of a table indexed by key.
constexpr int KeyCodeCount = static_cast<int>(KeyCode::LeftAlt) + 1;

enum class MouseButton
{
    Left = 0,
    Right = 1,
    Middle = 2,
};

constexpr int MouseButtonCount = 3;

// A game controller's buttons, by their place on a common pad (A is the lower face button). The
// triggers count as buttons too, held while pulled past half way.
enum class GamepadButton
{
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
    LeftTrigger,
    RightTrigger,
};

constexpr int GamepadButtonCount = static_cast<int>(GamepadButton::RightTrigger) + 1;

// Sticks read -1..1 with y up; triggers 0..1.
enum class GamepadAxis
{
    LeftX,
    LeftY,
    RightX,
    RightY,
    LeftTrigger,
    RightTrigger,
};

constexpr int GamepadAxisCount = static_cast<int>(GamepadAxis::RightTrigger) + 1;
