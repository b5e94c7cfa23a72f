/*
 * Fills two setting tables, "Default" and "Shark", with the same keys but different numbers. Each
 * pass of the loop adds one table and hands it to the shared builder functions, which write the
 * follow and vehicle keys, before the remaining keys are set one by one.
 */
#include "game/camera/SharkConfig.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "game/camera/ConfigTableBuilder.h"

static const bool sharkConfigType = ComponentTypes::Register<SharkConfig>("SharkConfig");

void SharkConfig::BuildTables()
{
    for (const std::string mode : {"Default", "Shark"})
    {
        const bool shark = mode == "Shark";
        ModeTable& table = AddTable(mode);
        // A fresh Follow for each table, so the shark's numbers cannot leak into another one.
        // Fields not set here keep Follow's own defaults, which the Default table relies on for
        // all but two of them.
        ConfigTableBuilder::Follow follow;
        follow.defaultYRotation = false;
        if (shark)
        {
            follow.distance = {5.0f, 2.0f, 15.0f};
            follow.rotationYMax = {20.0f, 0.0f, 50.0f};
            follow.rotationYMin = {0.0f, 0.0f, 0.0f};
            follow.targetOffset = Vector3(0.0f, 0.0f, -1.0f);
            follow.spring = {0.0f, 0.0f, 3.0f};
        }
        else
            follow.targetOffset = Vector3(0.0f, 5.0f, -15.0f);
        ConfigTableBuilder::FollowKeys(table, follow);
        ConfigTableBuilder::VehicleKeys(table, shark ? 100.0f : 20.0f);
        ConfigTableBuilder::Bool(table, "Orthographic", false);
        // The default's -10 lies below its slider's minimum: a slider must not clamp it.
        if (shark)
            ConfigTableBuilder::Range(table, "OffsetCameraFollow", 4.0f, 0.0f, 10.0f);
        else
            ConfigTableBuilder::Range(table, "OffsetCameraFollow", -10.0f, 4.0f, 10.0f);
        ConfigTableBuilder::Range(table, "SphereCastRadius", 0.5f, 0.0f, 5.0f);
    }
}
