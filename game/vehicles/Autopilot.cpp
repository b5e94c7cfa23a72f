/*
 * Registers the autopilot component by name during static initialisation.
 */
#include "game/vehicles/Autopilot.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"

static const bool autopilotType = ComponentTypes::Register<Autopilot>("Autopilot");
