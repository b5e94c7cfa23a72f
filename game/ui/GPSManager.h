#pragma once

#include "engine/core/Component.h"

#include <vector>

struct RoadPoint;

// The GPS of the game scene. The traffic manager hands it the vehicle road map once the map is read;
// the routes are searched over those points.
class GPSManager : public Component
{
public:
    // The scene's GPS; none, with the error "GPSManager is not initialized", when the scene has none.
    static GPSManager* Instance();

    // The vehicle map's points, owned by the traffic manager for the scene's life.
    void Init(const std::vector<RoadPoint*>& points);
    const std::vector<RoadPoint*>& GetRoadPoints() const { return roadPoints; }

private:
    std::vector<RoadPoint*> roadPoints;
};
