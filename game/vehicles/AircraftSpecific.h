#pragma once

#include "game/vehicles/VehicleSpecific.h"

// An aircraft's detailed model; it needs nothing beyond the common one yet its kind is told apart by it.
class AircraftSpecific : public VehicleSpecific
{
};
