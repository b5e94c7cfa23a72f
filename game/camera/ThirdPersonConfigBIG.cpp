/*
 * Builds tables as ThirdPersonConfig does, but passes 50.0f to OnFoot and adds a "TransformerBig"
 * mode.
 */
#include "game/camera/ThirdPersonConfigBIG.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "game/camera/ConfigTableBuilder.h"

static const bool thirdPersonConfigBIGType =
    ComponentTypes::Register<ThirdPersonConfigBIG>("ThirdPersonConfigBIG");

void ThirdPersonConfigBIG::BuildTables()
{
    for (const char* mode :
         {"Default", "Crouch", "Aim", "Sprint", "Ragdoll", "MeleeAim", "WallClimb", "BigFoot", "MechSpider",
          "SuperFly", "SuperFlySprint", "SuperFlyNearWalls", "TransformerBig", "Transformer"})
    {
        ModeTable& table = AddTable(mode);
        // The mode name goes to OnFoot as well as AddTable, so the follow keys can differ from
        // mode to mode.
        ConfigTableBuilder::FollowKeys(table, ConfigTableBuilder::OnFoot(mode, 50.0f));
        ConfigTableBuilder::Bool(table, "Orthographic", false);
    }
}
