/*
 * Turns one finger into a pair of virtual axes, as a trailing stick and a swipe pad at once.
 * OnPointerDown records the pointer and puts thumb and base under it; OnUpdate then follows that
 * pointer, moves the base and writes the axes until ResetJoyPad ends the drag. The axes exist only
 * between OnEnable and OnDisable.
 */
#include "game/controls/JoyPad.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "game/controls/PadMotion.h"

#include <cmath>

static const bool joyPadType = ComponentTypes::Register<JoyPad>("JoyPad");

float JoyPad::ClampTwoSided(float s, float max, float limit)
{
    // These limits also keep the division below away from zero, since 1 - limit is positive past
    // this point.
    if (limit >= 1.0f || max <= 0.0f || limit < 0.0f)
        return 0.0f;
    // With s = -60, max = 100 and limit = 0.2, the part past the dead zone is 60 - 20 = 40, and 40
    // / 0.8 = 50, so the result is -50. At s = -100 it is 80 / 0.8, the full -100.
    return Mathf::Sign(s) * Mathf::Clamp(std::fabs(s) - max * limit, 0.0f, (1.0f - limit) * max) /
           (1.0f - limit);
}

void JoyPad::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("MovementRange", MovementRange);
    parts.Reflect(visitor);
    visitor.Field("AxesToUse", AxesToUse);
    visitor.Field("HorizontalAxisName", HorizontalAxisName);
    visitor.Field("VerticalAxisName", VerticalAxisName);
    visitor.Field("PadControlStyle", PadControlStyle);
    visitor.Field("UseJoy", UseJoy);
    visitor.Field("JoySensitivity", JoySensitivity);
    visitor.Field("JoySensitivityLimit", JoySensitivityLimit);
    visitor.Field("Multipler", Multipler);
    visitor.Field("UsePad", UsePad);
}

void JoyPad::OnCreate()
{
    parts.Remember();
}

void JoyPad::OnStart()
{
    StartStep();
}

void JoyPad::StartStep()
{
    parts.Remember();
    if (onDownPosition == Vector2::Zero)
        onDownPosition = previousTouchPos = parts.GetThumb();
}

void JoyPad::OnEnable()
{
    axes.Create(AxesToUse, HorizontalAxisName, VerticalAxisName);
    maxScreenSide = PadMotion::MaxScreenSide();
}

void JoyPad::OnScreenSizeChanged()
{
    maxScreenSide = PadMotion::MaxScreenSide();
}

void JoyPad::OnDisable()
{
    // The reset comes first because it writes zero to the axes, which Remove then takes away.
    ResetJoyPad();
    axes.Remove();
}

void JoyPad::OnApplicationFocus(bool)
{
    // Runs on both gaining and losing focus, so a drag never carries over either change.
    ResetJoyPad();
}

void JoyPad::OnPointerDown(PointerEventData& data)
{
    dragging = true;
    pointerData = data.pointerId;
    lastInput = data.position;
    // Thumb and base start at the same point, so the stick's offset is zero until the finger
    // moves.
    if (Vector2 local; parts.ToLocal(data.position, local))
    {
        parts.SetThumb(local);
        parts.SetBase(local);
    }
    // In the Absolute style the reference point is not moved to the finger and keeps its earlier
    // value.
    if (PadControlStyle != ControlStyle::Absolute)
        onDownPosition = previousTouchPos = data.position;
}

void JoyPad::OnPointerUp(PointerEventData&)
{
    ResetJoyPad();
}

void JoyPad::OnUpdate()
{
    if (!dragging || !(UseJoy || UsePad))
        return;
    Vector2 p = PadMotion::PointerPosition(pointerData, lastInput);
    Vector2 local;
    // Leaving here skips the axes update, so they keep their last value for this frame.
    if (!parts.IsReady() || !parts.ToLocal(p, local))
        return;
    Vector2 base = parts.GetBase();
    // An axis not in use takes the base's coordinate, which makes its offset zero and holds the
    // thumb on the other axis.
    Vector2 thumb{axes.UsesX() ? local.x : base.x, axes.UsesY() ? local.y : base.y};
    parts.SetThumb(thumb);
    Vector2 offset = thumb - base;
    // The offset was measured before the base moves, so the stick output below uses the distance
    // from the old base.
    TrailBase(thumb, offset);

    Vector2 output;
    bool padMoved = false;
    if (UsePad)
    {
        pointerDelta = PadMotion::Delta(PadControlStyle, p, onDownPosition, previousTouchPos, maxScreenSide);
        previousTouchPos = p;
        output = pointerDelta;
        padMoved = pointerDelta != Vector2::Zero;
    }
    // The stick only speaks when the pad saw no motion, so a finger held still off centre keeps
    // giving output.
    if (UseJoy && !padMoved)
    {
        float range = static_cast<float>(MovementRange);
        output = Vector2{ClampTwoSided(offset.x, range, JoySensitivityLimit),
                         ClampTwoSided(offset.y, range, JoySensitivityLimit)} /
                 range * JoySensitivity;
        pointerDelta = output;
    }
    axes.Update(output * Multipler);
}

void JoyPad::TrailBase(Vector2 thumb, Vector2 offset)
{
    // The base follows at most MovementRange behind the thumb and stays that far inside the canvas.
    float range = static_cast<float>(MovementRange);
    // With a range of 100 and the thumb 150 to the right of the base, the base lands 100 behind
    // the thumb, a move of 50. Within the range it stays where it was.
    Vector2 base = thumb + Vector2::ClampMagnitude(offset * -1.0f, range);
    RectTransform* self = GetGameObject().GetComponent<RectTransform>();
    Canvas* canvas = self ? self->GetCanvas() : nullptr;
    if (!canvas)
        return parts.SetBase(base);
    Vector2 size = canvas->GetRectTransform().GetSize();
    float scale = canvas->GetScaleFactor();
    // Canvas units from its bottom left; the thumb's parent sits at the pivot's screen place.
    Vector2 pivot = self->GetScreenPosition();
    Vector2 canvasCorner = canvas->GetRectTransform().GetScreenRect().Min();
    // Dividing by the scale turns screen distance into canvas units. At scale 2, a pivot 300 from
    // the corner is 150 units; a base at -80 gives 70, which a range of 100 clamps to 100, and the
    // base is set to -50.
    Vector2 fromCorner = (pivot - canvasCorner) / scale + base;
    fromCorner = {Mathf::Clamp(fromCorner.x, range, size.x - range),
                  Mathf::Clamp(fromCorner.y, range, size.y - range)};
    parts.SetBase(fromCorner - (pivot - canvasCorner) / scale);
}

void JoyPad::ResetJoyPad()
{
    parts.Restore();
    pointerData = -1;
    dragging = false;
    axes.Update(Vector2::Zero);
}

void JoyPad::ResetJoypadPosition()
{
    // Unlike ResetJoyPad, this leaves the drag state and the axes alone.
    parts.Remember();
    parts.Restore();
}
