/*
 * Builds one table per mode name from the shared follow and vehicle keys, varied by name; "Glide"
 * has no branch of its own and gets the same values as "Default".
 */
#include "game/camera/FlyConfig.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "game/camera/ConfigTableBuilder.h"

static const bool flyConfigType = ComponentTypes::Register<FlyConfig>("FlyConfig");

void FlyConfig::BuildTables()
{
    for (const std::string mode : {"Default", "Glide", "Aircraft", "Shark"})
    {
        ModeTable& table = AddTable(mode);
        // Fresh for each mode, so Shark's distance stays its own; changes must come before
        // FollowKeys reads it.
        ConfigTableBuilder::Follow follow;
        follow.defaultYRotation = false;
        if (mode == "Shark")
            follow.distance.value = 5.0f;
        ConfigTableBuilder::FollowKeys(table, follow);
        ConfigTableBuilder::VehicleKeys(table, mode == "Shark" ? 100.0f : 20.0f);
        ConfigTableBuilder::Bool(table, "Orthographic", false);
        if (mode == "Aircraft" || mode == "Shark")
            ConfigTableBuilder::Bool(table, "FixingCameraInBack", false);
    }
}
