/*
 * Registers the ball's component type under its name during static initialisation.
 */
#include "game/vehicles/DrivableBallForTransformer.h"

#include "engine/core/GameObject.h"

static const bool drivableBallForTransformerType =
    ComponentTypes::Register<DrivableBallForTransformer>("DrivableBallForTransformer");
