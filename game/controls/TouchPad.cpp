/*
 * Turns the motion of a pressing pointer into two axes. A press starts the drag, OnUpdate
 * publishes the scaled motion on each frame, and release or disabling ends it. The axes exist only
 * between OnEnable and OnDisable.
 */
#include "game/controls/TouchPad.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "game/controls/PadMotion.h"

static const bool touchPadType = ComponentTypes::Register<TouchPad>("TouchPad");

void TouchPad::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("AxesToUse", AxesToUse);
    visitor.Field("Sensitivity", Sensitivity);
    visitor.Field("ControlType", ControlType);
    visitor.Field("HorizontalAxisName", HorizontalAxisName);
    visitor.Field("VerticalAxisName", VerticalAxisName);
}

void TouchPad::OnEnable()
{
    axes.Create(AxesToUse, HorizontalAxisName, VerticalAxisName);
    maxScreenSide = PadMotion::MaxScreenSide();
}

void TouchPad::OnScreenSizeChanged()
{
    maxScreenSide = PadMotion::MaxScreenSide();
}

void TouchPad::OnDisable()
{
    // Ending the drag here keeps a pad disabled under a finger from resuming it when enabled
    // again.
    dragging = false;
    pointerData = -1;
    axes.Remove();
}

void TouchPad::OnPointerDown(PointerEventData& data)
{
    dragging = true;
    pointerData = data.pointerId;
    lastInput = data.position;
    // Both start at the press, so the first delta is not measured from an earlier drag's position.
    if (ControlType != ControlStyle::Absolute)
        onDownPosition = previousTouchPos = data.position;
}

void TouchPad::OnUpdate()
{
    if (!dragging)
        return;
    Vector2 p = PadMotion::PointerPosition(pointerData, lastInput);
    pointerDelta = PadMotion::Delta(ControlType, p, onDownPosition, previousTouchPos, maxScreenSide);
    // Stored after the delta is taken, which needs the previous frame's position.
    previousTouchPos = p;
    axes.Update(pointerDelta * Sensitivity);
}

void TouchPad::OnPointerUp(PointerEventData&)
{
    pointerData = -1;
    dragging = false;
    // OnUpdate stops writing once the drag ends, so the axes are zeroed here or they would keep
    // the last motion.
    axes.Update(Vector2::Zero);
}
