#pragma once

#include "engine/math/Vector2.h"

enum class TouchPhase
{
    Began,
    Moved,
    Stationary,
    Ended,
    Canceled,
};

// One finger as seen by one frame. Positions are screen pixels from the bottom left.
struct Touch
{
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
    Vector2 deltaPosition;  // since the previous frame; zero when it began
    float deltaTime = 0.0f; // real seconds since the previous frame that saw this finger
    int tapCount = 1;       // taps of this finger in quick succession, this one included
};
