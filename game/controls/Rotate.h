#pragma once

#include "game/controls/BaseControl.h"

namespace TouchControls
{
// A twist: two fingers inside its rectangle, the turn of the line between them each frame.
class Rotate : public BaseControl
{
public:
    static constexpr float AngleGain = 20.0f; // output per radian of turn

    ControlType Type() const override { return ControlType::Rotate; }
    void SerializeJSON(JsonValue& json) const override;
    void DeserializeJSON(const JsonValue& json) override;
    void GameUpdate() override;
    void Draw() override { DrawBox(Active); }

    float Sensitivity = 1.0f;
    float RotateAngle = 0.0f;

private:
    float lastAngle = 0.0f; // radians
};
} // namespace TouchControls
