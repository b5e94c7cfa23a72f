#pragma once

#include "engine/input/KeyCode.h"
#include "engine/input/LatchedFlag.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

#include <array>
#include <set>
#include <string>
#include <vector>

union SDL_Event;

// What the platform reports: keys, mouse buttons, the pointer, the wheel and touches. Events arrive
// between frames (HandleEvent from the window, or the Set/Move/Begin calls from scripted input) and
// take effect at the frame-start latch, so every reader of a frame sees the same keys, edges and
// touches. Screen positions are pixels from the bottom left.
//
// The mouse is one touch (finger 0) while its left button is held and the cursor is free. On a desktop,
// holding left Alt during that press adds a second finger (1) mirrored about the screen centre, so dragging
// pinches. Game controllers read as one pad: every connected one feeds the same buttons and axes.
class PlatformInput
{
public:
    static constexpr int MouseFinger = 0;
    static constexpr int PinchFinger = 1;
    static constexpr KeyCode PinchKey = KeyCode::LeftAlt;

    // Feeding.
    void HandleEvent(const SDL_Event& event);
    void SetKey(KeyCode key, bool pressed);
    void SetMouseButton(MouseButton button, bool pressed);
    void MovePointer(Vector2 position);                 // the motion is the change of position
    void MovePointer(Vector2 position, Vector2 motion); // a locked cursor moves without changing position
    void Scroll(Vector2 notches);
    void BeginTouch(int fingerId, Vector2 position);
    void MoveTouch(int fingerId, Vector2 position);
    void EndTouch(int fingerId);
    void CancelTouch(int fingerId);
    void SetGamepadButton(GamepadButton button, bool pressed);
    // Sticks -1..1 (y up), triggers 0..1; a trigger also holds its button past half way.
    void SetGamepadAxis(GamepadAxis axis, float value);
    void ReleaseAll(); // focus lost: nothing may stay pressed while the player is away
    // Starts hearing game controllers plugged in now or later (the windowed runner calls it; a
    // headless run has none). False, with a log, when the platform offers none.
    static bool OpenGamepads();
    void SetScreenSize(int width, int height);

    void Latch(float realtime); // at frame start; realtime in seconds, for touch timing

    // Reading the latched frame.
    bool GetKey(KeyCode key) const { return KeyFlag(key).IsHeld(); }
    bool GetKeyDown(KeyCode key) const { return KeyFlag(key).WentDown(); }
    bool GetKeyUp(KeyCode key) const { return KeyFlag(key).WentUp(); }
    bool GetMouseButton(MouseButton button) const { return MouseFlag(button).IsHeld(); }
    bool GetMouseButtonDown(MouseButton button) const { return MouseFlag(button).WentDown(); }
    bool GetMouseButtonUp(MouseButton button) const { return MouseFlag(button).WentUp(); }
    bool GetGamepadButton(GamepadButton button) const { return GamepadFlag(button).IsHeld(); }
    bool GetGamepadButtonDown(GamepadButton button) const { return GamepadFlag(button).WentDown(); }
    bool GetGamepadButtonUp(GamepadButton button) const { return GamepadFlag(button).WentUp(); }
    float GetGamepadAxis(GamepadAxis axis) const { return gamepadAxes[static_cast<int>(axis)]; }
    Vector2 GetMousePosition() const { return mousePosition; }
    Vector2 GetMouseMotion() const { return mouseMotion; }      // pixels this frame, locked or not
    Vector2 GetMouseScrollDelta() const { return scrollDelta; } // wheel notches this frame
    // "Mouse X", "Mouse Y" (pointer motion this frame) and "Mouse ScrollWheel"; others read 0.
    float GetAxis(const std::string& name) const;
    int GetTouchCount() const { return static_cast<int>(touches.size()); }
    const Touch& GetTouch(int index) const; // index in [0, GetTouchCount())
    const std::vector<Touch>& GetTouches() const { return touches; }
    int GetScreenWidth() const { return screenWidth; }
    int GetScreenHeight() const { return screenHeight; }

    bool IsCursorLocked() const { return cursorLocked; }
    void SetCursorLocked(bool locked);

private:
    struct Finger
    {
        int id = 0;
        Vector2 position;
        Vector2 latchedPosition;
        float latchedTime = 0.0f;
        int tapCount = 1;
        bool reported = false; // its Began has been latched
        bool ended = false;
        bool canceled = false;
        bool retired = false; // its end has been latched: dropped after this latch
    };

    struct LastTap
    {
        int fingerId = 0;
        Vector2 position;
        float time = 0.0f;
        int tapCount = 0;
    };

    const LatchedFlag& KeyFlag(KeyCode key) const;
    const LatchedFlag& MouseFlag(MouseButton button) const;
    const LatchedFlag& GamepadFlag(GamepadButton button) const;
    void HandleControllerEvent(const SDL_Event& event);
    void ReleaseGamepad();
    Finger* LiveFinger(int fingerId);
    int CountTaps(int fingerId, Vector2 position, float now) const;
    void RememberTap(const Finger& finger, float now);
    void LatchTouches(float now);
    Vector2 PinchPosition(Vector2 pointer) const;
    void UpdatePinchFinger();
    int FreeFingerId() const;
    void HandleTouchEvent(const SDL_Event& event);

    std::array<LatchedFlag, KeyCodeCount> keys{};
    std::array<LatchedFlag, MouseButtonCount> mouseButtons{};
    std::array<LatchedFlag, GamepadButtonCount> gamepadButtons{};
    std::array<float, GamepadAxisCount> liveGamepadAxes{};
    std::array<float, GamepadAxisCount> gamepadAxes{};
    Vector2 livePointer;
    Vector2 pendingMotion;
    Vector2 pendingScroll;
    Vector2 mousePosition;
    Vector2 mouseMotion;
    Vector2 scrollDelta;
    bool pinching = false;
    std::vector<Finger> fingers; // in the order they began
    std::vector<LastTap> lastTaps;
    std::vector<Touch> touches;
    std::vector<std::pair<long long, int>> platformFingers; // the platform's finger id -> ours
    int screenWidth = 1920;
    int screenHeight = 1080;
    bool cursorLocked = false;
    mutable std::set<std::string> unknownAxesLogged;
};
