/*
 * Turns the followed finger's motion into a look axis: scaled by Sensitivity, passed through the
 * filter, then kept for GetInputAxis.
 */
#include "game/controls/CameraPanel.h"

#include "game/controls/TouchProcessor.h"

namespace TouchControls
{
void CameraPanel::SerializeJSON(JsonValue& json) const
{
    BaseControl::SerializeJSON(json);
    json.Set("SensitivityX", static_cast<double>(Sensitivity.x));
    json.Set("SensitivityY", static_cast<double>(Sensitivity.y));
}

void CameraPanel::DeserializeJSON(const JsonValue& json)
{
    BaseControl::DeserializeJSON(json);
    if (const JsonValue* value = json.Find("SensitivityX"))
        Sensitivity.x = static_cast<float>(value->GetNumber(Sensitivity.x));
    if (const JsonValue* value = json.Find("SensitivityY"))
        Sensitivity.y = static_cast<float>(value->GetNumber(Sensitivity.y));
}

void CameraPanel::GameUpdate()
{
    DetectTouches();
    if (TouchIndex == -1)
    {
        // Clears the old samples so that the next drag does not start with the last one's motion.
        filter.Reset(Vector2::Zero);
        axis = Vector2::Zero;
        return;
    }
    // A set index implies a processor, since DetectTouches resets it to -1 when there is none.
    Vector2 motion = touchProcessor->GetTouch(TouchIndex).DeltaPosition;
    filter.AddSample({motion.x * Sensitivity.x, motion.y * Sensitivity.y});
    axis = filter.GetValue();
}
} // namespace TouchControls
