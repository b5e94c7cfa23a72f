/*
 * Runs the splash headless, with the channel set on the bridge or answered by the recording host,
 * and steps game time to see when the next scene becomes active. The parameterized tests cover the
 * channels and the start-up hook; the single ones cover paused time, the demo scene and a missing
 * panel. The last three check content instead: the bridge's template values, the notices' texts
 * and the bridge in each listed scene file.
 */
#include "game/ui/Health.h"

#include "engine/core/AssetFiles.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/core/LocalizationManager.h"
#include "game/core/LocalizationText.h"
#include "game/core/TestProfileStore.h"
#include "game/ui/HostBridgeTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class HealthTest : public testing::Test
{
protected:
    const std::string& Active() { return SceneManager::Get().GetActiveSceneName(); }
    GameObject* Find(const std::string& path) { return kit.runner.GetRuntime().Find(path); }
    // Whether the notice child is shown; Find sees only active objects.
    bool NoticeShown(const char* channel) { return Find(std::string("Canvas/Advice/") + channel) != nullptr; }

    HostBridgeTestKit kit;
    TestProfileStore profile{"health"};
};

// One channel on one platform and what the splash must do with it. In rows that don't wait the
// notice is null and never looked at, since the test returns before that check.
struct ChannelCase
{
    const char* name;
    const char* channel;
    HostPlatform platform; // the desktop reads the scene's cache, the phone asks the host
    bool waits;            // shows the panel for its seconds instead of going on at once
    const char* notice;    // the notice shown, or none
    const char* lang;
};

const ChannelCase ChannelCases[] = {
    {"None", "none", HostPlatform::Desktop, false, nullptr, "zh"},
    {"Overseas", "overseas", HostPlatform::Desktop, false, nullptr, "en"},
    {"Hwedu", "hwedu", HostPlatform::Desktop, false, nullptr, "zh"},
    {"Vivo", "vivo", HostPlatform::Desktop, true, "vivo", "zh"},
    {"Oppo", "oppo", HostPlatform::Desktop, true, "oppo", "zh"},
    {"Hwiaa", "hwiaa", HostPlatform::Desktop, true, "hwiaa", "zh"},
    // The bridge's own starting cache: a panel, but no channel of its own.
    {"DesktopDefaultCache", "xiaomi", HostPlatform::Desktop, true, nullptr, "zh"},
    {"PhoneOppo", "oppo", HostPlatform::Phone, true, "oppo", "zh"},
    {"PhoneOverseas", "overseas", HostPlatform::Phone, false, nullptr, "en"},
};

class HealthChannel : public HealthTest, public testing::WithParamInterface<ChannelCase>
{
};

TEST_P(HealthChannel, GoesOnAsTheChannelSaysAndSetsTheLanguage)
{
    const ChannelCase& row = GetParam();
    // Stores the opposite of the expected language, so the checks below fail if OnStart leaves the
    // player's choice alone.
    profile.Live().SetString(LocalizationManager::LanguageKey, row.lang == std::string("en") ? "zh" : "en");
    SceneManager::Get().LoadScene(Health::SceneName);
    // The bridge is set up between the load and the first step because OnStart reads the channel
    // during that step.
    Constant& bridge = Constant::instance();
    HostBridgeTestKit::SetPlatform(bridge, row.platform);
    bridge.sChannel = row.channel;
    // The host gets the same channel as the cache, so the row holds whichever of the two the
    // platform makes the bridge read.
    kit.host.SetAnswer("getChannel", std::string(row.channel));

    kit.runner.Step();

    EXPECT_EQ(profile.Live().GetString(LocalizationManager::LanguageKey), row.lang) << "over the stored one";
    EXPECT_EQ(LocalizationManager::GetInstance().GetLanguage(), row.lang);
    if (!row.waits)
    {
        EXPECT_EQ(Active(), "PerformanceDetecting");
        return;
    }
    ASSERT_EQ(Active(), Health::SceneName);
    EXPECT_NE(Find("Canvas/Advice"), nullptr);
    // The null test comes first because a std::string must not be built from a null pointer. With
    // a null notice, all three are expected hidden.
    for (const char* notice : {"vivo", "oppo", "hwiaa"})
        EXPECT_EQ(NoticeShown(notice), row.notice && notice == std::string(row.notice)) << notice;
    kit.runner.Step(148, 0.02f); // 2.98 s of game time in all
    EXPECT_EQ(Active(), Health::SceneName);
    // Two more steps bring the total to 3.02 s, just past ShownSeconds, so the pair of checks pins
    // the change to within a few frames.
    kit.runner.Step(2, 0.02f);
    EXPECT_EQ(Active(), "PerformanceDetecting");
}

// The row's name becomes part of the test's name, so it has to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Channels, HealthChannel, testing::ValuesIn(ChannelCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HealthTest, TheSplashWaitsForGameTime)
{
    SceneManager::Get().LoadScene(Health::SceneName);
    Constant::instance().sChannel = "vivo";
    // Runs OnStart at normal speed, so the delayed call is already pending when time stops.
    kit.runner.Step();
    kit.runner.SetTimeScale(0.0f);
    // 300 steps of 0.02 s would be 6 s, twice the splash's wait, if the time scale were not 0.
    kit.runner.Step(300, 0.02f);
    EXPECT_EQ(Active(), Health::SceneName) << "a paused game keeps the notice up";
}

struct StartupCase
{
    const char* name;
    const char* sceneFlag; // --scene, empty when none was named
    const char* first;     // the scene the run starts with
    const char* active;    // the scene active afterwards
};

