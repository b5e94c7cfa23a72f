#include "game/vehicles/DummyDriver.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "game/core/PoolManager.h"
#include "game/population/DriverStatus.h"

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

void DummyDriver::DropRagdoll(HitEntity*, const Vector3&, bool, bool, float)
{
    if (!HaveDriver() || !driverOnVehicle)
        return;
    // The ragdolling NPC comes later; the seat is emptied the same way already.
    if (PoolManager* pools =
            FindInstance<PoolManager>({InstanceKind::Registered, MissingInstance::LogAndNull}))
        pools->ReturnToPool(this);
}
