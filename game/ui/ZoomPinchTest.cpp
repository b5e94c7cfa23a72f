/*
 * Drives ZoomPinch with scripted touches, one table row a case, and compares both its own value
 * and the shared axis with the expected zoom. After that it checks that a release brings the axis
 * to 0 and that disabling the component removes the axis.
 */
#include "game/ui/ZoomPinch.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/StaticReset.h"
#include "engine/input/CrossPlatformInput.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/PointerEventData.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// One row: the fingers' start and end points in pixels, matched by index, so both lists need the
// same length.
struct PinchCase
{
    const char* what;
    bool pressed;
    std::vector<Vector2> from; // one entry a finger
    std::vector<Vector2> to;
    float zoom;
};

// Two fingers 200 px apart that close to 160 px shrink the distance by 40 px: the map zooms out.
const PinchCase PinchCases[] = {
    {"TwoFingersClosing", true, {{800, 500}, {1000, 500}}, {{820, 500}, {980, 500}}, 40.0f},
    {"TwoFingersOpening", true, {{800, 500}, {1000, 500}}, {{790, 500}, {1010, 500}}, -20.0f},
    {"OneFinger", true, {{800, 500}}, {{900, 500}}, 0.0f},
    {"ThreeFingers", true, {{800, 500}, {1000, 500}, {900, 700}}, {{820, 500}, {980, 500}, {900, 690}}, 0.0f},
    {"NotOnTheMap", false, {{800, 500}, {1000, 500}}, {{820, 500}, {980, 500}}, 0.0f},
};

class ZoomPinchTest : public testing::TestWithParam<PinchCase>
{
protected:
    // Statics are reset on both sides of a case, so that what one case registers does not reach
    // the next.
    ZoomPinchTest() { StaticReset::RunAll(); }
    ~ZoomPinchTest() override { StaticReset::RunAll(); }

    HeadlessRunner runner;
    ScriptedInput script{runner.GetRuntime()};
};

TEST_P(ZoomPinchTest, WritesTheFingersClosingOnlyForTwoFingersOnTheMap)
{
    const PinchCase& c = GetParam();
    ZoomPinch& pinch = runner.GetScene().CreateGameObject("FullMap").AddComponent<ZoomPinch>();
    // Adding the component has already enabled it, so its axis must exist before the first step.
    ASSERT_TRUE(CrossPlatformInput::IsAxisRegistered("MapZoom"));
    PointerEventData data;
    if (c.pressed)
        pinch.OnPointerDown(data);
    for (std::size_t finger = 0; finger < c.from.size(); ++finger)
    {
        script.Touch(0, static_cast<int>(finger), c.from[finger]);
        script.MoveTouch(1, static_cast<int>(finger), c.to[finger]);
    }
    // The touches land at 0 and move at 1, so the second step ends on the move, whose delta the
    // pinch measures.
    runner.Step(2, 0.02f);
    EXPECT_FLOAT_EQ(pinch.GetDeltaMagnitudeDiff(), c.zoom);
    EXPECT_FLOAT_EQ(CrossPlatformInput::GetAxis("MapZoom"), c.zoom);

    pinch.OnPointerUp(data);
    runner.Step(1, 0.02f);
    EXPECT_FLOAT_EQ(CrossPlatformInput::GetAxis("MapZoom"), 0.0f);
    pinch.SetEnabled(false);
    EXPECT_FALSE(CrossPlatformInput::IsAxisRegistered("MapZoom")) << "the desktop's wheel reads again";
}

INSTANTIATE_TEST_SUITE_P(Touches, ZoomPinchTest, testing::ValuesIn(PinchCases),
                         [](const auto& info) { return std::string(info.param.what); });
} // namespace
