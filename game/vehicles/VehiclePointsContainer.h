#pragma once

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <vector>

// Marked places on a vehicle, set in its template.
struct VehiclePointsContainer
{
    void Reflect(FieldVisitor& visitor)
    {
        visitor.Field("EnterFromPositions", EnterFromPositions);
        visitor.Field("JumpOutPosition", JumpOutPosition);
    }

    // 0 the default door (the +right side), 1 the other side, 3 where the player stands to drag a
    // driver out.
    std::vector<Ref<Transform>> EnterFromPositions;
    Ref<Transform> JumpOutPosition;
};
