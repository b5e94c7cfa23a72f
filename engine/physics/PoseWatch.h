#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <vector>

class Transform;

// Notices that a transform moved, was scaled or changed parents, by keeping the local values of its
// chain up to a stop (exclusive; null for the root). Comparing stored floats is far cheaper than
// composing world poses, and the world checks thousands of resting colliders every step.
class PoseWatch
{
public:
    void Take(const Transform& transform, const Transform* stop);
    bool Changed(const Transform& transform, const Transform* stop) const;
    void Clear() { links.clear(); }

private:
    struct Link
    {
        const Transform* transform; // compared, never followed
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };

    std::vector<Link> links;
};
