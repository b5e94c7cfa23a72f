/*
 * Waits on a host object and then activates a driver status's object, if it is still out in the
 * same use as when the delay began. The activation serial noted at scheduling tells one use from
 * the next. Each call starts its own wait on the host's one activator.
 */
#include "game/character/DelayedDriverStatusActivator.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "game/core/PoolManager.h"
#include "game/population/DriverStatus.h"

static const bool delayedDriverStatusActivatorType =
    ComponentTypes::Register<DelayedDriverStatusActivator>("DelayedDriverStatusActivator");

void DelayedDriverStatusActivator::Schedule(GameObject& host, DriverStatus& status, float delay)
{
    DelayedDriverStatusActivator* activator = host.GetComponent<DelayedDriverStatusActivator>();
    if (!activator)
        activator = &host.AddComponent<DelayedDriverStatusActivator>();
    // The serial is read before the wait; read afterwards, a later use would pass for this one.
    activator->StartRoutine(activator->ShowLater(&status, status.GetGameObject().GetActivationSerial(), delay));
}

Routine DelayedDriverStatusActivator::ShowLater(Ref<DriverStatus> status, std::uint32_t take, float delay)
{
    co_await Wait::Seconds(delay);
    // The status may have been destroyed during the wait.
    DriverStatus* seat = status.Get();
    if (!seat)
        co_return;
    GameObject& object = seat->GetGameObject();
    const PoolManager* pools = FindInstance<PoolManager>({InstanceKind::Registered, MissingInstance::Null});
    // Without a pool manager nothing can have been returned, so the object counts as out.
    const bool stillOut = !pools || pools->PrefabOf(&object);
    // Taken again, the object was activated since: its serial moved on.
    if (stillOut && object.GetActivationSerial() == take)
        object.SetActive(true);
}
