#include "game/character/ObstacleHelper.h"

#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Debug.h"

#include <optional>
#include <vector>

namespace
{
constexpr float FaceRayLift = 0.5f;    // m above the feet the face ray starts
constexpr float SteepFace = 0.2f;      // up · normal below this is a face, not a ramp
constexpr float TopProbeInset = 0.25f; // m past the face the top probe comes down
constexpr float DebugSeconds = 1.0f;
constexpr float SurfaceClearance = 0.01f; // m: a ray starting on the top must not meet the top itself

// The nearest solid hit the filter accepts.
template <typename Accept>
std::optional<RaycastHit> Nearest(const std::vector<RaycastHit>& hits, Accept accept)
{
    std::optional<RaycastHit> nearest;
    for (const RaycastHit& hit : hits)
        if (!hit.IsTrigger() && accept(hit) && (!nearest || hit.distance < nearest->distance))
            nearest = hit;
    return nearest;
}
} // namespace

Obstacle ObstacleHelper::FindObstacle(const Vector3& position, const Vector3& direction, float maxDistance,
                                      float maxHeight, std::uint32_t layerMask)
{
    const Vector3 faceOrigin = position + Vector3::Up * FaceRayLift;
    Debug::DrawRay(faceOrigin, direction * maxDistance, Color::Yellow, DebugSeconds);
    const std::optional<RaycastHit> face =
        Nearest(Physics::RaycastAll(faceOrigin, direction, maxDistance, layerMask),
                [](const RaycastHit& hit) { return Vector3::Dot(Vector3::Up, hit.normal) < SteepFace; });
    if (!face)
        return {};

    const Vector3 probeOrigin = face->point + direction * TopProbeInset + Vector3::Up * maxHeight;
    Debug::DrawRay(probeOrigin, Vector3::Down * maxHeight, Color::Green, DebugSeconds);
    const std::optional<RaycastHit> top =
        Nearest(Physics::RaycastAll(probeOrigin, Vector3::Down, maxHeight, Physics::AllLayers),
                [](const RaycastHit&) { return true; });
    if (!top)
        return {};

    return {GetType(position, top->point), top->point, face->normal, top->distance, face->distance};
}

ObstacleType ObstacleHelper::GetType(const Vector3& ground, const Vector3& top)
{
    Debug::DrawRay(top, Vector3::Up * HeightCharacter, Color::Red, DebugSeconds);
    if (Physics::Raycast(top + Vector3::Up * SurfaceClearance, Vector3::Up, HeightCharacter))
        return ObstacleType::None; // no room to stand on top
    const float height = top.y - ground.y;
    if (height < HeightObstacleLow)
        return ObstacleType::ObstacleLow;
    if (height < HeightObstacleMid)
        return ObstacleType::ObstacleMedium;
    if (height < HeightObstacleHigh)
        return ObstacleType::ObstacleHigh;
    return ObstacleType::None;
}
