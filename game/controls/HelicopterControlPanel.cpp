/*
 * Switches the vehicle panel's sticks on and off and brings the get-out button back once the
 * get-in time has passed.
 */
#include "game/controls/HelicopterControlPanel.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/ui/UIImage.h"

static const bool helicopterControlPanelType =
    ComponentTypes::Register<HelicopterControlPanel>("HelicopterControlPanel");

HelicopterControlPanel& HelicopterControlPanel::Instance()
{
    // Needs a panel whose OnCreate has already registered it.
    return *FindInstance<HelicopterControlPanel>({InstanceKind::Registered});
}

void HelicopterControlPanel::Reflect(FieldVisitor& visitor)
{
    VehicleControlPanel::Reflect(visitor);
    sticks.Reflect(visitor);
    visitor.Field("ReloadIndicator", ReloadIndicator);
}

void HelicopterControlPanel::OnCreate()
{
    RegisterInstance(*this);
}

void HelicopterControlPanel::OnOpen()
{
    SetComponentActiveStatus(true);
    // Has to follow the call above, which hides the button whatever the status.
    RevealGetOutButtonAfter(GetInAnimationLength);
}

void HelicopterControlPanel::SetComponentActiveStatus(bool status)
{
    sticks.SetStatus(status);
    HideGetOutButton();
}
