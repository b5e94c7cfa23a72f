/*
 * Builds the rope's points along +z as a narrowing spiral and flattens them on request.
 * CreateCurve has to come first, as straighteningPoints works from its list; both return buffers
 * that their next call overwrites.
 */
#include "game/character/RopePointsMaker.h"

#include "engine/math/Mathf.h"

#include <cmath>

namespace RopeNamespace
{
const std::vector<Vector3>& RopePointsMaker::CreateCurve(float distance)
{
    const float a = std::tan(maxR / maxL);
    const float length = Mathf::Min(distance, maxL);
    const int count = static_cast<int>(length / dz);
    curR = curPhi = curZ = 0.0f;
    list.clear();
    list.emplace_back(0.0f, 0.0f, 0.0f);
    for (int i = 0; i < count; ++i)
    {
        curZ = curZ + dz;
        curR = a * (length - curZ);
        curPhi = curPhi + phiSpeed;
        list.emplace_back(curR, curPhi, curZ);
    }
    // The end lies at the full distance, so beyond maxL one straight segment covers the rest.
    list.emplace_back(0.0f, 0.0f, distance);
    points.resize(list.size());
    for (std::size_t i = 0; i < list.size(); ++i)
        points[i] = list[i].ToVector3();
    return points;
}

const std::vector<Vector3>& RopePointsMaker::straighteningPoints(float progress)
{
    straightened.resize(list.size());
    for (std::size_t i = 0; i < list.size(); ++i)
        straightened[i] = list[i].decreaseR(progress).ToVector3();
    return straightened;
}
} // namespace RopeNamespace
