#pragma once

#include "engine/input/KeyCode.h"
#include "engine/input/PlatformInput.h"
#include "engine/math/Vector2.h"

namespace TouchControls
{
enum class TouchStatus
{
    Invalid = 0,
    Start = 1,
    Stationary = 2,
    Moving = 3,
    End = 4,
};

// One finger of the framework's touch controls, followed by its finger id from frame to frame.
class SimTouch
{
public:
    // The key that makes the mouse a second finger: the platform's pinch key.
    static constexpr KeyCode SimulationKey = PlatformInput::PinchKey;

    explicit SimTouch(int fingerId) : FingerId(fingerId) {}

    void ScanInput(); // once a frame
    bool IsActive() const { return Status != TouchStatus::Invalid; }

    int FingerId;
    Vector2 Position;
    Vector2 StartPosition;
    TouchStatus Status = TouchStatus::Invalid;
    int TapCount = 0;
    float DeltaTime = 0.0f;
    Vector2 DeltaPosition;
    float PressTime = 0.0f;     // seconds held
    float MoveThreshold = 0.5f; // pixels a frame before the finger counts as moving

private:
    Vector2 lastPosition;
};
} // namespace TouchControls
