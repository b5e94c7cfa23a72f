/*
 * Owns the zoom axis while enabled and writes the pinch to it in every update. The pointer
 * handlers only note whether the press is on this element; the update reads the fingers
 * themselves.
 */
#include "game/ui/ZoomPinch.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/input/CrossPlatformInput.h"
#include "engine/input/Input.h"

static const bool zoomPinchType = ComponentTypes::Register<ZoomPinch>("ZoomPinch");

void ZoomPinch::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("AxisName", AxisName);
}

void ZoomPinch::OnEnable()
{
    zoomAxis = CrossPlatformInput::CreateAxis(AxisName);
}

void ZoomPinch::OnDisable()
{
    zoomAxis.Remove();
    // A press held while the component goes off must not count as one when it is enabled again.
    touching = false;
}

void ZoomPinch::OnPointerDown(PointerEventData&)
{
    touching = true;
}

void ZoomPinch::OnPointerUp(PointerEventData&)
{
    touching = false;
}

void ZoomPinch::OnUpdate()
{
    float value = 0.0f;
    if (touching && Input::GetTouchCount() == 2)
    {
        const Touch first = Input::GetTouch(0);
        const Touch second = Input::GetTouch(1);
        // Taking off this frame's movement gives the gap between the fingers one frame ago.
        const Vector2 before =
            (first.position - first.deltaPosition) - (second.position - second.deltaPosition);
        value = before.Magnitude() - (first.position - second.position).Magnitude();
    }
    deltaMagnitudeDiff = value;
    zoomAxis.Update(value);
}
