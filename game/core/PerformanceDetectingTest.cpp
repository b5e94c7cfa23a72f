/*
 * Drives the device test through a scene built from a JSON document, with tests that end only when
 * told to. Load sets the memory size, reads the document and steps once, after which a case ends
 * its tests by hand and checks the level, the flag, the panel and the scene requests. Since an
 * ending test calls back directly, the whole conclusion has happened by the time End returns.
 * Further tests check the panel's choices, the progress bar's countdown and the scoring of
 * FpsTest.
 */
#include "game/core/PerformanceDetecting.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/BaseProfile.h"
#include "game/core/FpsTest.h"
#include "game/core/LoadSceneController.h"
#include "game/core/QualityManager.h"
#include "game/core/SystemSettingsList.h"
#include "game/core/TestProfileStore.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
// A test whose score the test script gives.
class ScriptedTest : public PerformanceTest
{
public:
    // Tells whether the test's group was ever started.
    int inits = 0;

    void Init() override
    {
        // The base clears the end mark, without which the group would take a restarted test as
        // finished.
        PerformanceTest::Init();
        ++inits;
    }
    void EndTesting() override { CallEndTestingEvent(result, *this); }
    void End(float score)
    {
        // Stored first, because EndTesting reports whatever result holds.
        result = score;
        EndTesting();
    }
};

// The scene document names this type, so it must be registered before Load reads one.
const bool scriptedTestType = ComponentTypes::Register<ScriptedTest>("ScriptedTest");
} // namespace

// A device-test scene in a document: scripted tests A, B and N (N's score not counted) in the
// groups a case asks for, a result panel, a progress bar and text, and the two scene requests.
class PerformanceDetectingTest : public testing::Test
{
protected:
    // The memory size is set on Application and not on the scene, so it is reset here to keep one
    // case's figure out of the next.
    void TearDown() override { Application::SetSystemMemorySize(0); }

