#pragma once

#include "game/controls/BaseControl.h"

namespace TouchControls
{
// A pinch: two fingers inside its rectangle, the change of their distance each frame.
class Zoom : public BaseControl
{
public:
    ControlType Type() const override { return ControlType::Zoom; }
    void SerializeJSON(JsonValue& json) const override;
    void DeserializeJSON(const JsonValue& json) override;
    void GameUpdate() override;
    void Draw() override { DrawBox(Active); }

    float Sensitivity = 1.0f;
    bool ReverseZoom = false;
    float ZoomDelta = 0.0f; // this frame's change of finger distance over the larger screen side

private:
    float lastDistance = 0.0f;
};
} // namespace TouchControls
