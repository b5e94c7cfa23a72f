#pragma once

#include "game/vehicles/DrivableCar.h"

// The rolling ball the player's robot turns into. It enters, animates and guides like a car, so it is
// one: a car's door flags and entry rule, a ball controller of its own.
class DrivableBallForTransformer : public DrivableCar
{
};
