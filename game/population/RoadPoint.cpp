/*
 * A linear scan in link order, so among duplicate links the lowest index decides.
 */
#include "game/population/RoadPoint.h"

float RoadPoint::GetSpaceLineWidthToNode(const RoadPoint* toNode) const
{
    for (const RoadLink& link : RoadLinks)
        if (link.Link == toNode)
            return link.SpacerLineWidth;
    return 0.0f;
}
