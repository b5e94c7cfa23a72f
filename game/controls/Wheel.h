#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/VirtualAxis.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenSizeHandler.h"

#include <string>

// The steering wheel: the finger turns it up to a turn and a half each way, and once let go it
// eases back to straight ahead, a little each physics step.
class Wheel : public Component,
              public PointerDownHandler,
              public DragHandler,
              public PointerUpHandler,
              public ScreenSizeHandler
{
public:
    void Reflect(FieldVisitor& visitor) override;

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

    float GetAngle() const { return _currWheelAngle; } // degrees, counter-clockwise
    float GetValue() const { return axis.GetValue(); }

    Ref<GameObject> WheelImage;
    float MaxMinRotationAngle = 540.0f; // degrees
    float WheelMoveSmoothness = 1.0f;   // fraction per second back towards straight
    std::string horizontalAxisName = "Horizontal";

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnFixedUpdate() override;
    void OnDisable() override;
    void OnScreenSizeChanged() override;

private:
    void Steer(Vector2 pointer);
    void SetAngle(float degrees);
    void MeasureRest();

    Ref<RectTransform> wheelTransform;
    VirtualAxis axis;
    Vector2 _startPos;
    Vector2 _wheelStartPos;
    Vector2 restPlace;         // the image's anchored position at rest, which the pixels above are taken from
    Vector2 _tempWheelPos;     // the wheel's centre while steering
    float _wheelRadius = 0.0f; // pixels
    bool _isSteering = false;
    bool firstDrag = true; // of this touch
    float _currWheelAngle = 0.0f;
    float _angleOld = 0.0f;
    float _angleNew = 0.0f;
};
