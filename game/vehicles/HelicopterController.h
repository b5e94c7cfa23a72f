#pragma once

#include "game/vehicles/VehicleController.h"

// The controller of a helicopter the player flies. The flight itself comes with the helicopter's own
// rules; until then it stands on its skids, so leaving it is always a calm step out.
class HelicopterController : public VehicleController
{
public:
    void Reflect(FieldVisitor& visitor) override;

    bool IsGrounded = true; // the skids stand on something: he steps out rather than jumps
};
