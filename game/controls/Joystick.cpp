/*
 * Turns a dragged finger into a pair of virtual axes. Pointer events pass through CalcInput, which
 * moves the thumb and returns a clamped offset, and UpdateVirtualAxes, which scales it to -1..1,
 * shapes it with the curve and writes the axes. Release restores the parts and zeroes the axes
 * when the finger lifts, the drag ends or the application focus changes.
 */
#include "game/controls/Joystick.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/ui/PointerEventData.h"
#include "game/core/GameManager.h"

#include <cmath>

static const bool joystickType = ComponentTypes::Register<Joystick>("Joystick");

void Joystick::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("DebugLog", DebugLog);
    visitor.Field("MovementRange", MovementRange);
    parts.Reflect(visitor);
    visitor.Field("StaticPosition", StaticPosition);
    visitor.Field("axesToUse", axesToUse);
    visitor.Field("horizontalAxisName", horizontalAxisName);
    visitor.Field("verticalAxisName", verticalAxisName);
}

void Joystick::OnCreate()
{
    parts.Remember();
}

void Joystick::OnEnable()
{
    axes.Create(axesToUse, horizontalAxisName, verticalAxisName);
    parts.Restore();
}

void Joystick::OnDisable()
{
    // The zero has to be written before Remove takes the axes away.
    axes.Update(Vector2::Zero);
    parts.Restore();
    axes.Remove();
}

void Joystick::OnApplicationFocus(bool)
{
    Release(); // no stick stays pushed across a pause
}

void Joystick::OnPointerDown(PointerEventData& data)
{
    if (StaticPosition)
    {
        // A fixed base can be touched off centre, so the press alone already gives input. A
        // floating stick only moves under the finger here and writes its axes from the first drag
        // on.
        UpdateVirtualAxes(CalcInput(data.position));
        return;
    }
    Vector2 local;
    if (!parts.ToLocal(data.position, local))
        return;
    parts.SetThumb(local);
    parts.SetBase(local);
}

void Joystick::OnDrag(PointerEventData& data)
{
    UpdateVirtualAxes(CalcInput(data.position));
}

void Joystick::OnPointerUp(PointerEventData&)
{
    Release();
}

void Joystick::OnEndDrag(PointerEventData&)
{
    Release();
}

Vector2 Joystick::CalcInput(Vector2 pointer)
{
    Vector2 local;
    if (!parts.IsReady() || !parts.ToLocal(pointer, local))
        return Vector2::Zero;
    Vector2 base = parts.GetBase();
    // An axis not in use takes the base's coordinate, so its offset is zero.
    Vector2 thumb{axes.UsesX() ? local.x : base.x, axes.UsesY() ? local.y : base.y};
    Vector2 offset = thumb - base;
    float range = static_cast<float>(MovementRange);
    // For an offset of (80, 80) and a range of 100, the thumb is drawn near (70.7, 70.7) while
    // (80, 80) is returned, so diagonals can reach full output on both axes.
    parts.SetThumb(base + Vector2::ClampMagnitude(offset, range)); // drawn on a circle
    return {Mathf::Clamp(offset.x, -range, range), Mathf::Clamp(offset.y, -range, range)}; // read on a square
}

void Joystick::UpdateVirtualAxes(Vector2 input)
{
    // Avoids dividing by a zero range; the axes then keep their last value.
    if (!(MovementRange > 0))
        return;
    Vector2 normalized = input / static_cast<float>(MovementRange);
    // The curve sees only the magnitude and the sign is put back after, so both directions respond
    // alike: a curve giving 0.25 at 0.5 turns -0.5 into -0.25.
    auto shape = [this](float value) {
        return Mathf::Sign(value) * InputModefaer.Evaluate(std::fabs(value));
    };
    Vector2 result{shape(normalized.x), shape(normalized.y)};
    if (DebugLog && GameManager::ShowDebugs)
    {
        auto text = [](Vector2 v) {
            return "(" + FormatNumber(v.x, "0.000") + ", " + FormatNumber(v.y, "0.000") + ")";
        };
        Log::Info(text(input), " -> ", text(normalized), " -> ", text(result));
    }
    axes.Update(result);
}

void Joystick::Release()
{
    parts.Restore();
    axes.Update(Vector2::Zero);
}
