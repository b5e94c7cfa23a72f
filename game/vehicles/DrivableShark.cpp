/*
 * Registers the shark's component type under its name during static initialisation.
 */
#include "game/vehicles/DrivableShark.h"

#include "engine/core/GameObject.h"

static const bool drivableSharkType = ComponentTypes::Register<DrivableShark>("DrivableShark");
