#pragma once

#include "engine/core/Component.h"

#include <string>
#include <vector>

// A vehicle's sound set, a template of its own: the engine's loop per gear and the click of a shift.
class VehicleSound : public Component
{
public:
    void Reflect(FieldVisitor& visitor) override;

    std::string GearShiftSound;            // clip names of assets/audio
    std::vector<std::string> EngineSounds; // indexed by gear
};
