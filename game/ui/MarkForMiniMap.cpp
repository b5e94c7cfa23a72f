#include "game/ui/MarkForMiniMap.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"

static const bool markForMiniMapType = ComponentTypes::Register<MarkForMiniMap>("MarkForMiniMap");
