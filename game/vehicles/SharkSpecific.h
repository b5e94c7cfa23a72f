#pragma once

#include "engine/core/Ref.h"
#include "game/vehicles/VehicleSpecific.h"

class ParticleSystem;

// The shark's detailed model: the bubbles it trails under water.
class SharkSpecific : public VehicleSpecific
{
public:
    void Reflect(FieldVisitor& visitor) override;

    Ref<ParticleSystem> bubblesParticleSystem;
};
