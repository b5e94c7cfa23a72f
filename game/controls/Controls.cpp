/*
 * Forwards input reads to CrossPlatformInput and panel choices to ControlsPanelManager, so callers
 * need neither. Choosing by vehicle first maps the vehicle to a panel kind and then takes the same
 * path as choosing by kind.
 */
#include "game/controls/Controls.h"

#include "engine/input/CrossPlatformInput.h"
#include "game/controls/ControlsPanelManager.h"

float Controls::GetAxis(const std::string& name)
{
    return CrossPlatformInput::GetAxis(name);
}

bool Controls::GetButton(const std::string& name)
{
    return CrossPlatformInput::GetButton(name);
}

bool Controls::GetButtonDown(const std::string& name)
{
    return CrossPlatformInput::GetButtonDown(name);
}

bool Controls::GetButtonUp(const std::string& name)
{
    return CrossPlatformInput::GetButtonUp(name);
}

void Controls::SetControlsByType(ControlsType type)
{
    ControlsPanelManager::Instance().SwitchPanel(type);
}

// Opens the panel of that kind first if needed, then the sub-panel; index 1 of Character is the
// flying controls.
void Controls::SetControlsSubPanel(ControlsType type, int index)
{
    ControlsPanelManager::Instance().SwitchSubPanel(type, index);
}

void Controls::SetControlsByVehicle(VehicleType type)
{
    switch (type)
    {
    case VehicleType::Car:
        return SetControlsByType(ControlsType::Car);
    case VehicleType::Motorbike:
        return SetControlsByType(ControlsType::Moto);
    case VehicleType::Bicycle:
        return SetControlsByType(ControlsType::Bike);
    case VehicleType::Tank:
        return SetControlsByType(ControlsType::Tank);
    case VehicleType::Copter:
        return SetControlsByType(ControlsType::Copter);
    case VehicleType::Mech:
        return SetControlsByType(ControlsType::Mech);
    case VehicleType::Aircraft:
        return SetControlsByType(ControlsType::Aircraft);
    case VehicleType::Shark:
        return SetControlsByType(ControlsType::Shark);
    case VehicleType::Ball:
        return SetControlsByType(ControlsType::Ball);
    // These kinds must return here: passing on a kind that has no panel would make SwitchPanel
    // throw. Without a default label, compilers can warn when a new vehicle type is not handled.
    case VehicleType::Any:
    case VehicleType::Boat:
    case VehicleType::Plane:
    case VehicleType::None:
        return;
    }
}
