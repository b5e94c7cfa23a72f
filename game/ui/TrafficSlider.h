#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Slider;

// The settings screen's traffic-density slider (the first slider among its children): it shows the
// stored pedestrian count whenever the count is stored.
class TrafficSlider : public Component
{
public:
    static Ref<Slider> DensitySlider; // the settings screen's, while one exists

    // Shows the stored pedestrian count on the slider, when there is one.
    static void UpdteValue();

protected:
    void OnCreate() override;
};
