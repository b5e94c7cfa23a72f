#pragma once

#include "engine/math/Vector3.h"
#include "game/population/BaseControllerNPC.h"

// The quiet walker's controller: it walks its NPC toward a point. Taken over, the NPC stands where
// it is until somebody hands it a point.
class SimpleHumanoidController : public BaseControllerNPC
{
public:
    Vector3 MovePoint; // where the NPC walks to

    void Init(BaseNPC& controlledNPC) override;
};
