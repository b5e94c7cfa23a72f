/*
 * Registers the tank's component type under its name during static initialisation.
 */
#include "game/vehicles/DrivableTank.h"

#include "engine/core/GameObject.h"

static const bool drivableTankType = ComponentTypes::Register<DrivableTank>("DrivableTank");
