#pragma once

#include "game/controls/BaseControl.h"

namespace TouchControls
{
// A drag of one finger (two with DoublePan) inside its rectangle: where the fingers are, and for how
// many recent frames they have been moving.
class Pan : public BaseControl
{
public:
    static constexpr int MaxOperations = 20;
    static constexpr float OperationDecay = 0.1f; // seconds per count lost

    ControlType Type() const override { return ControlType::Pan; }
    void SerializeJSON(JsonValue& json) const override;
    void DeserializeJSON(const JsonValue& json) override;
    void GameUpdate() override;
    void Draw() override { DrawBox(Active); }

    float Sensitivity = 1.0f;
    bool DoublePan = true;
    Vector2 PanPosition; // pixels from the bottom left: the mean of its fingers

private:
    float negTimeout = 0.0f; // seconds until the next count is lost
};
} // namespace TouchControls
