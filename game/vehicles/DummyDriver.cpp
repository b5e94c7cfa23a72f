#include "game/vehicles/DummyDriver.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"

static const bool dummyDriverType = ComponentTypes::Register<DummyDriver>("DummyDriver");

void DummyDriver::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("DriverNPC", DriverNPC);
    visitor.Field("DriverDead", DriverDead);
}

void DummyDriver::DriverDie()
{
    DriverDead = true;
}
