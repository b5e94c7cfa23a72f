/*
 * Compares the angle of the line between two fingers with the one stored on the previous update
 * and outputs the scaled difference.
 */
#include "game/controls/Rotate.h"

#include "engine/math/Mathf.h"
#include "game/controls/TouchProcessor.h"

namespace TouchControls
{
void Rotate::SerializeJSON(JsonValue& json) const
{
    BaseControl::SerializeJSON(json);
    json.Set("Sensitivity", static_cast<double>(Sensitivity));
}

void Rotate::DeserializeJSON(const JsonValue& json)
{
    BaseControl::DeserializeJSON(json);
    if (const JsonValue* value = json.Find("Sensitivity"))
        Sensitivity = static_cast<float>(value->GetNumber(Sensitivity));
}

void Rotate::GameUpdate()
{
    bool wasActive = Active;
    Active = FindTouchesInside() >= 2;
    RotateAngle = 0.0f;
    if (!Active)
        return;
    Vector2 line =
        touchProcessor->GetTouch(TouchIndexAux).Position - touchProcessor->GetTouch(TouchIndex).Position;
    float angle = Mathf::Atan2(line.y, line.x);
    // The first frame of a twist only stores its angle, since lastAngle may be left from an
    // earlier one.
    if (wasActive)
    {
        // DeltaAngle takes the short way round: 179 to -179 degrees is a turn of 2, not -358.
        float turn = Mathf::DeltaAngle(lastAngle * Mathf::Rad2Deg, angle * Mathf::Rad2Deg) / Mathf::Rad2Deg;
        RotateAngle = Sensitivity * turn * AngleGain;
    }
    lastAngle = angle;
}
} // namespace TouchControls
