#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/ScreenSizeHandler.h"
#include "game/controls/AxisOption.h"
#include "game/controls/WidgetAxes.h"

#include <string>

// The look pad: while a finger holds it, each frame's motion of that finger (by default over the
// larger screen side, so a swipe across the screen turns the same on any device).
class TouchPad : public Component,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public ScreenSizeHandler
{
public:
    void Reflect(FieldVisitor& visitor) override;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

    Vector2 GetValue() const { return axes.GetValue(); }

    AxisOption AxesToUse = AxisOption::Both;
    float Sensitivity = 1.0f;
    ControlStyle ControlType = ControlStyle::Look;
    std::string HorizontalAxisName = "Horizontal";
    std::string VerticalAxisName = "Vertical";

protected:
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnScreenSizeChanged() override;

private:
    WidgetAxes axes;
    bool dragging = false;
    int pointerData = -1; // the pressing pointer's id
    Vector2 onDownPosition;
    Vector2 previousTouchPos;
    Vector2 pointerDelta;
    float maxScreenSide = 1.0f;
    Vector2 lastInput;
};
