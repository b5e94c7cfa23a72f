#pragma once

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

#include <string>

// The current run's platform input, for game code: the frame's keys, mouse, touches and the
// platform axes "Mouse X", "Mouse Y" and "Mouse ScrollWheel". Without a running game every key reads
// up and there are no touches.
class Input
{
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool GetMouseButton(MouseButton button);
    static bool GetMouseButtonDown(MouseButton button);
    static bool GetMouseButtonUp(MouseButton button);
    static Vector2 GetMousePosition(); // pixels from the bottom left
    static Vector2 GetMouseScrollDelta();
    static float GetAxis(const std::string& name);
    static int GetTouchCount();
    static Touch GetTouch(int index);
    static bool IsCursorLocked();
    static void SetCursorLocked(bool locked);
};
