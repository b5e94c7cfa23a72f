/*
 * Registers the aircraft's component type under its name during static initialisation.
 */
#include "game/vehicles/DrivableAircraft.h"

#include "engine/core/GameObject.h"

static const bool drivableAircraftType = ComponentTypes::Register<DrivableAircraft>("DrivableAircraft");
