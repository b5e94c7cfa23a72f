/*
 * Saves and loads the stick's sizes and sensitivity, and turns the held finger's offset into an
 * axis on each GameUpdate. A missing JSON key keeps the present value.
 */
#include "game/controls/Stick.h"

#include "engine/math/Mathf.h"
#include "game/controls/TouchProcessor.h"

namespace TouchControls
{
void Stick::SerializeJSON(JsonValue& json) const
{
    BaseControl::SerializeJSON(json);
    json.Set("CircleSize", static_cast<double>(CircleSize));
    json.Set("HitSize", static_cast<double>(HitSize));
    json.Set("Sensitivity", static_cast<double>(Sensitivity));
}

void Stick::DeserializeJSON(const JsonValue& json)
{
    BaseControl::DeserializeJSON(json);
    if (const JsonValue* value = json.Find("CircleSize"))
        CircleSize = static_cast<float>(value->GetNumber(CircleSize));
    if (const JsonValue* value = json.Find("HitSize"))
        HitSize = static_cast<float>(value->GetNumber(HitSize));
    if (const JsonValue* value = json.Find("Sensitivity"))
        Sensitivity = static_cast<float>(value->GetNumber(Sensitivity));
}

void Stick::GameUpdate()
{
    DetectTouches();
    axis = Vector2::Zero;
    // The thumb's travel: 160 and 32 give 64 pixels. Without a positive travel the axis stays
    // zero, which also keeps the divisions below valid.
    float radius = CircleSize * 0.5f - HitSize * 0.5f;
    if (TouchIndex == -1 || !(radius > 0.0f))
        return;
    const SimTouch& touch = touchProcessor->GetTouch(TouchIndex);
    Vector2 offset = touch.Position - touch.StartPosition;
    // Scaling by length over radius squares the response: 32 pixels of 64 give 16, an axis of
    // 0.25.
    Vector2 curved = offset * (offset.Magnitude() / radius);
    // Each component is clamped on its own, so a diagonal can reach 1 on both. Sensitivity comes
    // after the clamp and can exceed that.
    axis = Vector2{Mathf::Clamp(curved.x, -radius, radius), Mathf::Clamp(curved.y, -radius, radius)} /
           radius * Sensitivity;
}
} // namespace TouchControls
