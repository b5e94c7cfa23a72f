#pragma once

#include "engine/math/Vector2.h"
#include "game/controls/AxisOption.h"

// What the look pad and the aim stick's pad share: a frame's output and the finger's place.
class PadMotion
{
public:
    // One frame of a pad's output for pointer p: Look and Swipe measure this frame's motion (and
    // move the press point along), Absolute and Relative the direction from the press point.
    static Vector2 Delta(ControlStyle style, Vector2 p, Vector2& onDownPosition, Vector2 previousTouchPos,
                         float maxScreenSide);

    // The larger screen side in pixels, which Look divides the motion by: taken when a pad is enabled
    // and again on each new screen size.
    static float MaxScreenSide();

    // Where the pressing pointer is now, or the last place it was seen (kept in lastInput).
    static Vector2 PointerPosition(int pointerId, Vector2& lastInput);
};
