/*
 * Adds a speed slider to the helicopter panel's reflected fields and makes the panel reachable
 * through Instance, which relies on OnCreate having registered it.
 */
#include "game/controls/AircraftControlPanel.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/ui/Slider.h"

static const bool aircraftControlPanelType =
    ComponentTypes::Register<AircraftControlPanel>("AircraftControlPanel");

AircraftControlPanel& AircraftControlPanel::Instance()
{
    // The result is dereferenced unchecked, so call this only while a panel is registered.
    return *FindInstance<AircraftControlPanel>({InstanceKind::Registered});
}

void AircraftControlPanel::Reflect(FieldVisitor& visitor)
{
    HelicopterControlPanel::Reflect(visitor);
    visitor.Field("AircraftSpeedSlider", AircraftSpeedSlider);
}

void AircraftControlPanel::OnCreate()
{
    RegisterInstance(*this);
}
