/*
 * Turns the touches of each frame into a button state. DetectTouches claims a finger that starts
 * inside the box, follows it by index and hands its end to Release, while CheckDrag can cancel the
 * press on the way.
 */
#include "game/controls/Button.h"

#include "game/controls/TouchProcessor.h"

namespace TouchControls
{
void Button::Init(TouchProcessor& processor)
{
    BaseControl::Init(processor);
    TouchIndex = -1;
    Side = ControlSide::Arbitrary;
    State = ButtonState::None;
}

void Button::SerializeJSON(JsonValue& json) const
{
    BaseControl::SerializeJSON(json);
    json.Set("Toggle", Toggle);
    json.Set("HoldDrag", HoldDrag);
    json.Set("InvalidateOnDrag", InvalidateOnDrag);
    json.Set("HoldTimeout", static_cast<double>(HoldTimeout));
}

void Button::DeserializeJSON(const JsonValue& json)
{
    BaseControl::DeserializeJSON(json);
    if (const JsonValue* value = json.Find("Toggle"))
        Toggle = value->GetBool(Toggle);
    if (const JsonValue* value = json.Find("HoldDrag"))
        HoldDrag = value->GetBool(HoldDrag);
    if (const JsonValue* value = json.Find("InvalidateOnDrag"))
        InvalidateOnDrag = value->GetBool(InvalidateOnDrag);
    if (const JsonValue* value = json.Find("HoldTimeout"))
        HoldTimeout = static_cast<float>(value->GetNumber(HoldTimeout));
}

void Button::DetectTouches()
{
    if (!touchProcessor)
        return;
    // With no finger left there is no touch to judge, so the null owner makes Release set the
    // state to None.
    if (touchProcessor->GetActiveTouchCount() == 0)
    {
        Release(nullptr);
        return;
    }
    for (int index = 0; index < touchProcessor->GetTouchCount(); ++index)
    {
        const SimTouch& touch = touchProcessor->GetTouch(index);
        if (touch.Status == TouchStatus::Start && Contains(touch.Position))
        {
            // The latest finger to start inside becomes the owner, and a toggle flips again for
            // each such press.
            pressed = Toggle ? !pressed : true;
            OnTouchDown();
            State = ButtonState::Begin;
            TouchIndex = index;
            startTouch = touch.Position;
            continue;
        }
        if (index != TouchIndex)
            continue;
        switch (touch.Status)
        {
        case TouchStatus::Stationary:
        case TouchStatus::Moving:
            State = ButtonState::Pressed;
            // Runs after State is set, because a drag that went too far must overwrite it with
            // None.
            CheckDrag(touch);
            break;
        case TouchStatus::End:
            State = ButtonState::End;
            CheckDrag(touch);
            Release(&touch);
            break;
        case TouchStatus::Invalid:
            Release(&touch);
            break;
        case TouchStatus::Start:
            break;
        }
    }
}

void Button::Release(const SimTouch* owner)
{
    // A long hold is no tap: its release reports nothing, unless the button is meant to be held.
    bool owned = TouchIndex != -1;
    // With the default timeout of 0.3 seconds, a release after 0.2 keeps End, while one after 0.5
    // becomes None unless HoldDrag is set.
    if (!owned || !owner || (!HoldDrag && owner->PressTime > HoldTimeout))
        State = ButtonState::None;
    TouchIndex = -1;
    // A toggle keeps its pressed value when the finger lifts.
    if (Toggle)
        return;
    pressed = false;
    if (owned) // idle frames switch nothing back on
        OnTouchUp();
}

void Button::CheckDrag(const SimTouch& owner)
{
    // Measured from the start point, not from the last frame: an offset of (3, 0) is 3 pixels and
    // keeps the press, (3, 2) is about 3.6 and cancels it.
    if (InvalidateOnDrag && (owner.Position - startTouch).Magnitude() > DragInvalidation)
    {
        State = ButtonState::None;
        pressed = false;
    }
}
} // namespace TouchControls
