#include "game/controls/Wheel.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/CrossPlatformInput.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

static const bool wheelType = ComponentTypes::Register<Wheel>("Wheel");

// A larger jump between two samples is the half-turn arctangent wrapping, not the finger.
constexpr float MaxStep = 90.0f;

void Wheel::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("WheelImage", WheelImage);
    visitor.Field("MaxMinRotationAngle", MaxMinRotationAngle);
    visitor.Field("WheelMoveSmoothness", WheelMoveSmoothness);
    visitor.Field("horizontalAxisName", horizontalAxisName);
}

void Wheel::OnEnable()
{
    axis = CrossPlatformInput::CreateAxis(horizontalAxisName);
    _isSteering = false;
}

void Wheel::OnDisable()
{
    axis.Remove();
    axis = VirtualAxis();
}

void Wheel::OnStart()
{
    GameObject* image = WheelImage.Get();
    RectTransform* rect = image ? image->GetComponent<RectTransform>() : nullptr;
    if (!rect)
        return;
    wheelTransform = rect;
    restPlace = rect->GetAnchoredPosition();
    MeasureRest();
}

// The rest place and the radius in pixels of the screen as it is now.
void Wheel::MeasureRest()
{
    RectTransform* rect = wheelTransform.Get();
    if (!rect)
        return;
    // While steering the image stands at the wheel's centre; it is measured at rest and put back.
    const Vector2 steeringPlace = rect->GetAnchoredPosition();
    rect->SetAnchoredPosition(restPlace);
    _startPos = _wheelStartPos = rect->GetScreenPosition();
    rect->SetAnchoredPosition(steeringPlace);
    _tempWheelPos = rect->GetScreenPosition();
    Canvas* canvas = rect->GetCanvas();
    float scale = canvas ? canvas->GetScaleFactor() : 1.0f;
    Vector2 size = rect->GetSize();
    _wheelRadius = std::min(size.x, size.y) * 0.5f * scale;
}

void Wheel::OnScreenSizeChanged()
{
    MeasureRest();
}

void Wheel::OnPointerDown(PointerEventData& data)
{
    RectTransform* rect = wheelTransform.Get();
    if (!rect)
        return;
    // The wheel jumps so that the touch lies on its rim, on the side away from where it rests.
    Vector2 away = (data.position - _startPos).Normalized();
    _tempWheelPos = data.position - away * _wheelRadius;
    rect->SetScreenPosition(_tempWheelPos);
    _isSteering = true;
    firstDrag = true;
    Steer(data.position);
}

void Wheel::OnDrag(PointerEventData& data)
{
    Steer(data.position);
}

void Wheel::Steer(Vector2 pointer)
{
    Vector2 fromCentre = pointer - _tempWheelPos;
    if (fromCentre == Vector2::Zero) // on the centre the direction is undefined: keep the last angle
        return;
    Vector2 n = fromCentre.Normalized();
    float a = std::atan(n.y / n.x) * Mathf::Rad2Deg;
    if (firstDrag)
    {
        _angleOld = _angleNew = a;
        firstDrag = false;
    }
    _angleOld = _angleNew;
    _angleNew = a;
    float step = a - _angleOld;
    if (std::fabs(step) > MaxStep)
        step = 0.0f;
    SetAngle(Mathf::Clamp(_currWheelAngle + step, -MaxMinRotationAngle, MaxMinRotationAngle));
}

void Wheel::OnFixedUpdate()
{
    if (!_isSteering && _currWheelAngle != 0.0f)
        SetAngle(Mathf::Lerp(_currWheelAngle, 0.0f, Time::FixedDeltaTime() * WheelMoveSmoothness));
    if (RectTransform* rect = wheelTransform.Get())
        rect->SetRotation(_currWheelAngle);
}

void Wheel::OnPointerUp(PointerEventData&)
{
    _isSteering = false;
    if (RectTransform* rect = wheelTransform.Get())
        rect->SetScreenPosition(_wheelStartPos);
}

void Wheel::SetAngle(float degrees)
{
    _currWheelAngle = degrees;
    if (MaxMinRotationAngle > 0.0f)
        axis.Update(_currWheelAngle / MaxMinRotationAngle);
}
