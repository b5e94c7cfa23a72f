#pragma once

#include "game/controls/BaseControl.h"

namespace TouchControls
{
// A virtual stick under a finger that starts on its side of the screen: the finger's offset from
// where it went down, with a quadratic response that reaches ±1 at the rim.
class Stick : public BaseControl
{
public:
    ControlType Type() const override { return ControlType::Stick; }
    void SerializeJSON(JsonValue& json) const override;
    void DeserializeJSON(const JsonValue& json) override;
    void GameUpdate() override;
    void Draw() override { DrawBox(TouchIndex != -1); }
    Vector2 GetInputAxis() const override { return axis; }

    float CircleSize = 160.0f; // pixels
    float HitSize = 32.0f;     // pixels
    float Sensitivity = 1.0f;  // times the output

private:
    Vector2 axis;
};
} // namespace TouchControls
