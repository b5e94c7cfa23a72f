#include "game/vehicles/VehicleType.h"

const SerialType& SerialTraits<VehicleType>::Type()
{
    static const SerialType& type = SerialTypeRegistry::Instance().RegisterEnum(
        "Game.Vehicle.VehicleType", SerialTypeRegistry::GameLibrary,
        {{"None", -1},
         {"Car", 0},
         {"Any", 1},
         {"Motorbike", 2},
         {"Bicycle", 3},
         {"Tank", 4},
         {"Copter", 5},
         {"Boat", 6},
         {"Plane", 7},
         {"Mech", 8},
         {"Aircraft", 9},
         {"Shark", 10},
         {"Ball", 11}});
    return type;
}

namespace
{
// Entered before the game starts, so a general read can name it from the first frame on.
const bool storedKind = (SerialTraits<VehicleType>::Type(), true);
} // namespace
