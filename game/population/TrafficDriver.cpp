#include "game/population/TrafficDriver.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"

static const bool trafficDriverType = ComponentTypes::Register<TrafficDriver>("TrafficDriver");
