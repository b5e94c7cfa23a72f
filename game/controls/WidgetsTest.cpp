#include "game/controls/AxisTouchButton.h"
#include "game/controls/ControlButtonManager.h"
#include "game/controls/Controls.h"
#include "game/controls/ControlsTestKit.h"
#include "game/controls/JoyPad.h"
#include "game/controls/Joystick.h"
#include "game/controls/TouchPad.h"
#include "game/controls/Wheel.h"
#include "game/ui/Constant.h"

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Application.h"
#include "engine/platform/FakeHost.h"
#include "engine/platform/HostActivity.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
const char* const MoveStick = "Character/OnGroundControls/MoveJoystick";
const char* const FireButton = "Character/OnGroundControls/Fire";
} // namespace

class WidgetsTest : public testing::Test
{
protected:
    ControlsTestKit kit;
};

struct StickCase
{
    const char* name;
    Vector2 drag; // from where the finger went down
    Vector2 axes; // "Horizontal", "Vertical"
    float thumb;  // the thumb's distance from the base, canvas units
};

// Range 100 and the straight response curve: the axes read a square, the thumb is drawn on a circle.
const StickCase StickCases[] = {
    {"PastTheRangeReadsFull", {150, 0}, {1, 0}, 100},
    {"DiagonalReadsEachAxis", {80, 80}, {0.8f, 0.8f}, 100},
    {"InsideTheRange", {-30, 40}, {-0.3f, 0.4f}, 50},
};

class WidgetsJoystick : public WidgetsTest, public testing::WithParamInterface<StickCase>
{
};

