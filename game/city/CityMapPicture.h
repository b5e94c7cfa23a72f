#pragma once

#include "game/city/CityLayout.h"

#include <cstdint>
#include <vector>

// A top-down picture of the city for the maps: water, roads, sidewalks, park and buildings, drawn
// straight from the layout. North (+z) is up, east (+x) is right; the picture covers the whole city.
struct CityMapPicture
{
    int size = 0;              // width and height, pixels
    std::vector<uint8_t> rgba; // row 0 is the northern edge

    static CityMapPicture Draw(const CityLayout& city, int size);
    // The colour at a world position, for tests and for reading the map back.
    const uint8_t* PixelAt(const CityLayout& city, float x, float z) const;
};
