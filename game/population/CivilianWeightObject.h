#pragma once

#include "engine/core/Component.h"
#include "game/population/PrefabDistribution.h"

// A marker of the city's pedestrian mix: the sectors around it walk this mix, the sectors farther
// off a blend of the nearest markers' mixes.
class CivilianWeightObject : public Component
{
public:
    bool IsDebug = false;
    PrefabDistribution Distribution; // every template is expected to carry a BaseNPC

    void Reflect(FieldVisitor& visitor) override;
};
