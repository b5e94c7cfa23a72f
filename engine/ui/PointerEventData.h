#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

// One pointer (a finger, or the mouse as finger 0) as the UI's handlers see it. Positions are screen
// pixels from the bottom left. The same data travels with a pointer from its press to its release,
// so a handler may keep it and re-send it to another object (see UIEvents).
struct PointerEventData
{
    int pointerId = 0;
    Vector2 position;
    Vector2 delta;          // since the previous frame
    Vector2 pressPosition;  // where the press began
    float pressTime = 0.0f; // unscaled seconds at the press
    int clickCount = 0;     // successive taps of this pointer, this one included
    bool dragging = false;
    bool eligibleForClick = false;
    Ref<GameObject> pressTarget; // the object whose handler took the press (null when none did)
    Ref<GameObject> pressHit;    // the element first hit at the press
    Ref<GameObject> dragTarget;  // the object whose handler took the drag
    Ref<GameObject> enterTarget; // the element the pointer is over now
};
