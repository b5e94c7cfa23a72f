/*
 * Turns a pad's finger positions into its output, holding no state: callers own the press point
 * and the last place and pass them by reference.
 */
#include "game/controls/PadMotion.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UISystem.h"

#include <algorithm>

Vector2 PadMotion::Delta(ControlStyle style, Vector2 p, Vector2& onDownPosition, Vector2 previousTouchPos,
                         float maxScreenSide)
{
    switch (style)
    {
    case ControlStyle::Swipe:
        onDownPosition = previousTouchPos;
        return (p - previousTouchPos).Normalized();
    case ControlStyle::Look:
        onDownPosition = previousTouchPos;
        // A fraction of the screen, so speed counts: 192 pixels with a side of 1920 give 0.1.
        // Swipe keeps only the direction, so (3, 4) gives (0.6, 0.8).
        return (p - previousTouchPos) / maxScreenSide;
    case ControlStyle::Absolute:
    case ControlStyle::Relative:
        break;
    }
    return (p - onDownPosition).Normalized();
}

float PadMotion::MaxScreenSide()
{
    // The 1 keeps the divisor above zero if the screen reports no size.
    return static_cast<float>(std::max({Screen::Width(), Screen::Height(), 1}));
}

Vector2 PadMotion::PointerPosition(int pointerId, Vector2& lastInput)
{
    Runtime* runtime = Runtime::TryCurrent();
    UISystem* ui = runtime ? runtime->FindService<UISystem>() : nullptr;
    // With no runtime, UI or such pointer, lastInput stays as it was, so the output does not jump.
    if (const PointerEventData* pointer = ui ? ui->GetEventSystem().FindPointer(pointerId) : nullptr)
        lastInput = pointer->position;
    return lastInput;
}
