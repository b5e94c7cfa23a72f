#pragma once

#include "game/controls/BaseControl.h"
#include "game/controls/InputFilter.h"

namespace TouchControls
{
// A look area: its finger's motion each frame, scaled and smoothed.
class CameraPanel : public BaseControl
{
public:
    ControlType Type() const override { return ControlType::CameraPanel; }
    void SerializeJSON(JsonValue& json) const override;
    void DeserializeJSON(const JsonValue& json) override;
    void GameUpdate() override;
    void Draw() override { DrawBox(TouchIndex != -1); }
    Vector2 GetInputAxis() const override { return axis; }

    Vector2 Sensitivity{0.5f, 0.5f};

private:
    InputFilter filter{10, 0.5f};
    Vector2 axis;
};
} // namespace TouchControls
