#include "game/core/LoadSceneController.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/core/AsyncSceneLoader.h"
#include "game/core/MApplication.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A menu-like scene with one request for the bonus game (a small scene of the game's own) and a
// loading panel kept across the change, so a late ShowPanel would still be seen.
class LoadSceneControllerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        scenes.MarkPersistent(panel);
        panel.SetActive(false);
        controller.SetSceneToLoad(Constants::Scenes::BonusGame);
        controller.SetLoadPanel(&panel);
    }

    bool InBonusGame() { return scenes.GetActiveSceneName() == "BonusGame"; }

    HeadlessRunner runner;
    SceneManager& scenes = runner.GetRuntime().GetService<SceneManager>();
    GameObject& panel = runner.GetScene().CreateGameObject("LoadPanel");
    LoadSceneController& controller =
        runner.GetScene().CreateGameObject("Play").AddComponent<LoadSceneController>();
};

struct TimingCase
{
    const char* name;
    float timeScale;
    float delay;
    int frames; // of 20 ms after the request
    bool swapped;
};

// A paused game (time scale 0) still runs a request with no delay; one with a delay waits for time
// that does not pass.
const TimingCase TimingCases[] = {
    {"NoDelaySwapsAtTheEndOfTheFrame", 1.0f, 0.0f, 1, true},
    {"DelayNotYetOver", 1.0f, 1.0f, 49, false},
    {"DelayOver", 1.0f, 1.0f, 51, true},
    {"PausedNoDelayStillSwaps", 0.0f, 0.0f, 1, true},
    {"PausedDelayNeverComes", 0.0f, 1.0f, 200, false},
};

class LoadSceneControllerTiming : public LoadSceneControllerTest,
                                  public testing::WithParamInterface<TimingCase>
{
};

TEST_P(LoadSceneControllerTiming, SwapsWhenTheDelayHasPassedInScaledTime)
{
    runner.Step();
    runner.SetTimeScale(GetParam().timeScale);
    controller.SetDelay(GetParam().delay);
    controller.Load();
    runner.Step(GetParam().frames, 0.02f);

    EXPECT_EQ(InBonusGame(), GetParam().swapped);
    std::vector<int> sleeps =
        GetParam().swapped ? std::vector<int>{LoadSceneController::DirectLoadBlockMs} : std::vector<int>{};
    EXPECT_EQ(runner.GetClock().Sleeps(), sleeps) << "the direct load blocks once, for 500 ms";
}

INSTANTIATE_TEST_SUITE_P(Requests, LoadSceneControllerTiming, testing::ValuesIn(TimingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadSceneControllerTest, ThePanelNeverShowsOnceTheOldSceneIsGone)
{
    controller.Load();
    runner.Step(200, 0.02f);
    ASSERT_TRUE(InBonusGame());
    EXPECT_FALSE(panel.IsActiveSelf());
}

TEST_F(LoadSceneControllerTest, ThePanelShowsWhenTheOldSceneOutlastsTwoAndAHalfSeconds)
{
    controller.SetDelay(3.0f);
    controller.Load();
    runner.Step(124, 0.02f);
    EXPECT_FALSE(panel.IsActiveSelf());
    runner.Step(2, 0.02f);
    EXPECT_TRUE(panel.IsActiveSelf());
    EXPECT_FALSE(InBonusGame());
}

TEST_F(LoadSceneControllerTest, AMenuPageAskedForIsLeftForTheNextMenuOnlyWhenAsked)
{
    controller.Load();
    runner.Step();
    EXPECT_EQ(MApplication::GetMenuState(), Constants::MenuState::None);

    LoadSceneController& levels =
        runner.GetScene().CreateGameObject("Levels").AddComponent<LoadSceneController>();
    levels.SetSceneToLoad(Constants::Scenes::BonusGame);
    levels.SetMenuState(Constants::MenuState::Levels);
    levels.Load();
    runner.Step();
    EXPECT_EQ(MApplication::GetMenuState(), Constants::MenuState::Levels);
}

// The loader is kept across the change here, so the test can read what it showed last.
class AsyncSceneLoaderTest : public LoadSceneControllerTest
{
protected:
    void SetUp() override
    {
        LoadSceneControllerTest::SetUp();
        scenes.MarkPersistent(loader.GetGameObject());
        controller.SetLoader(&loader);
    }

    AsyncSceneLoader& loader = runner.GetScene().CreateGameObject("Loader").AddComponent<AsyncSceneLoader>();
};

TEST_F(AsyncSceneLoaderTest, TheSpinnerTurnsFromHalfASecondAndTheBarFollowsTheLoad)
{
    runner.Step();
    controller.Load();
    runner.Step(); // the request's own frame
    ASSERT_TRUE(loader.IsLoading());

    runner.Step(23, 0.02f); // 0.48 s after the request
    EXPECT_EQ(loader.GetAngle(), 0.0f);
    EXPECT_EQ(loader.GetProgress(), 0.0f);
    runner.Step(2, 0.02f); // 0.52 s: the spinner's first step and the load's start
    EXPECT_EQ(loader.GetAngle(), AsyncSceneLoader::SpinStep);
    EXPECT_EQ(loader.GetProgress(), 0.0f) << "the bar starts empty";

    std::vector<float> progress;
    for (int frame = 0; frame < 10 && !InBonusGame(); ++frame)
    {
        runner.Step();
        progress.push_back(loader.GetProgress());
    }
    EXPECT_TRUE(InBonusGame());
    EXPECT_EQ(progress, (std::vector<float>{0.9f})) << "the bar shows the document read before the switch";
    runner.Step();
    EXPECT_FALSE(loader.IsLoading()) << "the bar goes once the new scene is in";
    EXPECT_TRUE(runner.GetClock().Sleeps().empty()) << "the asynchronous load never blocks the frame";
}

struct LayoutCase
{
    const char* name;
    int width;
    int height;
    Rect back;
    Rect spinner;
};

// The spinner's x and side come from whole-number divisions of the width; its y from a division of
// the height that keeps its fraction.
const LayoutCase LayoutCases[] = {
    {"Hd", 1280, 720, {128, 576, 1024, 36}, {576, 400, 128, 128}},
    {"Laptop", 1366, 768, {136.6f, 614.4f, 1092.8f, 38.4f}, {615, 426.6667f, 136, 136}},
};

class AsyncSceneLoaderLayout : public testing::TestWithParam<LayoutCase>
{
};

TEST_P(AsyncSceneLoaderLayout, PlacesTheBarAndTheSpinnerByTheScreensSize)
{
    AsyncSceneLoader::Layout layout = AsyncSceneLoader::LayoutFor(GetParam().width, GetParam().height);
    const Rect expected[] = {GetParam().back, GetParam().back, GetParam().spinner};
    const Rect actual[] = {layout.back, layout.bar, layout.spinner};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-3f) << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-3f) << i;
        EXPECT_NEAR(actual[i].width, expected[i].width, 1e-3f) << i;
        EXPECT_NEAR(actual[i].height, expected[i].height, 1e-3f) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, AsyncSceneLoaderLayout, testing::ValuesIn(LayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });
