#include "game/vehicles/VehicleList.h"

const SerialType& SerialTraits<VehicleList>::Type()
{
    static const SerialType& type = SerialTypeRegistry::Instance().RegisterEnum(
        "Game.Vehicle.VehicleList", SerialTypeRegistry::GameLibrary,
        {{"None", 0}, {"Taxi", 23}, {"Ball", 38}});
    return type;
}
