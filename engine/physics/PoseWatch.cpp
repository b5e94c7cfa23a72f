/*
 * Records a transform and its ancestors up to a stop as local values, then walks the same chain
 * again to see if anything differs. Until Take has run, or after Clear, a non-empty chain counts
 * as changed.
 */
#include "engine/physics/PoseWatch.h"

#include "engine/core/Transform.h"

namespace
{

// Bit-exact: the approximate == of the math types would miss a slow drift.
bool Same(const Vector3& a, const Vector3& b)
{
    // NaN never equals itself, so a pose holding one counts as changed.
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

bool Same(const Quaternion& a, const Quaternion& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

} // namespace

void PoseWatch::Take(const Transform& transform, const Transform* stop)
{
    links.clear();
    for (const Transform* at = &transform; at && at != stop; at = at->GetParent())
        links.push_back({at, at->GetLocalPosition(), at->GetLocalRotation(), at->GetLocalScale()});
}

bool PoseWatch::Changed(const Transform& transform, const Transform* stop) const
{
    std::size_t index = 0;
    for (const Transform* at = &transform; at && at != stop; at = at->GetParent(), ++index)
    {
        if (index >= links.size())
            return true;
        const Link& link = links[index];
        if (link.transform != at || !Same(link.position, at->GetLocalPosition()) ||
            !Same(link.rotation, at->GetLocalRotation()) || !Same(link.scale, at->GetLocalScale()))
            return true;
    }
    // A shortened chain counts too: three links taken, two walked, gives 2 against 3.
    return index != links.size();
}
