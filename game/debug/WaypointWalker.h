#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

#include <vector>

// Walks its figure round a loop of waypoints on the navigation mesh, resting at each, at the pace
// given for each leg, turning to face where it goes and telling the object's animator how fast it
// moves (the float "Speed", m/s): the stand-in walkers of the navigation demo. The object's
// NavMeshAgent carries it (with updatePosition).
//
// Documents set "waypoints" (world points), "paces" (m/s per leg, repeating), "rest" (seconds
// standing at each waypoint) and "turnSpeed" (degrees per second).
class WaypointWalker : public Component
{
public:
    void Reflect(FieldVisitor& visitor) override;

    void SetWaypoints(std::vector<Vector3> points) { waypoints = std::move(points); }
    void SetPaces(std::vector<float> metresPerSecond) { paces = std::move(metresPerSecond); }
    void SetRest(float seconds) { rest = seconds; }
    int GetLeg() const { return leg; } // the waypoint walked to, or rested at
    bool IsResting() const { return restLeft > 0.0f; }

protected:
    void OnUpdate() override;

private:
    void Face(const Vector3& velocity, float deltaTime);

    std::vector<Vector3> waypoints;
    std::vector<float> paces{1.4f};
    float rest = 1.5f;
    float turnSpeed = 360.0f;

    int leg = 0;
    bool walking = false; // a path to the leg's waypoint is being followed
    float restLeft = 0.0f;
};
