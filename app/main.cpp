#include "engine/app/HeadlessRunner.h"
#include "engine/app/WindowedRunner.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/gui/GuiSystem.h"
#include "engine/platform/Application.h"
#include "engine/platform/ProjectSettings.h"
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

namespace
{
// Enough frames for a headless run to load, settle and show a few seconds of play.
constexpr int DefaultHeadlessFrames = 300;

const char* const Usage = "usage: herocity [--headless] [--frames N] [--screenshot FILE] [--data-dir DIR] "
                          "[--scene NAME] [--seed N] [--width W] [--height H] [--help]\n";

constexpr std::string_view ValuedFlags[] = {"--frames", "--screenshot", "--data-dir", "--scene",
                                            "--seed",   "--width",      "--height"};

struct LaunchOptions
{
    bool headless = false;
    bool help = false;
    int frames = -1; // run until quit
    std::string screenshot;
    std::string dataDir;
    std::string scene;
    std::uint32_t seed = 0;
    bool hasSeed = false;
    int width = 1280;
    int height = 720;
};

template <typename Number> std::optional<Number> ParseNumber(std::string_view text)
{
    Number value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Reads the flags; a malformed one is reported and makes the result empty.
std::optional<LaunchOptions> ParseFlags(int argc, char** argv)
{
    LaunchOptions options;
    for (int i = 1; i < argc; ++i)
    {
        std::string_view flag = argv[i];
        if (flag == "--headless")
        {
            options.headless = true;
            continue;
        }
        if (flag == "--help")
        {
            options.help = true;
            continue;
        }
        if (std::find(std::begin(ValuedFlags), std::end(ValuedFlags), flag) == std::end(ValuedFlags))
        {
            Log::Error("herocity: unknown flag ", flag);
            return std::nullopt;
        }
        if (i + 1 >= argc)
        {
            Log::Error("herocity: ", flag, " needs a value");
            return std::nullopt;
        }
        std::string_view value = argv[++i];
        auto positive = [&](int& into) {
            std::optional<int> number = ParseNumber<int>(value);
            if (!number || *number <= 0)
                return false;
            into = *number;
            return true;
        };
        bool valid = true;
        if (flag == "--frames")
            valid = positive(options.frames);
        else if (flag == "--width")
            valid = positive(options.width);
        else if (flag == "--height")
            valid = positive(options.height);
        else if (flag == "--seed")
        {
            std::optional<std::uint32_t> seed = ParseNumber<std::uint32_t>(value);
            valid = seed.has_value();
            options.seed = seed.value_or(0);
            options.hasSeed = valid;
        }
        else if (flag == "--screenshot")
            options.screenshot = value;
        else if (flag == "--data-dir")
            options.dataDir = value;
        else if (flag == "--scene")
            options.scene = value;
        if (!valid)
        {
            Log::Error("herocity: ", flag, " takes a positive whole number, not '", value, "'");
            return std::nullopt;
        }
    }
    return options;
}

int RunHeadless(const LaunchOptions& options)
{
    HeadlessRunner runner;
    runner.SetScreenSize(options.width, options.height);
    if (options.hasSeed)
        runner.SetSeed(options.seed);
    if (!options.dataDir.empty())
        Application::SetPersistentDataPath(options.dataDir);
    RenderSystem& render = RenderSystem::Get();
    GuiSystem::Get(); // OnGUI runs headless too
    ProjectSettings::Load().Start(options.scene);
    int frames = options.frames > 0 ? options.frames : DefaultHeadlessFrames;
    int ran = 0;
    while (ran < frames && !Application::IsQuitRequested())
    {
        if (ran == frames - 1 && !options.screenshot.empty())
            render.RequestScreenshot(options.screenshot);
        runner.Step(HeadlessRunner::DefaultDelta);
        ++ran;
    }
    Application::NotifyQuit(); // before the runner's teardown runs OnDisable/OnDestroy
    Log::Info("herocity: ran ", ran, " headless frames of scene '", SceneManager::Get().GetActiveSceneName(), "'");
    return options.screenshot.empty() || render.WasLastScreenshotWritten() ? 0 : 1;
}

// Returns -1 when no window opens, so the caller can fall back to a headless run.
int RunWindowed(const LaunchOptions& options)
{
    WindowedRunner runner("herocity", options.width, options.height);
    if (!runner.IsOpen())
    {
        Log::Warning("herocity: no window (", runner.GetError(), "); running headless");
        return -1;
    }
    if (!options.dataDir.empty())
        Application::SetPersistentDataPath(options.dataDir);
    runner.GetRuntime().GetService<AudioSystem>().OpenDevice(); // headless runs stay on the silent device
    ProjectSettings::Load().Start(options.scene);
    const bool written = runner.Run(options.frames, options.screenshot);
    Application::NotifyQuit();
    return written ? 0 : 1;
}
} // namespace

int main(int argc, char** argv)
{
    std::optional<LaunchOptions> options = ParseFlags(argc, argv);
    if (!options)
    {
        std::fputs(Usage, stderr);
        return 2;
    }
    if (options->help)
    {
        std::fputs(Usage, stdout);
        return 0;
    }
    if (!options->headless)
        if (int result = RunWindowed(*options); result >= 0)
            return result;
    return RunHeadless(*options);
}
