#pragma once

// Sidewalk maps for the traffic's tests and benches: rows of points, each linked to its neighbours both
// ways, two walking lines each, written as the road map document the traffic manager reads.

#include "engine/core/Files.h"
#include "engine/math/Vector3.h"
#include "game/population/RoadMapDocument.h"

#include <filesystem>
#include <memory>
#include <vector>

using SidewalkRow = std::vector<Vector3>;

inline void WriteSidewalkMap(const std::filesystem::path& file, const std::vector<SidewalkRow>& rows)
{
    RoadPointArray map;
    for (const SidewalkRow& row : rows)
    {
        const std::size_t first = map.size();
        for (const Vector3& place : row)
        {
            map.push_back(std::make_unique<RoadPoint>());
            map.back()->Point = place;
            map.back()->LineCount = 2;
        }
        for (std::size_t i = first; i + 1 < map.size(); ++i)
        {
            map[i]->RoadLinks.push_back({map[i + 1].get(), 0.0f});
            map[i + 1]->RoadLinks.push_back({map[i].get(), 0.0f});
        }
    }
    std::vector<RoadPoint*> points;
    for (const auto& point : map)
        points.push_back(point.get());
    Files::WriteText(file, RoadMapDocument::WriteRoadMap(points));
}
