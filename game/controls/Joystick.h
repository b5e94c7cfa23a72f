#pragma once

#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"
#include "engine/ui/PointerHandlers.h"
#include "game/controls/StickParts.h"
#include "game/controls/WidgetAxes.h"

#include <string>

// The move stick: the thumb follows the finger up to MovementRange from the base (a circle), the
// axes the offset clamped to a square and shaped by the response curve. A floating stick puts itself
// under the finger where it goes down.
class Joystick : public Component,
                 public PointerDownHandler,
                 public DragHandler,
                 public PointerUpHandler,
                 public EndDragHandler
{
public:
    void Reflect(FieldVisitor& visitor) override;

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

    Vector2 GetValue() const { return axes.GetValue(); }

    bool DebugLog = false;
    int MovementRange = 100; // canvas units
    bool StaticPosition = false;
    AnimationCurve InputModefaer = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f); // |input| 0..1 to output
    AxisOption axesToUse = AxisOption::Both;
    std::string horizontalAxisName = "Horizontal";
    std::string verticalAxisName = "Vertical";

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationFocus(bool focused) override;

private:
    Vector2 CalcInput(Vector2 pointer);
    void UpdateVirtualAxes(Vector2 input);
    void Release();

    StickParts parts;
    WidgetAxes axes;
};
