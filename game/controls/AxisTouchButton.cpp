/*
 * Lets several on-screen buttons drive one virtual axis, for example a left and a right button
 * with opposite axisValue. The first button enabled creates the axis; later ones with the same
 * name keep a reference to it as owner and write to its axis.
 */
#include "game/controls/AxisTouchButton.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/CrossPlatformInput.h"
#include "engine/math/Mathf.h"

static const bool axisTouchButtonType = ComponentTypes::Register<AxisTouchButton>("AxisTouchButton");

void AxisTouchButton::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("axisName", axisName);
    visitor.Field("axisValue", axisValue);
    visitor.Field("responseSpeed", responseSpeed);
}

void AxisTouchButton::OnEnable()
{
    owner = nullptr;
    // If the name is registered but no other button holds it, the loop finds nothing and this
    // button creates the axis itself.
    if (CrossPlatformInput::IsAxisRegistered(axisName))
        for (AxisTouchButton* other : Runtime::Current().FindObjectsOfType<AxisTouchButton>())
            if (other != this && other->axisName == axisName && other->axis.IsRegistered())
            {
                owner = other;
                return;
            }
    axis = CrossPlatformInput::CreateAxis(axisName);
}

void AxisTouchButton::OnDisable()
{
    axis.Remove();
    axis = VirtualAxis();
    owner = nullptr;
}

VirtualAxis& AxisTouchButton::Axis()
{
    // Checked on each use, since the owner may have been disabled after this button found it.
    AxisTouchButton* shared = owner.Get();
    return shared && shared->axis.IsRegistered() ? shared->axis : axis;
}

void AxisTouchButton::OnPointerDown(PointerEventData&)
{
    StepTowards(axisValue);
}

void AxisTouchButton::OnPointerUp(PointerEventData&)
{
    StepTowards(0.0f);
}

void AxisTouchButton::StepTowards(float target)
{
    VirtualAxis& shared = Axis();
    // Starts from the shared value, so a press continues from wherever another button left the
    // axis.
    shared.Update(Mathf::MoveTowards(shared.GetValue(), target, responseSpeed * Time::DeltaTime()));
}
