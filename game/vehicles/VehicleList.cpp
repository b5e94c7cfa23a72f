#include "game/vehicles/VehicleList.h"

const SerialType& SerialTraits<VehicleList>::Type()
{
    static const SerialType& type = SerialTypeRegistry::Instance().RegisterEnum(
        "Game.Vehicle.VehicleList", SerialTypeRegistry::GameLibrary,
        {{"None", 0}, {"Hatchback", 1}, {"PoliceCar", 12}, {"Taxi", 23}, {"Ball", 38}});
    return type;
}

namespace
{
// Entered before the game starts, so a general read can name it from the first frame on.
const bool storedKind = (SerialTraits<VehicleList>::Type(), true);
} // namespace
