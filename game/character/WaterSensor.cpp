#include "game/character/WaterSensor.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"

static const bool waterSensorType = ComponentTypes::Register<WaterSensor>("WaterSensor");

void WaterSensor::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("InWater", InWater);
}
