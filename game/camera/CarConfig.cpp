/*
 * Registers CarConfig by name during static initialisation and fills each of its modes with the
 * same follow and vehicle keys plus an Orthographic switch that starts off.
 */
#include "game/camera/CarConfig.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "game/camera/ConfigTableBuilder.h"

static const bool carConfigType = ComponentTypes::Register<CarConfig>("CarConfig");

void CarConfig::BuildTables()
{
    for (const char* mode : {"Default", "Bike", "Tank", "Helicopter", "Truck"})
    {
        ModeTable& table = AddTable(mode);
        ConfigTableBuilder::FollowKeys(table, {});
        ConfigTableBuilder::VehicleKeys(table);
        ConfigTableBuilder::Bool(table, "Orthographic", false);
    }
}
