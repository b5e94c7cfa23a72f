#pragma once

#include "game/controls/ControlsType.h"
#include "game/vehicles/VehicleType.h"

#include <string>

// The game's one way to the on-screen controls: reads of the virtual axes and buttons they (and the
// desktop map) feed, and the choice of which control panel is shown.
class Controls
{
public:
    static float GetAxis(const std::string& name);
    static bool GetButton(const std::string& name);     // held
    static bool GetButtonDown(const std::string& name); // pressed this frame
    static bool GetButtonUp(const std::string& name);   // released this frame

    static void SetControlsByType(ControlsType type);
    static void SetControlsSubPanel(ControlsType type, int index);
    // The panel of the vehicle's kind; a kind without one (Any, Boat, Plane, None) changes nothing.
    static void SetControlsByVehicle(VehicleType type);
};
