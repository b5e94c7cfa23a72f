#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/vehicles/VehicleSpecific.h"

// Runs the sound demo: switches on the radio of the demo's car when its model has one, and plays each
// configured point-sound kind in turn at the car, naming it on the label.
class SoundDemoDirector : public Component
{
public:
    void Reflect(FieldVisitor& visitor) override;

    Ref<VehicleSpecific> Vehicle;
    Ref<Text> Label;
    float Period = 1.5f; // seconds between point sounds

protected:
    void OnStart() override;

private:
    Routine PlayKinds();
};
