/*
 * Registers the aircraft model component by name during static initialisation.
 */
#include "game/vehicles/AircraftSpecific.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"

static const bool aircraftSpecificType = ComponentTypes::Register<AircraftSpecific>("AircraftSpecific");
