#include "engine/gui/GuiSystem.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/gui/GUI.h"
#include "engine/render/RenderSystem.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <filesystem>
#include <functional>
#include <string>

namespace
{
// Runs whatever the test hands it in its OnGUI.
class Panel : public Component
{
public:
    std::function<void()> draw;
    int calls = 0;

protected:
    void OnGUI() override
    {
        ++calls;
        if (draw)
            draw();
    }
};
} // namespace

class GuiSystemTest : public testing::Test
{
protected:
    void SetUp() override { RenderSystem::Get().SetScreenSize(1280, 720); }

    HeadlessRunner runner;
    GuiSystem& gui = GuiSystem::Get();
    Panel& panel = runner.GetScene().CreateGameObject("Panel").AddComponent<Panel>();
};

TEST_F(GuiSystemTest, PassRunsEveryFrameAlsoWhenTimeStands)
{
    bool insideEachTime = true;
    panel.draw = [&] { insideEachTime = insideEachTime && gui.IsInFrame(); };

    runner.Step(2, 0.02f);
    runner.SetTimeScale(0.0f);
    runner.Step(3, 0.02f);

    EXPECT_EQ(panel.calls, 5);
    EXPECT_EQ(gui.GetFrameCount(), 5);
    EXPECT_TRUE(insideEachTime);
    EXPECT_FALSE(gui.IsInFrame());
}

TEST_F(GuiSystemTest, CallsOutsideThePassDrawNothingAndSaySo)
{
    runner.Step();
    LogCapture log;

    EXPECT_FALSE(GUI::Button({300, 302, 50, 30}, "Go"));
    EXPECT_TRUE(GUI::Toggle({0, 0, 50, 30}, true, "On"));
    EXPECT_EQ(GUI::HorizontalSlider({0, 0, 50, 30}, 0.3f, 0.0f, 1.0f), 0.3f);
    EXPECT_EQ(GUI::TextField({0, 0, 50, 30}, "name"), "name");

    EXPECT_EQ(log.Count(LogLevel::Error), 4);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "GUI::Button was called outside the GUI pass"));
}

struct SliderCase
{
    const char* name;
    float value, min, max;
    float expected;
};

// A value set in code beyond the bar's ends reads back at the nearer end, reversed ranges included.
const SliderCase SliderCases[] = {
    {"Inside", 0.25f, 0.0f, 1.0f, 0.25f},
    {"AboveMax", 5.0f, 0.0f, 1.0f, 1.0f},
    {"BelowMin", -2.0f, 0.0f, 1.0f, 0.0f},
    {"ReversedRange", 7.0f, 10.0f, 2.0f, 7.0f},
    {"ReversedRangeAbove", 12.0f, 10.0f, 2.0f, 10.0f},
};

class GuiSlider : public GuiSystemTest, public testing::WithParamInterface<SliderCase>
{
};

TEST_P(GuiSlider, KeepsItsValueOnTheBar)
{
    const SliderCase& c = GetParam();
    float read = -100.0f;
    panel.draw = [&] { read = GUI::HorizontalSlider({10, 10, 200, 20}, c.value, c.min, c.max); };

    runner.Step();

    EXPECT_EQ(read, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Values, GuiSlider, testing::ValuesIn(SliderCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct PanelCase
{
    const char* name;
    float width, height, offsetX, offsetY;
    float x, y, shownWidth, shownHeight; // where the panel ends up on a 1280 x 720 screen
};

const PanelCase PanelCases[] = {
    {"FromTopRight", 300, 200, 10, 10, 970, 10, 300, 200},
    {"PushedOffTheLeft", 300, 200, 1200, 10, 0, 10, 300, 200},
    {"PushedBelowTheFoot", 300, 200, 10, 900, 970, 520, 300, 200},
    {"WiderThanTheScreen", 2000, 900, 10, 10, 0, 0, 1280, 720},
};

class GuiPanel : public GuiSystemTest, public testing::WithParamInterface<PanelCase>
{
};

TEST_P(GuiPanel, StaysOnScreen)
{
    const PanelCase& c = GetParam();
    ImVec2 position(-1, -1);
    ImVec2 size(-1, -1);
    panel.draw = [&] {
        GUI::BeginPanel("Tuning", c.width, c.height, c.offsetX, c.offsetY);
        position = ImGui::GetWindowPos();
        size = ImGui::GetWindowSize();
        GUI::EndPanel();
    };

    runner.Step();

    EXPECT_FLOAT_EQ(position.x, c.x);
    EXPECT_FLOAT_EQ(position.y, c.y);
    EXPECT_FLOAT_EQ(size.x, c.shownWidth);
    EXPECT_FLOAT_EQ(size.y, c.shownHeight);
}

INSTANTIATE_TEST_SUITE_P(Placement, GuiPanel, testing::ValuesIn(PanelCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One font must carry every script the game's texts use; a glyph missing from it shows as a box.
TEST_F(GuiSystemTest, OneFontHoldsLatinCyrillicAndChinese)
{
    if (!std::filesystem::exists(GuiSystem::LatinFontPath) ||
        !std::filesystem::exists(GuiSystem::ChineseFontPath))
        GTEST_SKIP() << "the DejaVu and WenQuanYi fonts are not installed";
    ASSERT_TRUE(gui.HasAllFonts());
    const ImFont* font = gui.GetFont();

    for (ImWchar glyph : {ImWchar(u'A'), ImWchar(u'é'), ImWchar(u'Ж'), ImWchar(u'城'), ImWchar(u'雾')})
        EXPECT_NE(font->FindGlyphNoFallback(glyph), nullptr) << "U+" << std::hex << int(glyph);
}

struct PointerCase
{
    const char* name;
    float x, y; // pixels from the top left
    bool held;  // the left button goes down once the pointer has rested there
    bool overGui;
};

// A button at (300, 302) sized 50 x 30 and a 300 x 200 panel at the top right of 1280 x 720; the rest
// of the screen is the see-through pass, which must leave the pointer to the game. A press held on the
// pass stays the game's, or its release would never reach the game and its HUD button would stay down.
const PointerCase PointerCases[] = {
    {"OnTheButton", 320, 315, false, true},        {"BesideTheButton", 360, 315, false, false},
    {"OnThePanel", 1100, 150, false, true},        {"OpenWorld", 640, 600, false, false},
    {"HeldOnTheOpenWorld", 640, 600, true, false}, {"HeldOnTheButton", 320, 315, true, true},
    {"HeldOnThePanel", 1100, 150, true, true},
};

class GuiPointer : public GuiSystemTest, public testing::WithParamInterface<PointerCase>
{
};

TEST_P(GuiPointer, IsTakenOnlyOverWidgetsAndPanels)
{
    panel.draw = [] {
        GUI::Button({300, 302, 50, 30}, "Go");
        GUI::BeginPanel("Tuning", 300, 200);
        GUI::PanelLabel("speed");
        GUI::EndPanel();
    };
    ImGui::GetIO().MousePos = ImVec2(GetParam().x, GetParam().y);

    runner.Step(2, 0.02f); // hovering is decided from the windows of the frame before
    ImGui::GetIO().MouseDown[ImGuiMouseButton_Left] = GetParam().held;
    runner.Step(3, 0.02f);

    EXPECT_EQ(gui.IsPointerOverGui(), GetParam().overGui);
}

INSTANTIATE_TEST_SUITE_P(Positions, GuiPointer, testing::ValuesIn(PointerCases),
                         [](const auto& info) { return std::string(info.param.name); });
