#pragma once

#include "engine/core/Ref.h"
#include "game/controls/HelicopterControlPanel.h"

class Slider;

// The aircraft's panel: the helicopter's, with a speed slider.
class AircraftControlPanel : public HelicopterControlPanel
{
public:
    static AircraftControlPanel& Instance();

    void Reflect(FieldVisitor& visitor) override;

    Ref<Slider> AircraftSpeedSlider;

protected:
    void OnCreate() override;
};
