#include "game/vehicles/DrivableBike.h"

#include "engine/core/GameObject.h"

static const bool drivableBikeType = ComponentTypes::Register<DrivableBike>("DrivableBike");
