#pragma once

#include "engine/core/Ref.h"

class FieldVisitor;
class Node;

// One outgoing link of a road-graph node, as the road editor keeps it.
struct NodeLink
{
    Ref<Node> Link;
    // Metres between the road's axis and the first lane on this side, for travel toward Link.
    float SpacerLineWidth = 0.0f;

    void Reflect(FieldVisitor& visitor);
};
