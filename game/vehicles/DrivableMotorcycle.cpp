/*
 * Registers the motorbike's type and replaces the base entry rule; without a water sensor, entry
 * is never refused.
 */
#include "game/vehicles/DrivableMotorcycle.h"

#include "engine/core/GameObject.h"

#include "game/character/WaterSensor.h"

static const bool drivableMotorcycleType = ComponentTypes::Register<DrivableMotorcycle>("DrivableMotorcycle");

bool DrivableMotorcycle::IsAbleToEnter()
{
    WaterSensor* sensor = GetWaterSensor();
    return !(DeepInWater && sensor && sensor->InWater());
}
