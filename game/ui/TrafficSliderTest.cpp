/*
 * Checks both directions between the slider and the stored counts, and the refresh once the widget
 * is gone. The fixture builds a widget with its slider as a child and counts the slider's
 * notifications, which tells a silent refresh from a real move.
 */
#include "game/ui/TrafficSlider.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/ui/Slider.h"
#include "game/core/QualityManager.h"
#include "game/core/TestProfileStore.h"

#include <gtest/gtest.h>

// The settings screen's density slider: its bar is a child of the widget.
class TrafficSliderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The bar has to be a child before TrafficSlider is added, because OnCreate looks for the
        // slider at that moment.
        bar.GetTransform().SetParent(&widget.GetTransform(), false);
        slider.SetMaxValue(10.0f);
        slider.ValueChanged.Add([this](float) { ++notified; });
        widget.AddComponent<TrafficSlider>();
    }

    HeadlessRunner runner;
    TestProfileStore profile{"traffic-slider"};
    // Order matters: the objects come from the runner's scene, and the slider is added to the bar.
    GameObject& widget = runner.GetScene().CreateGameObject("Density");
    GameObject& bar = runner.GetScene().CreateGameObject("Slider");
    Slider& slider = bar.AddComponent<Slider>();
    int notified = 0;
};

TEST_F(TrafficSliderTest, ShowsEveryStoredPedestrianCountWithoutStoringItAgain)
{
    QualityManager::SetCountPedestrians(8);
    EXPECT_EQ(slider.GetValue(), 8.0f);
    // A quality change stores a pedestrian count too, 3 for Low, and must reach the slider the
    // same way.
    QualityManager::ChangeQuality(QualityLvls::Low, false);
    EXPECT_EQ(slider.GetValue(), 3.0f);
    EXPECT_EQ(notified, 0) << "shown silently";
}

TEST_F(TrafficSliderTest, WithTheSettingsScreenGoneTheRefreshDoesNothing)
{
    Object::Destroy(widget);
    // The step lets the destruction take effect before the reference is read.
    runner.Step();
    EXPECT_EQ(TrafficSlider::DensitySlider.Get(), nullptr);
    TrafficSlider::UpdteValue();
    QualityManager::SetCountPedestrians(6);
    EXPECT_EQ(QualityManager::CountPedestrians(), 6);
}

TEST_F(TrafficSliderTest, MovingItStoresTheWholePartAsBothCountsWithinTheirRange)
{
    struct Case
    {
        float moved;
        int stored;
    };
    // 7.9 loses its fraction, while 2.9 and 0 fall below the lowest count and are stored as 3.
    const Case cases[] = {{7.9f, 7}, {10.0f, 10}, {2.9f, 3}, {0.0f, 3}};
    for (const Case& test : cases)
    {
        slider.SetValue(test.moved);
        EXPECT_EQ(QualityManager::CountPedestrians(), test.stored) << "moved to " << test.moved;
        EXPECT_EQ(QualityManager::CountVehicles(), test.stored) << "moved to " << test.moved;
    }
}

TEST_F(TrafficSliderTest, ShowsTheStoredCountBeforeItsFirstFrame)
{
    QualityManager::SetCountPedestrians(9);
    slider.SetValueWithoutNotify(0.0f);
    GameObject& second = runner.GetScene().CreateGameObject("Density2");
    GameObject& secondBar = runner.GetScene().CreateGameObject("Slider2");
    secondBar.GetTransform().SetParent(&second.GetTransform(), false);
    Slider& secondSlider = secondBar.AddComponent<Slider>();
    secondSlider.SetMaxValue(10.0f);
    // The new widget's OnCreate points the static DensitySlider at its own slider. No count is
    // stored afterwards, so the 9 can only come from OnStart.
    second.AddComponent<TrafficSlider>();
    runner.Step();
    EXPECT_EQ(secondSlider.GetValue(), 9.0f);
}
