/*
 * Drives a real window through WindowedRunner and checks what comes out: screenshot pixels, frames
 * run, input delivered and warnings logged. The fixture builds a scene with one tagged camera and
 * a frame counter, which its tests read after stepping the runner. Input is simulated by putting
 * SDL events in the queue, so an event has to be pushed before the Step or Run that is meant to
 * see it. The camera cases at the end build a runner of their own, because the fixture's scene
 * already holds a camera.
 */
#include "engine/app/WindowedRunner.h"

#include "engine/app/WindowTestKit.h"

#include "engine/core/Log.h"
#include "engine/gui/GuiSystem.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <unistd.h>

namespace
{
constexpr int Width = 320;
constexpr int Height = 240;

// Counts its updates, and keeps spaceDown true once a frame has seen the press, so a test can look
// at it after later frames too.
class FrameCounter : public Component
{
public:
    int frames = 0;
    bool spaceDown = false;

protected:
    void OnUpdate() override
    {
        ++frames;
        spaceDown = spaceDown || Input::GetKeyDown(KeyCode::Space);
    }
};

void PushWindowEvent(SDL_Window* window, Uint8 what)
{
    // Value-initialised, so the fields not set below are zero rather than stray stack contents.
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(window);
    event.window.event = what;
    SDL_PushEvent(&event);
}

void PushKey(SDL_Keycode key, SDL_Scancode scancode, bool down)
{
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = scancode;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&event);
}
} // namespace

// A real window under Xvfb; skipped where no display opens.
class WindowedRunnerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A skip in SetUp also returns from it and keeps the test body from running, so the bodies
        // can use runner and counter without a null check.
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no display: run under xvfb-run";
        runner = std::make_unique<WindowedRunner>("WindowedRunnerTest", Width, Height);
        if (!runner->IsOpen())
            GTEST_SKIP() << runner->GetError();
        GameObject& eye = runner->GetScene().CreateGameObject("Eye");
        eye.SetTag(Camera::MainCameraTag);
        Camera& camera = eye.AddComponent<Camera>();
        camera.SetClearFlags(CameraClear::SolidColor);
        camera.SetBackgroundColor({0.2f, 0.6f, 0.4f, 1.0f});
        // A borrowed pointer into the runner's scene, to be used only while runner lives.
        counter = &eye.AddComponent<FrameCounter>();
    }

    std::unique_ptr<WindowedRunner> runner;
    FrameCounter* counter = nullptr;
};

TEST_F(WindowedRunnerTest, LastFrameIsReadBackWithTheOverlayOverTheClearColour)
{
    // The process id in the name keeps test processes running side by side from overwriting each
    // other's picture.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("WindowedRunnerTest-" + std::to_string(getpid()) + ".png"))
            .string();
    // A file left by an earlier run must not pass for this run's screenshot.
    std::filesystem::remove(path);

    ASSERT_TRUE(runner->Run(3, path).screenshotWritten);

    EXPECT_EQ(counter->frames, 3);
    EXPECT_EQ(Screen::Width(), Width);
    EXPECT_EQ(Screen::Height(), Height);
    const Image shot = Image::ReadPng(path);
    ASSERT_EQ(shot.GetWidth(), Width);
    ASSERT_EQ(shot.GetHeight(), Height);
    // Two pixels in from the bottom right, far from the overlay. Red is in the top byte, then
    // green, then blue: the clear colour 0.2, 0.6, 0.4 times 255 gives 51, 153, 102, and 3 either
    // way allows for rounding.
    const std::uint32_t corner = shot.GetPixel(Width - 2, Height - 2);
    EXPECT_NEAR(int(corner >> 24), 51, 3);
    EXPECT_NEAR(int((corner >> 16) & 255), 153, 3);
    EXPECT_NEAR(int((corner >> 8) & 255), 102, 3);
    // The overlay's white figures in the top left corner (the image's first rows are the screen's top).
    int bright = 0;
    // Looks at 192 x 36 pixels and counts those with both red and blue above 200. The background
    // has 51 and 102 there, so it cannot add to the count.
    for (int y = 8; y < 44; ++y)
        for (int x = 8; x < 200; ++x)
            if (const std::uint32_t p = shot.GetPixel(x, y); (p >> 24) > 200 && ((p >> 8) & 255) > 200)
                ++bright;
    EXPECT_GT(bright, 50) << "no overlay text";
    std::filesystem::remove(path);
}

struct QuitCase
{
    const char* name;
    std::function<void(SDL_Window*)> ask;
    int frames; // in all, counting the one before the request
};

// The test has already run one frame when it asks. The two SDL events are met by a second frame,
// hence 2; Application::Quit lets no further frame start, hence 1.
const QuitCase QuitCases[] = {
    {"WindowClosed", [](SDL_Window* window) { PushWindowEvent(window, SDL_WINDOWEVENT_CLOSE); }, 2},
    {"SystemQuit",
     [](SDL_Window*) {
         SDL_Event event{};
         event.type = SDL_QUIT;
         SDL_PushEvent(&event);
     },
     2},
    {"GameQuit", [](SDL_Window*) { Application::Quit(); }, 1},
};

