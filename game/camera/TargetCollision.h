#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

#include <array>

class Config;

// Whether something solid stands between the hero's head and the over-the-shoulder look point, and
// how far along: the factor that pulls the look point back toward the head. Casts into a fixed
// buffer, so it allocates nothing per frame.
class TargetCollision
{
public:
    static constexpr const char* Ignorecollisiontag = "IgnoreCollisionTag";
    static constexpr const char* Transparentcollisiontag = "TransparentCollisionTag";
    static constexpr const char* Targetsphereradius = "TargetSphereRadius";

    explicit TargetCollision(Config& config) : config(config) {}

    // 1 with a free line from head to target point, toward 0 as a wall comes nearer the head.
    float CalculateTarget(const Vector3& head, const Vector3& target);

private:
    Config& config;
    std::array<RaycastHit, 10> currentHits{};
};
