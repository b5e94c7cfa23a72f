#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

#include <optional>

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

    // Where the quest line leads; none once the quest point is deleted.
    void SetQwestPointPosition(const Vector3& position) { qwestPoint = position; }
    void DeleteQwestPoint() { qwestPoint.reset(); }
    const std::optional<Vector3>& GetQwestPoint() const { return qwestPoint; }

private:
    std::vector<RoadPoint*> roadPoints;
    std::optional<Vector3> qwestPoint;
};
