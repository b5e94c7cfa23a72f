/*
 * Ties the density slider to the stored traffic counts in both directions. Moving the slider runs
 * ChangeDensity, which stores; a stored pedestrian count comes back through
 * CountPedestriansChanged to UpdteValue, which sets the slider silently and so ends the circle.
 */
#include "game/ui/TrafficSlider.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/ui/Slider.h"
#include "game/core/QualityManager.h"

static const bool trafficSliderType = ComponentTypes::Register<TrafficSlider>("TrafficSlider");

Ref<Slider> TrafficSlider::DensitySlider;
static const bool densitySliderReset = StaticReset::Register([] { TrafficSlider::DensitySlider = nullptr; });

void TrafficSlider::UpdteValue()
{
    // Silently: showing the stored count must not store it again.
    if (Slider* slider = DensitySlider.Get())
        slider->SetValueWithoutNotify(static_cast<float>(QualityManager::CountPedestrians()));
}

void TrafficSlider::OnCreate()
{
    DensitySlider = GetComponentInChildren<Slider>(true);
    if (!DensitySlider.Get())
        Log::Error("TrafficSlider on '", GetName(), "': no slider among its children");
    else
        DensitySlider->ValueChanged.Add(*this, &TrafficSlider::ChangeDensity);
    QualityManager::CountPedestriansChanged.Add(*this, [](int) { UpdteValue(); });
}

void TrafficSlider::OnStart()
{
    // Shows a count stored before this widget subscribed, for which no event will come.
    UpdteValue();
}

void TrafficSlider::ChangeDensity(float density)
{
    // Only the fraction is dropped here; the range is kept by QualityManager, so 2.9 becomes 2 and
    // is stored as 3.
    const int count = static_cast<int>(density);
    QualityManager::SetCountPedestrians(count);
    QualityManager::SetCountVehicles(count);
}