// The first row is redirected from Menu to the splash. The second names a scene, so no hook is
// added. The third is already in the splash and must not load it again.
const StartupCase StartupCases[] = {
    {"NoSceneNamed", "", "Menu", Health::SceneName},
    {"SceneNamed", "Menu", "Menu", "Menu"},
    {"StartedInTheSplash", "", Health::SceneName, Health::SceneName},
};

class HealthStartup : public HealthTest, public testing::WithParamInterface<StartupCase>
{
};

TEST_P(HealthStartup, TheHookSendsOnlyAnUnnamedStartToTheSplash)
{
    SceneManager& scenes = SceneManager::Get();
    int splashLoads = 0;
    // Listens before the first load, so a run starting in the splash counts that load as its one;
    // a reload by Initialize would make it two.
    scenes.SceneLoaded.Add(
        [&splashLoads](const std::string& name, LoadSceneMode) { splashLoads += name == Health::SceneName; });
    Health::AddStartup(scenes, GetParam().sceneFlag);

    scenes.LoadScene(GetParam().first);

    EXPECT_EQ(Active(), GetParam().active);
    EXPECT_EQ(splashLoads, Active() == Health::SceneName ? 1 : 0) << "loaded once at most";
}

INSTANTIATE_TEST_SUITE_P(Starts, HealthStartup, testing::ValuesIn(StartupCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HealthTest, TheDemoShowsTheVivoNoticeForItsSeconds)
{
    SceneManager::Get().LoadScene("HealthDemo");
    kit.runner.Step();
    ASSERT_EQ(Active(), "HealthDemo");
    EXPECT_TRUE(NoticeShown("vivo"));
    EXPECT_FALSE(NoticeShown("oppo"));
    // 150 steps of 0.02 s are the full 3 s, on top of the step that ran OnStart.
    kit.runner.Step(150, 0.02f);
    EXPECT_EQ(Active(), "PerformanceDetecting");
}

TEST_F(HealthTest, ASplashWithoutItsPanelSaysSoAndStillGoesOn)
{
    // The objects are made by hand rather than loaded, which leaves the panel reference unset.
    // "vivo" is a channel that waits, so this takes the delayed path without a panel.
    kit.AddBridge(HostPlatform::Desktop).sChannel = "vivo";
    kit.runner.GetScene().CreateGameObject("Health").AddComponent<Health>();
    // Has to exist before the steps, since the error is logged from OnStart.
    LogCapture log;

    kit.runner.Step(151, 0.02f);

    EXPECT_TRUE(log.Contains(LogLevel::Error, "no advice panel"));
    EXPECT_EQ(Active(), "PerformanceDetecting");
}

TEST_F(HealthTest, TheBridgeTemplateCarriesTheDesktopsAnswers)
{
    // No step follows the load, so the values checked are those the scene gives the bridge, before
    // any frame has run.
    SceneManager::Get().LoadScene(Health::SceneName);
    GameObject* node = Find(DefaultHostCallbackObject);
    ASSERT_NE(node, nullptr);
    ASSERT_NE(node->GetComponent<RewardNode>(), nullptr);
    Constant* bridge = node->GetComponent<Constant>();
    ASSERT_NE(bridge, nullptr);

    EXPECT_FALSE(bridge->isTest);
    EXPECT_EQ(bridge->sChannel, "overseas") << "English, no notice, no host pages";
    EXPECT_FALSE(bridge->bReward) << "no video is offered where none can be shown";
    EXPECT_EQ(bridge->nAge, 18);
    EXPECT_EQ(bridge->nStatus, 0);
    EXPECT_TRUE(bridge->bAdProj);
    EXPECT_EQ(bridge->nPlan, 0);
}

TEST_F(HealthTest, TheAdvicePanelHasANoticeInBothLanguagesPerNoticeChannel)
{
    SceneManager::Get().LoadScene(Health::SceneName);
    // Starts from the active canvas and goes on through Transform::Find, because the runtime's
    // Find would miss a notice that is switched off.
    GameObject* panel = kit.runner.GetRuntime().Find("Canvas");
    ASSERT_NE(panel, nullptr);
    const LocalizationManager::Table zh = LocalizationManager::LoadTable("zh");
    const LocalizationManager::Table en = LocalizationManager::LoadTable("en");
    for (const char* channel : {"vivo", "oppo", "hwiaa"})
    {
        Transform* notice = panel->GetTransform().Find(std::string("Advice/") + channel);
        ASSERT_NE(notice, nullptr) << channel;
        LocalizationText* text = notice->GetGameObject().GetComponent<LocalizationText>();
        ASSERT_NE(text, nullptr) << channel;
        // The key is looked up in both tables because the panel's text can be shown in either
        // language; a key in only one of them fails here.
        EXPECT_TRUE(zh.contains(text->GetKey())) << channel;
        EXPECT_TRUE(en.contains(text->GetKey())) << channel;
    }
}

TEST_F(HealthTest, EveryScenePastTheSplashThatCallsTheBridgeCarriesOne)
{
    // Reads the scene files as JSON without loading the scenes. A failed ASSERT ends the whole
    // test, so the scenes after it go unchecked.
    for (const char* scene : {"health", "Menu", "Game"})
    {
        std::optional<std::string> text = AssetFiles::ReadText(std::string("scenes/") + scene + ".json");
        ASSERT_TRUE(text) << scene;
        JsonReadResult document = JsonReader::Read(*text);
        ASSERT_TRUE(document.IsOk()) << scene;
        int bridges = 0;
        for (const JsonValue& object : document.value.Find("objects")->Items())
            if (const JsonValue* name = object.Find("template"))
                bridges += name->GetString() == "HostBridge";
        // Exactly one: a second bridge in a scene fails just as a missing one does.
        EXPECT_EQ(bridges, 1) << scene;
    }
}
