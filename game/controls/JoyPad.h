#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/ScreenSizeHandler.h"
#include "game/controls/AxisOption.h"
#include "game/controls/StickParts.h"
#include "game/controls/WidgetAxes.h"

#include <string>

// The aim stick: a stick whose base trails the thumb (so it never runs out of travel) and a pad in
// one. While the finger moves, the pad's motion is the output; while it rests off centre, the stick's
// offset past its dead zone is.
class JoyPad : public Component, public PointerDownHandler, public PointerUpHandler, public ScreenSizeHandler
{
public:
    void Reflect(FieldVisitor& visitor) override;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void ResetJoyPad();
    void ResetJoypadPosition();
    void StartStep();

    Vector2 GetValue() const { return axes.GetValue(); }

    // 0 when limit ≥ 1, max ≤ 0 or limit < 0; else the part of |s| past limit × max, stretched back to
    // the full range, with the sign of s.
    static float ClampTwoSided(float s, float max, float limit);

    int MovementRange = 100; // canvas units
    AxisOption AxesToUse = AxisOption::Both;
    std::string HorizontalAxisName = "Horizontal";
    std::string VerticalAxisName = "Vertical";
    ControlStyle PadControlStyle = ControlStyle::Swipe;
    bool UseJoy = true;
    float JoySensitivity = 1.0f;
    float JoySensitivityLimit = 0.0f; // dead-zone fraction 0..1
    float Multipler = 1.0f;
    bool UsePad = true;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnScreenSizeChanged() override;
    void OnApplicationFocus(bool focused) override;

private:
    void TrailBase(Vector2 thumb, Vector2 offset);

    StickParts parts;
    WidgetAxes axes;
    bool dragging = false;
    int pointerData = -1;
    Vector2 onDownPosition;
    Vector2 previousTouchPos;
    Vector2 pointerDelta;
    float maxScreenSide = 1.0f;
    Vector2 lastInput;
};
