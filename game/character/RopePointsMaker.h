#pragma once

#include "engine/math/Vector3.h"
#include "game/character/CPoint.h"

#include <vector>

namespace RopeNamespace
{
// Builds the rope's spiral: it narrows from the hand toward maxL along the axis, then runs straight on
// to the target. The results live in buffers of the maker that later curves reuse.
class RopePointsMaker
{
public:
    RopePointsMaker(float phiSpeed, float maxR, float maxL, float dz)
        : phiSpeed(phiSpeed), maxR(maxR), maxL(maxL), dz(dz)
    {
    }

    const std::vector<Vector3>& CreateCurve(float distance);
    // Every point of the last curve drawn toward the axis by progress (1: a straight line).
    const std::vector<Vector3>& straighteningPoints(float progress);

    const std::vector<CPoint>& Curve() const { return list; }
    const std::vector<Vector3>& Points() const { return points; }

private:
    float phiSpeed;
    float maxR;
    float maxL;
    float dz;
    float curR = 0.0f;
    float curPhi = 0.0f;
    float curZ = 0.0f;
    std::vector<CPoint> list;
    std::vector<Vector3> points;
    std::vector<Vector3> straightened;
};
} // namespace RopeNamespace
