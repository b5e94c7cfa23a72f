/*
 * Checks the static application and screen state against real scene objects: which hooks and
 * listeners hear a notification, what a static reset restores, which addresses are opened, and
 * where data and screenshots land. Each test creates its HeadlessRunner before it changes any
 * static state, then calls the static functions and compares a recorded log, a file on disk or
 * captured errors with the expected outcome. The address and screenshot tests are driven by
 * tables, one test per row.
 */
#include "engine/platform/Application.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/platform/Screen.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include <unistd.h>

namespace
{
// Writes each application hook it gets into a shared log.
class AppListener : public Component
{
public:
    // Must be set before any hook arrives, because the hooks use it without a null check.
    std::vector<std::string>* log = nullptr;

protected:
    void OnApplicationFocus(bool focused) override { log->push_back(focused ? "focus" : "blur"); }
    void OnApplicationPause(bool paused) override { log->push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { log->push_back("quit"); }
};
} // namespace

class ApplicationTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The disabled listener gets the log too, so a hook that wrongly reached it would show up
        // as an extra entry.
        enabled.log = &log;
        disabled.log = &log;
        disabled.SetEnabled(false);
    }

    HeadlessRunner runner;
    // Both references are initialised from the runner's scene, so the runner has to stay declared
    // above them.
    AppListener& enabled = runner.GetScene().CreateGameObject("Listener").AddComponent<AppListener>();
    AppListener& disabled = runner.GetScene().CreateGameObject("Off").AddComponent<AppListener>();
    std::vector<std::string> log;
};

TEST_F(ApplicationTest, NotificationsReachEnabledComponentsThenStaticListeners)
{
    Application::FocusChanged().Add(
        [this](bool focused) { log.push_back(focused ? "static focus" : "static blur"); });
    Application::PauseChanged().Add(
        [this](bool paused) { log.push_back(paused ? "static pause" : "static resume"); });
    Application::Quitting().Add([this] { log.push_back("static quit"); });

    Application::NotifyFocus(false);
    Application::NotifyPause(true);
    Application::NotifyPause(false);
    Application::NotifyQuit();

    // Comparing the whole log checks order and count together: a hook on the disabled component
    // would put a second "blur" before "static blur".
    EXPECT_EQ(log, (std::vector<std::string>{"blur", "static blur", "pause", "static pause", "resume",
                                             "static resume", "quit", "static quit"}));
}

TEST_F(ApplicationTest, StaticStateReturnsToItsFirstValues)
{
    Application::SetFlags({true, false, true, false});
    Application::SetSystemMemorySize(512);
    Application::Quit();
    Application::FocusChanged().Add([this](bool) { log.push_back("stale listener"); });
    Screen::SetSize(800, 600);
    // Shows that the setters took effect; without this, the checks after the reset could pass on
    // values that had never changed.
    ASSERT_TRUE(Application::IsAndroid());
    ASSERT_EQ(Application::SystemMemorySize(), 512);

    StaticReset::RunAll();

    EXPECT_FALSE(Application::IsAndroid());
    EXPECT_FALSE(Application::IsEditor());
    EXPECT_TRUE(Application::IsPlaying());
    EXPECT_TRUE(Application::IsDevelopmentBuild());
    EXPECT_FALSE(Application::IsQuitRequested());
    EXPECT_GT(Application::SystemMemorySize(), 64) << "the machine's own figure again";
    EXPECT_EQ(Screen::Width(), 1920);
    Application::NotifyFocus(true);
    // The component still hears the notification because it belongs to the scene, while the
    // listener added to the static event is gone; otherwise "stale listener" would follow "focus".
    EXPECT_EQ(log, (std::vector<std::string>{"focus"}));
}

struct UrlCase
{
    const char* name;
    const char* url;
    bool opens;
};

// Rows come in close pairs: an encoded space (%20) passes while a literal one is refused, and a
// scheme in capitals passes while a valid address inside other text does not.
const UrlCase UrlCases[] = {
    {"Https", "https://example.com/page?id=1&x=%20", true},
    {"Http", "http://example.com", true},
    {"SchemeInCapitals", "HTTPS://EXAMPLE.COM", true},
    {"Ftp", "ftp://example.com/file", false},
    {"File", "file:///etc/passwd", false},
    {"Script", "javascript:alert(1)", false},
    {"NoScheme", "example.com", false},
    {"SchemeOnly", "https://", false},
    {"SchemeInsideText", "see https://example.com", false},
    {"SpaceWouldSplitArguments", "https://example.com/a b", false},
    {"LineBreak", "https://example.com/\n--flag", false},
    {"Empty", "", false},
};