    // The groups are JSON objects joined by commas. Any extra text lands right after the last
    // field of the component, so it must bring its own leading comma.
    void Load(const std::string& groups, int memory = 2048, const char* extra = "")
    {
        Application::SetSystemMemorySize(memory);
        std::string document = R"({"objects": [
            {"name": "A", "components": [{"type": "ScriptedTest", "DetectingTime": 2}]},
            {"name": "B", "components": [{"type": "ScriptedTest", "DetectingTime": 1}]},
            {"name": "N", "components": [{"type": "ScriptedTest", "DetectingTime": 1, "IsNotReturnResults": true}]},
            {"name": "Menu", "components": [{"type": "LoadSceneController", "SceneToLoad": 0}]},
            {"name": "Bonus", "components": [{"type": "LoadSceneController", "SceneToLoad": 3}]},
            {"name": "UI", "children": [{"name": "Panel", "active": false}]},
            {"name": "Bar", "components": [{"type": "RectTransform"}, {"type": "Slider"}]},
            {"name": "Percent", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
            {"name": "Memory", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
            {"name": "Detecting", "components": [{"type": "PerformanceDetecting", "TestGroups": [)" +
                               groups + R"(], "ResultPanel": "UI/Panel", "MainMenuLoader": "Menu",
             "BonusGameLoader": "Bonus", "ProgressBar": "Bar", "ProgressText": "Percent", "Test": "Memory")" +
                               extra + "}]}]}";
        JsonReadResult read = JsonReader::Read(document);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(read.IsOk()) << read.error->ToString();
        SceneManager::Get().LoadSceneFromDocument("PerformanceDetecting", read.value);
        runner.Step(); // the start: the first group begins
    }

    // The object and its component must both be in the document, as neither lookup is checked.
    template <typename T> T& Get(const char* name)
    {
        return *runner.GetRuntime().Find(name)->GetComponent<T>();
    }
    // A request shows as a pending delayed call on the loader, so a case can check it without the
    // scene being changed.
    bool IsRequested(const char* loader) { return Get<LoadSceneController>(loader).IsInvoking("DelayLoad"); }
    bool IsPanelShown()
    {
        return runner.GetRuntime().Find("UI")->GetTransform().Find("Panel")->GetGameObject().IsActiveSelf();
    }
    // Tells a stored level from one that QualityLevel might report with nothing stored.
    static bool IsLevelStored()
    {
        return BaseProfile::HasKey(EnumToName(SystemSettingsListNames, SystemSettingsList::QualityLevel));
    }

    HeadlessRunner runner;
    TestProfileStore profile{"device-test"};
};

// One run: the groups and memory going in, the scores in the order they arrive, and the state
// expected afterwards.
struct ConclusionCase
{
    const char* name;
    std::string groups;
    int memory;
    // May hold fewer entries than there are tests, which leaves the others running, as in the case
    // where a score of 60 waits for B.
    std::vector<std::pair<const char*, float>> ends; // the scripted tests' scores, in order
    bool concluded;
    // In these cases 9 stands for a score above 95, 8 above 70, 7 above 50 and 6 for the lowest
    // level. 6 is also stored when the panel is shown, so it needs the detected and panel columns
    // to tell the two outcomes apart.
    int level; // stored; 0 for none stored
    bool detected;
    bool panel;
    // Can be lower than the number of ends: an unscored test adds nothing, and neither does one
    // that ends after the conclusion.
    std::size_t recorded;
    // Null where the case makes no such check.
    const char* neverStarted; // a test whose group must not begin
};

// Fragments for the TestGroups array. The groups name their tests by object, so B can serve both
// in the pair and alone in the second group.
const std::string One = R"({"Name": "One", "PerformanceTests": ["A"]})";
const std::string Pair = R"({"Name": "Pair", "PerformanceTests": ["A", "B"]})";
const std::string Second = R"({"Name": "Second", "PerformanceTests": ["B"]})";
const std::string WithUnscored = R"({"Name": "Unscored", "PerformanceTests": ["A", "N"]})";
const std::string OnlyUnscored = R"({"Name": "Unscored", "PerformanceTests": ["N"]})";

// Thresholds 95, 70, 50 (also the early stop) and 20, all strict; 600 MB of memory at least.
const ConclusionCase ConclusionCases[] = {
    {"TooLittleMemoryShowsThePanelAtOnce", One, 599, {}, true, 6, false, true, 0, "A"},
    {"EnoughMemoryRunsTheTests", One, 600, {{"A", 96}}, true, 9, true, false, 1, nullptr},
    {"Exactly95IsHigh", One, 2048, {{"A", 95}}, true, 8, true, false, 1, nullptr},
    {"Exactly70IsMid", One, 2048, {{"A", 70}}, true, 7, true, false, 1, nullptr},
    {"Exactly20ShowsThePanel", One, 2048, {{"A", 20}}, true, 6, false, true, 1, nullptr},
    {"JustAbove20IsLow", One, 2048, {{"A", 20.5f}}, true, 6, true, false, 1, nullptr},
    {"FirstGroupMean40StopsBeforeTheSecond",
     One + "," + Second,
     2048,
     {{"A", 40}},
     true,
     6,
     true,
     false,
     1,
     "B"},
    {"GoodFirstGroupGoesOnToTheSecond",
     One + "," + Second,
     2048,
     {{"A", 80}, {"B", 59}},
     true,
     7,
     true,
     false,
     2,
     nullptr},
    {"Mean60WaitsForThePendingTest", Pair, 2048, {{"A", 60}}, false, 0, false, false, 1, nullptr},
    {"Mean45ConcludesAndTheLateEndIsIgnored",
     Pair,
     2048,
     {{"A", 45}, {"B", 100}},
     true,
     6,
     true,
     false,
     1,
     nullptr},
    {"UnscoredTestEndsTheGroupButAddsNothing",
     WithUnscored,
     2048,
     {{"N", 0}, {"A", 96}},
     true,
     9,
     true,
     false,
     1,
     nullptr},
    {"NoScoreAtAllShowsThePanel", OnlyUnscored, 2048, {{"N", 99}}, true, 6, false, true, 0, nullptr},
};

// The base fixture is already a gtest Test, so the parameter comes in through WithParamInterface
// rather than TestWithParam.
class PerformanceDetectingConclusion : public PerformanceDetectingTest,
                                       public testing::WithParamInterface<ConclusionCase>
{
};

TEST_P(PerformanceDetectingConclusion, TurnsTheMeanScoreIntoALevelOrThePanel)
{
    const ConclusionCase& row = GetParam();
    Load(row.groups, row.memory);
    // The order matters: with A at 45 the run is over before B reports 100, so B's score must
    // leave no trace. Were B first, the mean would be 72.5.
    for (const auto& [test, score] : row.ends)
        Get<ScriptedTest>(test).End(score);

    PerformanceDetecting& detecting = Get<PerformanceDetecting>("Detecting");
    EXPECT_EQ(detecting.IsConcluded(), row.concluded);
    // Without a stored level the row's 0 is compared, whatever QualityLevel would return.
    EXPECT_EQ(IsLevelStored() ? QualityManager::QualityLevel() : 0, row.level);
    EXPECT_EQ(PerformanceDetecting::IsPerformanceDetected(), row.detected);
    EXPECT_EQ(IsPanelShown(), row.panel);
    EXPECT_EQ(IsRequested("Menu"), row.detected) << "a level goes on to the menu, the panel waits";
    EXPECT_FALSE(IsRequested("Bonus"));
    EXPECT_EQ(detecting.GetRecordedCount(), row.recorded);
    if (row.neverStarted)
    {
        EXPECT_EQ(Get<ScriptedTest>(row.neverStarted).inits, 0);
    }
    // Holds for the low-memory case too, because Init writes the text before it checks the size.
    EXPECT_EQ(Get<Text>("Memory").GetText(), std::to_string(row.memory));
}

// gtest builds test names from these strings, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Scores, PerformanceDetectingConclusion, testing::ValuesIn(ConclusionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PerformanceDetectingTest, TheResultPanelsButtonsGoToTheMenuOrTheBonusGame)
{
    Load(One);
    // 10 is below the lowest threshold of 20, so the run ends on the panel.
    Get<ScriptedTest>("A").End(10);
    ASSERT_TRUE(IsPanelShown());

    // The bonus game comes first, because PlayAnyway sets the flag that must still be unset here.
    Get<PerformanceDetecting>("Detecting").PlayBonusGame();
    EXPECT_FALSE(IsPanelShown());
    EXPECT_TRUE(IsRequested("Bonus"));
    EXPECT_FALSE(PerformanceDetecting::IsPerformanceDetected()) << "the next menu sends the player back";

    Get<PerformanceDetecting>("Detecting").PlayAnyway();
    EXPECT_TRUE(IsRequested("Menu"));
    EXPECT_TRUE(PerformanceDetecting::IsPerformanceDetected());
}

TEST_F(PerformanceDetectingTest, TheBarCountsTheLongestTestOfEachGroupDown)
{
    // 0.25 has an exact binary form, so the sums below can be compared with EXPECT_EQ.
    runner.SetFixedDeltaTime(0.25f); // steps that add up exactly
    Load(Pair + "," + Second);       // 2 s, then 1 s
    Slider& bar = Get<Slider>("Bar");
    // A takes 2 s and B 1 s at the same time, then B alone 1 s: 2 + 1 = 3.
    EXPECT_EQ(bar.GetMaxValue(), 3.0f);

    // Three steps take 0.75 s off 3 s, a quarter of the whole.
    runner.StepPhysics(3);
    EXPECT_EQ(Get<Text>("Percent").GetText(), "25%");
    EXPECT_EQ(bar.GetValue(), 0.75f);
    // Twelve steps in all make 3 s, and the time left is exactly 0. No scripted test has ended, so
    // the clock alone fills the bar.
    runner.StepPhysics(9);
    EXPECT_EQ(Get<Text>("Percent").GetText(), "100%");
    EXPECT_FALSE(bar.GetGameObject().IsActiveSelf()) << "a full bar goes away";
}

// The expected scores follow frames / detectingTime / maxFps * 100: 174 frames in 3 s are 58 per
// second and score 100, while 149 are about 49.67 per second and score about 85.63.
struct FpsCase
{
    const char* name;
    int frames;
    float detectingTime;
    float maxFps;
    float score;
};

const FpsCase FpsCases[] = {
    {"AtTheTarget", 174, 3.0f, 58.0f, 100.0f},
    {"HeadlessFrames", 149, 3.0f, 58.0f, 85.63218f},
    {"HalfTheTarget", 29, 1.0f, 58.0f, 50.0f},
};

class FpsTestScore : public testing::TestWithParam<FpsCase>
{
};

TEST_P(FpsTestScore, IsTheMeanRateAgainstTheTarget)
{
    // Compares with a small tolerance, since 85.63218 is a rounded figure.
    EXPECT_FLOAT_EQ(FpsTest::Score(GetParam().frames, GetParam().detectingTime, GetParam().maxFps),
                    GetParam().score);
}

INSTANTIATE_TEST_SUITE_P(Rates, FpsTestScore, testing::ValuesIn(FpsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FpsTestRun, TheFrameThatEndsTheTestIsNotCounted)
{
    HeadlessRunner runner;
    FpsTest& test = runner.GetScene().CreateGameObject("Fps").AddComponent<FpsTest>();
    test.SetDetectingTime(1.0f);
    std::vector<float> scores;
    // Every report is collected, not just the last, so that a second one would show in the count.
    test.SetEndTestingEvent([&](float score, PerformanceTest&) { scores.push_back(score); });
    test.Init();

    runner.Step(4, 0.25f); // four frames reach the end; three are counted
    // An ASSERT, because the next line reads the first score.
    ASSERT_EQ(scores.size(), 1u);
    // Three counted frames in 1 s against a target of 58 give about 5.17; counting the fourth
    // would give about 6.90.
    EXPECT_FLOAT_EQ(scores[0], 3.0f * 100.0f / 58.0f);
    // Well past the end, to show that later frames bring no second report.
    runner.Step(10, 0.25f);
    EXPECT_EQ(scores.size(), 1u) << "a test ends once";
}
