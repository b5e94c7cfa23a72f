/*
 * Registers the component under its name and adds no behaviour.
 */
#include "game/ui/MapLegendManager.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"

static const bool mapLegendManagerType = ComponentTypes::Register<MapLegendManager>("MapLegendManager");