class ApplicationUrl : public testing::TestWithParam<UrlCase>
{
};

TEST_P(ApplicationUrl, OpensOnlyWebAddresses)
{
    HeadlessRunner runner;
    std::vector<std::string> opened;
    // The opener is replaced by a recorder, so accepted rows start no browser.
    Application::SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
    LogCapture capture;

    EXPECT_EQ(Application::OpenURL(GetParam().url), GetParam().opens);

    if (GetParam().opens)
    {
        // The address must arrive unchanged, so the row in capitals is expected in capitals.
        EXPECT_EQ(opened, (std::vector<std::string>{GetParam().url}));
    }
    else
    {
        // A refusal needs both halves: the opener is not called and an error says why.
        EXPECT_TRUE(opened.empty());
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "only http and https"));
    }
}

// The row name becomes the end of the test's name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ApplicationUrl, testing::ValuesIn(UrlCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ApplicationPathsTest, DataFolderIsOverridableAndCreated)
{
    HeadlessRunner runner;
    std::filesystem::path folder = std::filesystem::temp_directory_path() / ("herocity-app-test-" + std::to_string(getpid())) / "nested";
    // Clears leftovers of an earlier process with the same id. Neither level exists afterwards, so
    // the parent has to be created along with "nested".
    std::filesystem::remove_all(folder.parent_path());
    Application::SetPersistentDataPath(folder.string());

    EXPECT_EQ(Application::PersistentDataPath(), folder.string());
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_TRUE(std::filesystem::exists(Application::DataPath() + "/config")) << "the assets folder";
    std::filesystem::remove_all(folder.parent_path());
}

// The expected picture is the 8 x 4 screen times superSize: 2 gives 16 x 8, while 0 and -3 give
// the same 8 x 4 as 1.
struct ShotCase
{
    const char* name;
    int superSize;
    int width; // of the picture, from an 8 x 4 screen
    int height;
};

class ApplicationScreenshot : public testing::TestWithParam<ShotCase>
{
};

TEST_P(ApplicationScreenshot, LandsInTheDataFolderAtTheEndOfTheFrame)
{
    HeadlessRunner runner;
    std::string pattern = (std::filesystem::temp_directory_path() / "herocity-shot-XXXXXX").string();
    // mkdtemp replaces the X's in the string itself, so the folder path may only be taken from it
    // afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr); // its own folder: the rows run side by side
    std::filesystem::path folder = pattern;
    Application::SetPersistentDataPath(folder.string());
    RenderSystem::Get().SetScreenSize(8, 4);

    std::string path = Application::CaptureScreenshot("screen.png", GetParam().superSize);
    // Must be read before the step, since the step is what writes the file.
    bool writtenAtOnce = std::filesystem::exists(path);
    runner.Step();

    EXPECT_EQ(path, (folder / "screen.png").string());
    EXPECT_FALSE(writtenAtOnce) << "taken after the frame is drawn, not when asked";
    Image shot = Image::ReadPng(path);
    EXPECT_EQ(shot.GetWidth(), GetParam().width);
    EXPECT_EQ(shot.GetHeight(), GetParam().height);
    std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(SuperSizes, ApplicationScreenshot,
                         testing::Values(ShotCase{"One", 1, 8, 4}, ShotCase{"Two", 2, 16, 8},
                                         ShotCase{"Zero", 0, 8, 4}, ShotCase{"Negative", -3, 8, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScreenTest, RefusesSizesThatAreNoScreen)
{
    HeadlessRunner runner;
    LogCapture capture;
    Screen::SetSize(1280, 720);
    // One bad side refuses the whole call, so the size stays 1280 x 720; with the refused dpi that
    // makes the two errors counted below.
    Screen::SetSize(0, 720);
    Screen::SetDpi(-3);
    EXPECT_EQ(Screen::Width(), 1280);
    EXPECT_EQ(Screen::Height(), 720);
    EXPECT_EQ(Screen::Dpi(), 96.0f);
    EXPECT_EQ(capture.Count(LogLevel::Error), 2);
}
