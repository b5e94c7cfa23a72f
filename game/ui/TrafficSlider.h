#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Slider;

// The settings screen's traffic-density slider (the first slider among its children): it shows the
// stored pedestrian count whenever the count is stored, and moving it stores both traffic counts.
class TrafficSlider : public Component
{
public:
    static Ref<Slider> DensitySlider; // the settings screen's, while one exists

    // Shows the stored pedestrian count on the slider, when there is one.
    static void UpdteValue();
    // Stores the whole part of density as the pedestrian and the vehicle count.
    void ChangeDensity(float density);

protected:
    void OnCreate() override;
    void OnStart() override;
};
