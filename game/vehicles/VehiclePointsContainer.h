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
        visitor.Field("CenterOfMass", CenterOfMass);
        visitor.Field("DriverPosition", DriverPosition);
        visitor.Field("TrafficDriverPosition", TrafficDriverPosition);
        visitor.Field("EnterFromPositions", EnterFromPositions);
        visitor.Field("JumpOutPosition", JumpOutPosition);
    }

    Ref<Transform> CenterOfMass;
    Ref<Transform> DriverPosition;
    Ref<Transform> TrafficDriverPosition;
    // 0 the default door (the +right side), 1 the other side, 2 where a driver dragged out lands, 3 where
    // the player stands to drag him out, 4 where a driver killed in the seat is laid.
    std::vector<Ref<Transform>> EnterFromPositions;
    Ref<Transform> JumpOutPosition;
};
