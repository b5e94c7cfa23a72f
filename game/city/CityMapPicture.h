#pragma once

#include "engine/render/Image.h"
#include "game/city/CityLayout.h"

// A top-down picture of the city for the maps: water, roads, sidewalks, park and buildings, drawn
// straight from the layout. North (+z) is up, east (+x) is right; the picture covers the whole city.
class CityMapPicture
{
public:
    static Image Draw(const CityLayout& city, int size);
    // The pixel of a picture `size` wide that shows a world position, clamped to the picture.
    static void WorldToPixel(const CityLayout& city, int size, float x, float z, int& column, int& row);
};