class WindowedRunnerQuit : public WindowedRunnerTest, public testing::WithParamInterface<QuitCase>
{
};

// A window's request arrives with the next frame's events and that frame still runs whole; the game's
// own request stops the loop before another frame starts.
TEST_P(WindowedRunnerQuit, EndsTheRunAfterTheFrameInProgress)
{
    runner->Step();
    // The window is found through the GL context current on this thread, so the runner must exist
    // by now.
    GetParam().ask(SDL_GL_GetCurrentWindow());

    // The 100 is only an upper bound: were the request lost, the counter would reach 101 and the
    // test would fail instead of hanging. No path is passed, and screenshotWritten is still
    // expected to be true.
    EXPECT_TRUE(runner->Run(100).screenshotWritten);

    EXPECT_EQ(counter->frames, GetParam().frames);
}

INSTANTIATE_TEST_SUITE_P(Requests, WindowedRunnerQuit, testing::ValuesIn(QuitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowedRunnerTest, KeysFromTheWindowReachTheGame)
{
    PushKey(SDLK_SPACE, SDL_SCANCODE_SPACE, true);

    runner->Step();

    EXPECT_TRUE(counter->spaceDown);
}

// F1 from the window, through the platform input: each press flips the overlay once, however many
// frames the key stays down.
TEST_F(WindowedRunnerTest, F1ShowsOrHidesTheFrameTimeOverlay)
{
    const GuiSystem& gui = runner->GetRuntime().GetService<GuiSystem>();
    ASSERT_TRUE(gui.IsOverlayVisible());

    // The key stays down over two steps. A toggle driven by the held state would flip twice and
    // leave the overlay visible again, which the check below would catch.
    PushKey(SDLK_F1, SDL_SCANCODE_F1, true);
    runner->Step();
    runner->Step();
    EXPECT_FALSE(gui.IsOverlayVisible());

    // The release gets a frame of its own, so that the next key-down is a new press and not a
    // continued hold.
    PushKey(SDLK_F1, SDL_SCANCODE_F1, false);
    runner->Step();
    PushKey(SDLK_F1, SDL_SCANCODE_F1, true);
    runner->Step();
    EXPECT_TRUE(gui.IsOverlayVisible());
}

// A click in window pixels (from the top left) reaches the UI toolkit as a touch on the right element,
// and is not kept by the debug GUI drawn over the same window.
TEST_F(WindowedRunnerTest, AClickInTheWindowPressesAButtonOfTheUI)
{
    GameObject& canvas = runner->GetScene().CreateGameObject("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    GameObject& ok = runner->GetScene().CreateGameObject("Ok");
    ok.GetTransform().SetParent(&canvas.GetTransform(), false);
    RectTransform& rect = ok.AddComponent<RectTransform>();
    // The click lands at pixel (80, 60), which is 80 left of and 60 above the window's centre. The
    // position here is 4.5 times that, -360 and 270, so the test expects 4.5 canvas units to a
    // pixel.
    rect.SetAnchoredPosition({-360, 270}); // the middle of the window's upper left quarter
    rect.SetSizeDelta({400, 200});
    ok.AddComponent<UIImage>();
    int clicks = 0;
    ok.AddComponent<Button>().Clicked.Add([&clicks] { ++clicks; });
    WindowTestKit::WaitForFocus(*runner);
    WindowTestKit::Click(*runner, Width / 4, Height / 4);

    EXPECT_EQ(clicks, 1);
}

namespace
{
struct CameraCase
{
    const char* name;
    bool withCamera;
    int warnings;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CameraCase; without it a failing case would be printed as raw bytes.
void PrintTo(const CameraCase& cameraCase, std::ostream* out)
{
    *out << cameraCase.name;
}

// The warnings are totals over a run of three frames, so 1 means said once and not once a frame.
const CameraCase CameraCases[] = {
    {"NoCameraIsSaidOnce", false, 1},
    {"ACameraIsQuiet", true, 0},
};
} // namespace

class WindowedRunnerCamera : public testing::TestWithParam<CameraCase>
{
};

TEST_P(WindowedRunnerCamera, AWindowWithoutACameraIsSaidOnce)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display: run under xvfb-run";
    WindowedRunner runner("WindowedRunnerCamera", Width, Height);
    if (!runner.IsOpen())
        GTEST_SKIP() << runner.GetError();
    if (GetParam().withCamera)
        runner.GetScene().CreateGameObject("Eye").AddComponent<Camera>();
    // Opened after the scene is ready, so the count is about the run itself.
    LogCapture log;

    runner.Run(3);

    int said = 0;
    // Each matching entry adds 1: both the level and the text must fit, so other warnings do not
    // disturb the count.
    for (const LogEntry& entry : log.Entries())
        said += entry.level == LogLevel::Warning && entry.text.find("no enabled camera") != std::string::npos;
    EXPECT_EQ(said, GetParam().warnings);
}

INSTANTIATE_TEST_SUITE_P(Cameras, WindowedRunnerCamera, testing::ValuesIn(CameraCases),
                         [](const auto& info) { return std::string(info.param.name); });
