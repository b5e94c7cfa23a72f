/*
 * Feeds a virtual axis from button events: the axis exists while the component is enabled, and
 * SetAxis, listed by name for bindings, writes it.
 */
#include "game/controls/ControlButtonManager.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodList.h"
#include "engine/input/CrossPlatformInput.h"
#include "game/ui/Constant.h"

static const bool controlButtonManagerType =
    ComponentTypes::Register<ControlButtonManager>("ControlButtonManager");

void ControlButtonManager::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("AxisName", AxisName);
}

void ControlButtonManager::ListMethods(MethodList& methods)
{
    Component::ListMethods(methods);
    methods.Add("SetAxis", &ControlButtonManager::SetAxis);
}

void ControlButtonManager::OnEnable()
{
    // AxisName is read here, so a later change of name waits for the next enable.
    VirtualAxis = CrossPlatformInput::CreateAxis(AxisName);
}

void ControlButtonManager::OnDisable()
{
    VirtualAxis.Remove();
    // The leading colons are needed because the member hides the type of the same name.
    VirtualAxis = ::VirtualAxis();
}

void ControlButtonManager::SetAxis(float value)
{
    if (value == 1.0f || value == -1.0f)
        Constant::instance().wuchu();
    VirtualAxis.Update(value);
}
