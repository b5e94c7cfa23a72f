/*
 * Builds the single "Default" table of the dead camera, from which DeadCameraMode reads its field
 * of view, turning speed and pitch.
 */
#include "game/camera/DeadConfig.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "game/camera/ConfigTableBuilder.h"

static const bool deadConfigType = ComponentTypes::Register<DeadConfig>("DeadConfig");

void DeadConfig::BuildTables()
{
    ModeTable& table = AddTable("Default");
    ConfigTableBuilder::Range(table, "FOV", 60.0f, 20.0f, 100.0f);
    ConfigTableBuilder::Range(table, "Distance", 2.0f, 0.0f, 10.0f);
    // In radians per second and signed: a negative speed turns the orbit the other way, and zero
    // stops it.
    ConfigTableBuilder::Range(table, "RotationSpeed", 0.5f, -10.0f, 10.0f);
    ConfigTableBuilder::Range(table, "Angle", 50.0f, 0.0f, 80.0f);
    ConfigTableBuilder::Vector3(table, "TargetOffset", Vector3::Zero);
    ConfigTableBuilder::Bool(table, "Collision", true);
    ConfigTableBuilder::Bool(table, "Orthographic", false);
}
