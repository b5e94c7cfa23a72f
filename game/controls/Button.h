#pragma once

#include "game/controls/BaseControl.h"
#include "game/controls/SimTouch.h"

namespace TouchControls
{
// A touch button: pressed by a finger that starts inside it, held while that finger stays, or
// flipped by each press when it is a toggle.
class Button : public BaseControl
{
public:
    enum class ButtonState
    {
        Pressed = 0, // held
        Begin = 1,   // pressed this frame
        End = 2,     // released this frame
        None = 3,
    };

    static constexpr float DragInvalidation = 3.16227766f; // pixels: √10, past it a drag is no tap

    ControlType Type() const override { return ControlType::Button; }
    void Init(TouchProcessor& processor) override;
    void SerializeJSON(JsonValue& json) const override;
    void DeserializeJSON(const JsonValue& json) override;
    void GameUpdate() override { DetectTouches(); }
    void Draw() override { DrawBox(pressed); }
    void DetectTouches() override;

    bool IsPressed() const { return pressed; }

    bool Toggle = false;
    bool HoldDrag = false;
    bool InvalidateOnDrag = false;
    float HoldTimeout = 0.3f; // seconds
    ButtonState State = ButtonState::None;

private:
    void Release(const SimTouch* owner);
    void CheckDrag(const SimTouch& owner);

    bool pressed = false;
    Vector2 startTouch;
};
} // namespace TouchControls
