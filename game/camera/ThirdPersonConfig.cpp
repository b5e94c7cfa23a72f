/*
 * Builds one table per listed camera mode, using 10.0f for the follow keys, and registers the type
 * by name during static initialization.
 */
#include "game/camera/ThirdPersonConfig.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "game/camera/ConfigTableBuilder.h"

static const bool thirdPersonConfigType = ComponentTypes::Register<ThirdPersonConfig>("ThirdPersonConfig");

void ThirdPersonConfig::BuildTables()
{
    for (const char* mode :
         {"Default", "Crouch", "Aim", "Sprint", "Ragdoll", "MeleeAim", "WallClimb", "BigFoot", "MechSpider",
          "Transformer", "SuperFly", "SuperFlySprint", "SuperFlyNearWalls"})
    {
        // Taken by reference so both calls below fill the same table.
        ModeTable& table = AddTable(mode);
        ConfigTableBuilder::FollowKeys(table, ConfigTableBuilder::OnFoot(mode, 10.0f));
        ConfigTableBuilder::Bool(table, "Orthographic", false);
    }
}
