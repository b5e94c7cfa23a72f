/*
 * Registers the configuration by name and builds its single table, "Default", with the projection
 * set to non-orthographic.
 */
#include "game/camera/EmptyConfig.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "game/camera/ConfigTableBuilder.h"

static const bool emptyConfigType = ComponentTypes::Register<EmptyConfig>("EmptyConfig");

void EmptyConfig::BuildTables()
{
    ConfigTableBuilder::Bool(AddTable("Default"), "Orthographic", false);
}
