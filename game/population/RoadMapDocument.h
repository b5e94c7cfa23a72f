#pragma once

#include "game/population/RoadPoint.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The road map's text: the tagged JSON of an array of shared road points, written compactly as
// {"$content":[...],"$type":"Game.Traffic.RoadPoint[]"}. Each point stands whole where the walk
// first meets it and as {"$ref":"n"} everywhere else, so a point linked from many places reads
// back as one object. Nothing here recurses per link: a chain hundreds of points deep is plain.
class RoadMapDocument
{
public:
    // The points in the given order, with every field of each point.
    static std::string WriteRoadMap(const std::vector<RoadPoint*>& points);
    // The map a text holds, its points in document order; none, with the reason in error, for text
    // that is not JSON, is not an array of road points, or links to something that is not one of
    // its listed points. A map that is refused is never half-built.
    static std::optional<RoadPointArray> ReadRoadMap(std::string_view text, std::string& error);
};
