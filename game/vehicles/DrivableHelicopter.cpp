#include "game/vehicles/DrivableHelicopter.h"

#include "engine/core/GameObject.h"

static const bool drivableHelicopterType = ComponentTypes::Register<DrivableHelicopter>("DrivableHelicopter");
