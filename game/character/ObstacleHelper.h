#pragma once

#include "engine/math/Vector3.h"

#include <cstdint>

enum class ObstacleType
{
    None = 0,
    ObstacleLow = 1,
    ObstacleMedium = 2,
    ObstacleHigh = 3,
};

// What stands in front of a character, for vaulting over it. All zero when nothing was found.
struct Obstacle
{
    ObstacleType Type = ObstacleType::None;
    Vector3 WallPoint;     // the obstacle's top point
    Vector3 WallNormal;    // the face's normal
    float Height = 0.0f;   // from the top probe's origin down to the top
    float Distance = 0.0f; // along the face ray to the face
};

// Finds an obstacle ahead and sorts it by height: low, medium or high, or none when it is too tall
// or there is no room to stand on top.
class ObstacleHelper
{
public:
    static constexpr float HeightObstacleLow = 1.0f;  // m
    static constexpr float HeightObstacleMid = 1.5f;  // m
    static constexpr float HeightObstacleHigh = 3.0f; // m
    static constexpr float HeightCharacter = 2.0f;    // m of free room needed on top

    static Obstacle FindObstacle(const Vector3& position, const Vector3& direction, float maxDistance,
                                 float maxHeight, std::uint32_t layerMask);
    static ObstacleType GetType(const Vector3& ground, const Vector3& top);
};
