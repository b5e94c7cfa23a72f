/*
 * Each update compares the GPS on the same object with the hero's inVehicle flag and switches it
 * when they differ.
 */
#include "game/ui/GPSEnableHelper.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/Instance.h"
#include "game/character/Player.h"
#include "game/character/PlayerInteractionsManager.h"
#include "game/ui/GPSManager.h"

static const bool gpsEnableHelperType = ComponentTypes::Register<GPSEnableHelper>("GPSEnableHelper");

void GPSEnableHelper::OnStart()
{
    manager = GetComponent<GPSManager>();
}

void GPSEnableHelper::OnUpdate()
{
    GPSManager* gps = manager.Get();
    const auto* interactions =
        FindInstance<PlayerInteractionsManager>({InstanceKind::FoundInScene, MissingInstance::Null});
    // Without an interactions manager the GPS keeps its state. Comparing first limits EnableGPS to
    // real changes.
    if (gps && interactions && gps->IsEnabled() != interactions->inVehicle)
        gps->EnableGPS(interactions->inVehicle);
}
