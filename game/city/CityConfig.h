#pragma once

#include "engine/core/FieldVisitor.h"

#include <string>

// What shapes the city; assets/config/City.json sets it, these defaults make the shipped city.
struct CityConfig
{
    void Reflect(FieldVisitor& visitor);
    // The file's values over the defaults; a missing or malformed file logs an error and keeps the
    // defaults, and so does each value that could not make a city. The path is below the assets folder.
    static CityConfig Load(const std::string& relativePath);

    int seed = 1;
    float size = 1000.0f;      // side of the square city, metres
    float blockPitch = 100.0f; // distance between parallel avenues, one sector wide
    float ringInset = 10.0f;   // the ring road's axis lies this far inside the city's edge
    int lanesPerDirection = 2;
    float laneWidth = 3.5f;
    float sidewalkWidth = 3.0f;
    float harbourWidth = 90.0f; // the strip on the east side that is water and piers
    int oneWayStreets = 4;      // inner streets that carry all their lanes one way
    float alleyWidth = 5.0f;
    float minBuildingHeight = 6.0f;
    float maxBuildingHeight = 120.0f;
    float rescueHeight = 40.0f; // buildings from this height get a volume that frees a stuck hero
    float lampSpacing = 25.0f;

private:
    CityConfig WithSaneValues(const std::string& source) const;
};
