#pragma once

#include "engine/core/Component.h"

// Names the full map's legend panel; the legend is plain content.
class MapLegendManager : public Component
{
};
