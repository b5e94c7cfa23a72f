/*
 * Registers the walking machine's component type under its name during static initialisation.
 */
#include "game/vehicles/DrivableMech.h"

#include "engine/core/GameObject.h"

static const bool drivableMechType = ComponentTypes::Register<DrivableMech>("DrivableMech");
