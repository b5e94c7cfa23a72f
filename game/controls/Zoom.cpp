/*
 * Turns the changing gap between two touches into a signed zoom step per frame, and stores its
 * settings beside those of the base control.
 */
#include "game/controls/Zoom.h"

#include "engine/platform/Screen.h"
#include "game/controls/TouchProcessor.h"

#include <algorithm>

namespace TouchControls
{
void Zoom::SerializeJSON(JsonValue& json) const
{
    BaseControl::SerializeJSON(json);
    json.Set("Sensitivity", static_cast<double>(Sensitivity));
    json.Set("ReverseZoom", ReverseZoom);
}

void Zoom::DeserializeJSON(const JsonValue& json)
{
    BaseControl::DeserializeJSON(json);
    // A missing key leaves the present setting as it is.
    if (const JsonValue* value = json.Find("Sensitivity"))
        Sensitivity = static_cast<float>(value->GetNumber(Sensitivity));
    if (const JsonValue* value = json.Find("ReverseZoom"))
        ReverseZoom = value->GetBool(ReverseZoom);
}

void Zoom::GameUpdate()
{
    bool wasActive = Active;
    Active = FindTouchesInside() >= 2;
    ZoomDelta = 0.0f;
    if (!Active)
        return;
    float distance =
        (touchProcessor->GetTouch(TouchIndex).Position - touchProcessor->GetTouch(TouchIndexAux).Position)
            .Magnitude();
    float screenSide = static_cast<float>(std::max(Screen::Width(), Screen::Height()));
    // The first frame of a pinch has no earlier distance to compare, so it reads 0. With
    // Sensitivity 1 on a 1920 x 1080 screen, a gap growing from 300 to 492 gives 192 / 1920 = 0.1,
    // or -0.1 with ReverseZoom.
    if (wasActive && screenSide > 0.0f)
        ZoomDelta = Sensitivity * (distance - lastDistance) / screenSide * (ReverseZoom ? -1.0f : 1.0f);
    lastDistance = distance;
}
} // namespace TouchControls
