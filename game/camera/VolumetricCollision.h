#pragma once

#include "engine/math/Ray.h"
#include "game/camera/ViewCollision.h"

#include <array>

// A cone of rays from a ring around the view point to a wider ring around the camera: a thin post
// in the middle of the view does not pull the camera in, a wall across it does. Casts into fixed
// buffers, so it allocates nothing per frame.
class VolumetricCollision : public ViewCollision
{
public:
    static constexpr int maxRays = 10;
    static constexpr int maxHitsPerRay = 10;
    static constexpr float offset = -0.5f; // the camera stands this much further from a wall than a ray's hit

    using ViewCollision::ViewCollision;
    float Process(const Vector3& viewPoint, const Vector3& viewDirection, float distance) override;

    // The rays of the last call: only the first GetRayCount() were set and cast.
    const std::array<Ray, maxRays>& GetRays() const { return rays; }
    int GetRayCount() const { return rayCount; }

private:
    std::array<Ray, maxRays> rays{};
    int rayCount = 0;
    std::array<RaycastHit, maxHitsPerRay> rayHits{};
    std::array<RaycastHit, maxRays * maxHitsPerRay> hits{};
};
