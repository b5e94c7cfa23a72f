#include "game/vehicles/DrivableCar.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"

static const bool drivableCarType = ComponentTypes::Register<DrivableCar>("DrivableCar");

void DrivableCar::Reflect(FieldVisitor& visitor)
{
    DrivableVehicle::Reflect(visitor);
    visitor.Field("HasEnterAnim", HasEnterAnim);
    visitor.Field("HasExitAnim", HasExitAnim);
}

bool DrivableCar::IsAbleToEnter()
{
    return !whileDoorOpenLock && DrivableVehicle::IsAbleToEnter() && !DeepInWater;
}