TEST_P(WidgetsJoystick, FloatsUnderTheFingerAndReadsItsOffset)
{
    Vector2 press{500, 400};
    kit.script.Touch(1, 0, press);
    kit.script.MoveTouch(2, 0, press + GetParam().drag);
    kit.runner.Step(3, 0.02f);

    EXPECT_NEAR(ControlsTestKit::Axis("Horizontal"), GetParam().axes.x, 1e-5f);
    EXPECT_NEAR(ControlsTestKit::Axis("Vertical"), GetParam().axes.y, 1e-5f);
    Vector2 thumb = kit.At(std::string(MoveStick) + "/Thumb");
    Vector2 base = kit.At(std::string(MoveStick) + "/Base");
    EXPECT_NEAR(base.x, press.x, 1e-3f);
    EXPECT_NEAR((thumb - base).Magnitude(), GetParam().thumb, 1e-3f);

    kit.script.EndTouch(3, 0);
    kit.runner.Step();
    EXPECT_EQ(ControlsTestKit::Axis("Horizontal"), 0.0f);
    EXPECT_EQ(ControlsTestKit::Axis("Vertical"), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Drags, WidgetsJoystick, testing::ValuesIn(StickCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WidgetsTest, LosingFocusLetsGoOfAHeldStick)
{
    kit.script.Touch(1, 0, {500, 400});
    kit.script.MoveTouch(2, 0, {650, 400});
    kit.runner.Step(3, 0.02f);
    ASSERT_EQ(ControlsTestKit::Axis("Horizontal"), 1.0f);

    Application::NotifyFocus(false);

    EXPECT_EQ(ControlsTestKit::Axis("Horizontal"), 0.0f);
    Application::NotifyFocus(true);
}

struct ScreenShape
{
    int width;
    int height;
};

// Resized while the game runs, the look pads on foot and in the car divide by the new screen's larger
// side: a tenth of it still turns the view by a tenth.
TEST_F(WidgetsTest, AfterEachResizeTheLookPadsReadMotionOverTheNewLargerSide)
{
    struct Pad
    {
        ControlsType controls;
        const char* path;
    };
    const Pad pads[] = {{ControlsType::Character, "Character/OnGroundControls/RotatePad"},
                        {ControlsType::Car, "Car/Look"}};
    const ScreenShape shapes[] = {{1280, 720}, {1024, 768}, {768, 1024}, {2560, 1080}};
    for (const Pad& pad : pads)
    {
        Controls::SetControlsByType(pad.controls);
        for (const ScreenShape& shape : shapes)
        {
            kit.runner.SetScreenSize(shape.width, shape.height);
            kit.runner.Step();
            // Inside the pad, clear of the buttons over it.
            const Rect area = kit.Find(pad.path).GetComponent<RectTransform>()->GetScreenRect();
            const Vector2 press(area.x + 0.3f * area.width, area.y + 0.8f * area.height);
            const float side = static_cast<float>(std::max(shape.width, shape.height));
            const int frame = kit.runner.GetRuntime().GetTime().frameCount;
            kit.script.Touch(frame, 0, press);
            kit.script.MoveTouch(frame + 1, 0, press + Vector2(0.1f * side, 0.0f));
            kit.script.EndTouch(frame + 2, 0);
            kit.runner.Step(2, 0.02f);
            EXPECT_FLOAT_EQ(ControlsTestKit::Axis("Horizontal_R"), 0.1f)
                << pad.path << " at " << shape.width << " x " << shape.height;
            kit.runner.Step(2, 0.02f);
        }
    }
}

TEST_F(WidgetsTest, LookPadReadsEachFramesMotionOverTheLargerScreenSide)
{
    kit.script.Touch(1, 0, {1300, 850});
    kit.script.MoveTouch(2, 0, {1492, 850}); // a tenth of 1920
    kit.runner.Step(3, 0.02f);
    EXPECT_FLOAT_EQ(ControlsTestKit::Axis("Horizontal_R"), 0.1f);

    kit.runner.Step(); // held still
    EXPECT_FLOAT_EQ(ControlsTestKit::Axis("Horizontal_R"), 0.0f);
}

struct DeadZoneCase
{
    const char* name;
    float offset; // thumb from base, canvas units
    float axis;
};

// JoySensitivityLimit 0.2 of range 100: the first 20 units read nothing, the rest stretch to 1.
const DeadZoneCase DeadZoneCases[] = {
    {"InsideTheDeadZone", 20, 0.0f},
    {"HalfWayPastIt", 60, 0.5f},
    {"AtTheRange", 100, 1.0f},
};

class WidgetsAimStick : public WidgetsTest, public testing::WithParamInterface<DeadZoneCase>
{
};

TEST_P(WidgetsAimStick, WithoutItsPadReadsTheOffsetPastTheDeadZone)
{
    JoyPad& aim = kit.Widget<JoyPad>(FireButton);
    aim.UsePad = false;
    Vector2 press = kit.At(FireButton);
    kit.script.Touch(1, 0, press);
    kit.script.MoveTouch(2, 0, press + Vector2(GetParam().offset, 0));
    kit.runner.Step(3, 0.02f);

    EXPECT_NEAR(ControlsTestKit::Axis("Horizontal_R"), GetParam().axis, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Offsets, WidgetsAimStick, testing::ValuesIn(DeadZoneCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(JoyPadTest, ClampTwoSidedRefusesLimitsOutsideItsRange)
{
    EXPECT_EQ(JoyPad::ClampTwoSided(50, 100, 1.0f), 0.0f);
    EXPECT_EQ(JoyPad::ClampTwoSided(50, 100, -0.1f), 0.0f);
    EXPECT_EQ(JoyPad::ClampTwoSided(50, 0, 0.2f), 0.0f);
    EXPECT_FLOAT_EQ(JoyPad::ClampTwoSided(-60, 100, 0.2f), -50.0f);
    EXPECT_FLOAT_EQ(JoyPad::ClampTwoSided(500, 100, 0.0f), 100.0f);
}

TEST_F(WidgetsTest, FireButtonHandsTheLookAxesToTheAimStickWhileHeld)
{
    LogCapture log;
    TouchPad& look = kit.Widget<TouchPad>("Character/OnGroundControls/RotatePad");
    JoyPad& aim = kit.Widget<JoyPad>(FireButton);
    Vector2 press = kit.At(FireButton);
    kit.script.Touch(1, 0, press);
    kit.script.MoveTouch(2, 0, press + Vector2(0, 60));
    kit.runner.Step(3, 0.02f);

    EXPECT_FALSE(look.IsEnabled());
    EXPECT_TRUE(aim.IsEnabled());
    EXPECT_TRUE(CrossPlatformInput::GetButton("Aim"));
    EXPECT_TRUE(CrossPlatformInput::GetButton("Fire"));
    EXPECT_GT(ControlsTestKit::Axis("Vertical_R"), 0.0f);

    kit.script.EndTouch(3, 0);
    kit.runner.Step(2, 0.02f);
    EXPECT_TRUE(look.IsEnabled());
    EXPECT_FALSE(aim.IsEnabled());
    EXPECT_FALSE(CrossPlatformInput::GetButton("Aim"));
    EXPECT_FALSE(CrossPlatformInput::GetButton("Fire"));
    EXPECT_TRUE(CrossPlatformInput::IsAxisRegistered("Horizontal_R")); // the look pad's again
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

class WheelTest : public WidgetsTest
{
protected:
    void SetUp() override
    {
        Controls::SetControlsByType(ControlsType::Car);
        kit.runner.Step();
        wheel = &kit.Widget<Wheel>("Car/Wheel");
        // The wheel rests at its image's place; a press 150 px (its radius) to the right puts its
        // centre at the rest place + 0 and the finger on its rim.
        rest = kit.At("Car/Wheel/WheelImage");
    }

    // Circles the finger about the steering centre from angle 0 by `turns`, 10 degrees a frame.
    void Circle(float turns) { Circle(turns, rest, Radius); }
    // The same about a rest place and with a radius in pixels of the screen as it is now.
    void Circle(float turns, Vector2 centre, float radius)
    {
        // The press direction is +x from rest, so the centre stays at rest.
        int steps = static_cast<int>(std::lround(std::fabs(turns) * 36.0f));
        const int first = kit.runner.GetRuntime().GetTime().frameCount;
        int frame = first + 1;
        kit.script.Touch(first, 0, centre + Vector2(radius, 0));
        for (int step = 1; step <= steps; ++step)
        {
            float angle = (turns > 0 ? 10.0f : -10.0f) * static_cast<float>(step) * Mathf::Deg2Rad;
            kit.script.MoveTouch(frame++, 0, centre + Vector2(std::cos(angle), std::sin(angle)) * radius);
        }
        kit.runner.Step(frame - first, 0.02f);
        lastFrame = frame;
    }

    static constexpr float Radius = 150.0f;
    Wheel* wheel = nullptr;
    Vector2 rest;
    int lastFrame = 0;
};

struct TurnCase
{
    const char* name;
    float turns; // positive: counter-clockwise
    float angle;
};

// Ten degrees a frame. The frame whose sample crosses the vertical is dropped (the half-turn
// arctangent wraps there), so a half turn reads 170; two turns are past the lock either way.
const TurnCase TurnCases[] = {
    {"HalfTurnLeftDropsTheFrameAcrossTheVertical", 0.5f, 170},
    {"TwoTurnsLeftReachTheLock", 2.0f, 540},
    {"FurtherStaysAtTheLock", 2.5f, 540},
    {"TwoTurnsRight", -2.0f, -540},
};

class WheelTurns : public WheelTest, public testing::WithParamInterface<TurnCase>
{
};

TEST_P(WheelTurns, CountsTheFingersTurnsUpToTheLock)
{
    Circle(GetParam().turns);

    EXPECT_NEAR(wheel->GetAngle(), GetParam().angle, 1e-2f);
    EXPECT_NEAR(wheel->GetValue(), GetParam().angle / 540.0f, 1e-4f);
    EXPECT_NEAR(ControlsTestKit::Axis("Horizontal"), GetParam().angle / 540.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Turns, WheelTurns, testing::ValuesIn(TurnCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WheelTest, LetGoItEasesBackAFractionOfStepTimeEachPhysicsStep)
{
    Circle(2.0f);
    kit.script.EndTouch(lastFrame, 0);
    kit.runner.Step(); // the release, then one physics step of 0.02 s
    float angle = wheel->GetAngle();
    EXPECT_NEAR(angle, 540.0f * (1.0f - 0.02f), 0.5f);

    kit.runner.StepPhysics();
    EXPECT_NEAR(wheel->GetAngle(), angle * (1.0f - 0.02f), 1e-3f);
}

// The window resized between two drives: the wheel is taken at its rest place on the new screen, with
// a radius of the new scale, and let go it returns there, not to where it rested on the old screen.
TEST_F(WheelTest, AfterEachResizeItTurnsAboutItsNewRestAndReturnsThere)
{
    const Vector2 restPlace =
        kit.Find("Car/Wheel/WheelImage").GetComponent<RectTransform>()->GetAnchoredPosition();
    const ScreenShape shapes[] = {{1280, 720}, {1024, 768}, {2560, 1080}};
    for (const ScreenShape& shape : shapes)
    {
        kit.runner.SetScreenSize(shape.width, shape.height);
        kit.runner.Step();
        const Vector2 newRest = kit.At("Car/Wheel/WheelImage");
        const float scale = static_cast<float>(shape.height) / Canvas::ReferenceHeight;

        const float before = wheel->GetAngle(); // what the last drive's easing back left
        Circle(1.0f / 6.0f, newRest, Radius * scale);
        EXPECT_NEAR(wheel->GetAngle() - before, 60.0f, 0.01f) << shape.width << " x " << shape.height;
        kit.script.EndTouch(lastFrame, 0);
        kit.runner.Step();

        EXPECT_LT(Vector2::Distance(kit.At("Car/Wheel/WheelImage"), newRest), 0.01f)
            << shape.width << " x " << shape.height;
        EXPECT_LT(Vector2::Distance(
                      kit.Find("Car/Wheel/WheelImage").GetComponent<RectTransform>()->GetAnchoredPosition(),
                      restPlace),
                  0.01f);
        kit.runner.Step(100, 0.02f); // easing back towards straight ahead
    }
}

TEST_F(WheelTest, AFingerExactlyOnTheCentreLeavesTheAngleAsItWas)
{
    Vector2 centre = rest;
    auto on = [&](float degrees) {
        float radians = degrees * Mathf::Deg2Rad;
        return centre + Vector2(std::cos(radians), std::sin(radians)) * Radius;
    };
    kit.script.Touch(1, 0, on(0));
    kit.script.MoveTouch(2, 0, on(10));
    kit.script.MoveTouch(3, 0, on(20));
    kit.script.MoveTouch(4, 0, centre);
    kit.script.MoveTouch(5, 0, on(30));
    kit.runner.Step(3, 0.02f);
    ASSERT_NEAR(wheel->GetAngle(), 20.0f, 1e-2f);
    kit.runner.Step(); // the centre sample
    EXPECT_NEAR(wheel->GetAngle(), 20.0f, 1e-2f);
    kit.runner.Step();

    EXPECT_TRUE(std::isfinite(wheel->GetAngle()));
    EXPECT_NEAR(wheel->GetAngle(), 30.0f, 1e-2f);
    EXPECT_TRUE(std::isfinite(ControlsTestKit::Axis("Horizontal")));
}

TEST_F(WidgetsTest, PedalTellsTheHostOfAFullPressOnly)
{
    FakeHost host;
    HostActivity::SetCurrent(&host);
    PlatformFlags phone;
    phone.isAndroid = true;
    Application::SetFlags(phone);
    kit.runner.GetScene().CreateGameObject("RewardNode").AddComponent<Constant>().isTest = false;
    Controls::SetControlsByType(ControlsType::Car);
    kit.runner.Step();
    ControlButtonManager& pedals = kit.Widget<ControlButtonManager>("Car/Pedals");

    pedals.SetAxis(1.0f);
    EXPECT_EQ(host.Calls(), std::vector<std::string>{"wuchu"});
    EXPECT_EQ(ControlsTestKit::Axis("Vertical"), 1.0f);
    pedals.SetAxis(0.5f);
    pedals.SetAxis(0.0f);
    EXPECT_EQ(host.Calls().size(), 1u);
    pedals.SetAxis(-1.0f);
    EXPECT_EQ(host.Calls().size(), 2u);

    HostActivity::SetCurrent(nullptr);
}

TEST_F(WidgetsTest, PedalButtonsSetTheAxisOnPressAndClearItOnRelease)
{
    Controls::SetControlsByType(ControlsType::Car);
    kit.script.Touch(2, 0, kit.At("Car/Pedals/Gas"));
    kit.script.EndTouch(4, 0);
    kit.runner.Step(4, 0.02f);
    EXPECT_EQ(ControlsTestKit::Axis("Vertical"), 1.0f);

    kit.runner.Step();
    EXPECT_EQ(ControlsTestKit::Axis("Vertical"), 0.0f);
}

TEST_F(WidgetsTest, AxesExistOnlyWhileTheirWidgetIsEnabled)
{
    kit.runner.Step();
    EXPECT_TRUE(CrossPlatformInput::IsAxisRegistered("Horizontal_R"));

    Controls::SetControlsByType(ControlsType::Moto); // steering and pedals, no look
    kit.runner.Step();
    EXPECT_FALSE(CrossPlatformInput::IsAxisRegistered("Horizontal_R"));
    EXPECT_TRUE(CrossPlatformInput::IsAxisRegistered("Horizontal")); // its steering stick
    EXPECT_TRUE(CrossPlatformInput::IsAxisRegistered("Vertical"));   // its pedals

    Controls::SetControlsByType(ControlsType::Character);
    kit.runner.Step();
    EXPECT_TRUE(CrossPlatformInput::IsAxisRegistered("Horizontal_R"));
}

TEST(AxisTouchButtonTest, StepsOncePerPressAndReleaseNotWhileHeld)
{
    HeadlessRunner runner;
    GameObject& left = runner.GetScene().CreateGameObject("Left");
    AxisTouchButton& button = left.AddComponent<AxisTouchButton>();
    button.axisName = "Lean";
    button.axisValue = -1.0f;
    left.SetActive(false);
    left.SetActive(true); // registers under the new name
    PointerEventData data;

    runner.Step(0.1f);
    button.OnPointerDown(data); // 3 a second for a 0.1 s frame
    EXPECT_NEAR(ControlsTestKit::Axis("Lean"), -0.3f, 1e-5f);
    runner.Step(5, 0.1f); // held: no further steps
    EXPECT_NEAR(ControlsTestKit::Axis("Lean"), -0.3f, 1e-5f);
    button.OnPointerUp(data);
    EXPECT_NEAR(ControlsTestKit::Axis("Lean"), 0.0f, 1e-5f);
}

TEST_F(WidgetsTest, AimStickBaseTrailsTheThumbButStaysItsRangeInsideTheCanvas)
{
    Vector2 press = kit.At(FireButton);
    kit.script.Touch(1, 0, press);
    kit.script.MoveTouch(2, 0, {1915, press.y}); // to the right edge
    kit.script.MoveTouch(3, 0, {1915, 700});     // then up along it
    kit.runner.Step(4, 0.02f);

    Vector2 base = kit.At(std::string(FireButton) + "/Base");
    // After the first move the base sits a range left of the thumb, at x 1815; the thumb then leaves
    // it 100 left and 470 below, and the base follows a range along that line, its x held at 1820.
    Vector2 behind = Vector2(-100, -470).Normalized() * 100.0f;
    EXPECT_NEAR(base.x, 1920.0f - 100.0f, 1e-3f);
    EXPECT_NEAR(base.y, 700.0f + behind.y, 1e-3f);
}

TEST_F(WidgetsTest, LosingFocusWhileFiringHandsTheViewBackToTheLookPad)
{
    Vector2 press = kit.At(FireButton);
    kit.script.Touch(1, 0, press);
    kit.runner.Step(2, 0.02f);
    ASSERT_TRUE(kit.Widget<JoyPad>(FireButton).IsEnabled());

    Application::NotifyFocus(false);
    kit.runner.Step();

    EXPECT_FALSE(kit.Widget<JoyPad>(FireButton).IsEnabled());
    EXPECT_TRUE(kit.Widget<TouchPad>("Character/OnGroundControls/RotatePad").IsEnabled());
    EXPECT_FALSE(CrossPlatformInput::GetButton("Fire"));
    Application::NotifyFocus(true);
}
