#pragma once

#include "engine/render/RenderView.h"

// Where the sun's shadow map looks: a square the size of the shadow distance in front of the camera, seen
// straight down the sun's direction, deep enough to catch tall casters behind it.
class SunShadow
{
public:
    static RenderView MakeView(const RenderView& camera, const FrameLighting& lighting, int mapSize);
};
