#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/population/NodeLink.h"

#include <limits>
#include <vector>

// A vertex of a road graph as the road editor places it: the converter turns a set of these into
// the road points of a map. Its object's position is the point's position.
class Node : public Component
{
public:
    void Reflect(FieldVisitor& visitor) override;

    // The Link of each entry of NodeLinks, in order.
    std::vector<Node*> GetLinkedNodesList() const;
    // The spacer of the first entry leading to toNode; 0 when none does.
    float GetSpaceLineWidthToNode(const Node* toNode) const;

    int LineCount = 1; // lanes, or walking lines, on each side of the axis
    float SpeedLimit = std::numeric_limits<float>::infinity(); // km/h; infinity: no limit
    float DebugSize = 10.0f;
    Color DebugColor{1.0f, 1.0f, 0.0f, 0.5f};
    std::vector<Ref<Node>> Links; // the old form of the links, read only by the migration
    std::vector<NodeLink> NodeLinks;
};
