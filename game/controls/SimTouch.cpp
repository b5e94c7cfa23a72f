/*
 * Follows one finger id through the platform's touch list and turns its phase into a status, a
 * position and a movement. The id is searched for on each scan because its place in the list can
 * change.
 */
#include "game/controls/SimTouch.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace TouchControls
{
void SimTouch::ScanInput()
{
    int count = Input::GetTouchCount();
    int found = -1;
    for (int index = 0; index < count && found < 0; ++index)
        if (Input::GetTouch(index).fingerId == FingerId)
            found = index;
    if (found < 0)
    {
        // A finger that vanished ends for one frame, so its owner hears the release.
        Status = Status == TouchStatus::End || Status == TouchStatus::Invalid ? TouchStatus::Invalid
                                                                              : TouchStatus::End;
        return;
    }
    Touch touch = Input::GetTouch(found);
    // lastPosition advances only past MoveThreshold, so slow drift adds up: steps of 0.2 pixels
    // count as moving on the third, at 0.6.
    DeltaPosition = touch.position - lastPosition;
    DeltaTime = touch.deltaTime;
    Position = touch.position;
    TapCount = touch.tapCount;
    switch (touch.phase)
    {
    case TouchPhase::Began:
        StartPosition = touch.position;
        // The difference above was taken from an earlier touch's lastPosition, so it is dropped.
        DeltaPosition = Vector2::Zero;
        Status = TouchStatus::Start;
        lastPosition = touch.position;
        PressTime = 0.0f;
        break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
        Status = TouchStatus::Stationary;
        if (DeltaPosition.Magnitude() > MoveThreshold)
        {
            Status = TouchStatus::Moving;
            lastPosition = touch.position;
        }
        PressTime += Time::DeltaTime();
        break;
    case TouchPhase::Ended:
        Status = TouchStatus::End;
        break;
    // The status stays as it was until the finger leaves the list.
    case TouchPhase::Canceled:
        break;
    }
}
} // namespace TouchControls
