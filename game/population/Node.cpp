/*
 * Exposes a road node's fields to the visitor and answers questions about its outgoing links,
 * reading NodeLinks and not the older Links.
 */
#include "game/population/Node.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"

static const bool nodeType = ComponentTypes::Register<Node>("Node");

void NodeLink::Reflect(FieldVisitor& visitor)
{
    visitor.Field("Link", Link);
    visitor.Field("SpacerLineWidth", SpacerLineWidth);
}

void Node::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("LineCount", LineCount);
    visitor.Field("SpeedLimit", SpeedLimit);
    visitor.Field("DebugSize", DebugSize);
    visitor.Field("DebugColor", DebugColor);
    visitor.Field("Links", Links);
    visitor.Field("NodeLinks", NodeLinks);
}

std::vector<Node*> Node::GetLinkedNodesList() const
{
    std::vector<Node*> linked;
    linked.reserve(NodeLinks.size());
    // An entry with an empty Link puts a null in the list, which keeps the positions equal to
    // those in NodeLinks.
    for (const NodeLink& link : NodeLinks)
        linked.push_back(link.Link.Get());
    return linked;
}

// An entry's own spacer may be 0 too, so 0 does not tell that the nodes are unlinked.
float Node::GetSpaceLineWidthToNode(const Node* toNode) const
{
    for (const NodeLink& link : NodeLinks)
        if (link.Link.Get() == toNode)
            return link.SpacerLineWidth;
    return 0.0f;
}
