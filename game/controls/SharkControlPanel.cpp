/*
 * Makes the shark's panel reachable through Instance and adds its buttons and slider to the
 * reflected fields. OnCreate registers the panel, and Instance looks it up.
 */
#include "game/controls/SharkControlPanel.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/ui/Slider.h"

static const bool sharkControlPanelType = ComponentTypes::Register<SharkControlPanel>("SharkControlPanel");

SharkControlPanel& SharkControlPanel::Instance()
{
    // The result is dereferenced at once, so call this only while a panel is registered.
    return *FindInstance<SharkControlPanel>({InstanceKind::Registered});
}

void SharkControlPanel::Reflect(FieldVisitor& visitor)
{
    HelicopterControlPanel::Reflect(visitor);
    visitor.Field("sprintSwim", sprintSwim);
    visitor.Field("swim", swim);
    visitor.Field("SharkSpeedSlider", SharkSpeedSlider);
}

void SharkControlPanel::OnCreate()
{
    RegisterInstance(*this);
}
