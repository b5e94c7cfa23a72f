/*
 * Runs the device test as a chain of callbacks. OnStart calls Init, which either concludes at once
 * for lack of memory or starts the first group; each test that ends calls EndTest, which records
 * its score and then waits or moves index on and starts the next group, until Conclude closes the
 * run. The scores in testResults belong to the whole run, not to one group. The progress display
 * runs beside this on the fixed step and follows the expected time, not the tests themselves;
 * Conclude joins the two by setting that time to zero.
 */
#include "game/core/PerformanceDetecting.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodList.h"
#include "engine/core/Time.h"
#include "engine/gui/GUI.h"
#include "engine/platform/Application.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/BaseProfile.h"
#include "game/core/LoadSceneController.h"
#include "game/core/PerformanceTest.h"
#include "game/core/QualityManager.h"
#include "game/core/SystemSettingsList.h"

#include <algorithm>
#include <limits>

static const bool performanceDetectingType =
    ComponentTypes::Register<PerformanceDetecting>("PerformanceDetecting");

namespace
{
const std::string DetectedKey = EnumToName(SystemSettingsListNames, SystemSettingsList::PerformanceDetected);

// An unset reference is passed over, so a scene may leave out the panel or the load indicator.
void SetActive(const Ref<GameObject>& object, bool active)
{
    if (GameObject* found = object.Get())
        found->SetActive(active);
}
} // namespace

void PerformanceDetecting::TestGroup::Reflect(FieldVisitor& visitor)
{
    visitor.Field("Name", Name);
    visitor.Field("PerformanceTests", PerformanceTests);
}

bool PerformanceDetecting::IsPerformanceDetected()
{
    // A profile without the key counts as not yet tested.
    return BaseProfile::ResolveValue<bool>(DetectedKey, false);
}

void PerformanceDetecting::SetPerformanceDetected(bool detected)
{
    BaseProfile::StoreValue(detected, DetectedKey);
}

// The thresholds are tried from the highest down, so the first one passed decides. With the
// defaults a score of 70 fails 70 > 70, passes 70 > 50 and earns the middle level.
int PerformanceDetecting::LevelFor(float score) const
{
    // Strict comparisons, written so that an undefined (NaN) score earns no level.
    if (score > resultToUltraQuality)
        return QualityManager::UltraQualityLevelIndex;
    if (score > resultToHighQuality)
        return QualityManager::HighQualityLevelIndex;
    if (score > resultToMidQuality)
        return QualityManager::MidQualityLevelIndex;
    if (score > resultToLowQuality)
        return QualityManager::LowQualityLevelIndex;
    // Conclude reads 0 as "no level", so no real quality level may have that index.
    return 0;
}

void PerformanceDetecting::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    // These strings are the keys a scene document uses. Some differ from the member names, so
    // renaming a member must leave its string alone.
    visitor.Field("ResultToUltraQuality", resultToUltraQuality);
    visitor.Field("ResultToHighQuality", resultToHighQuality);
    visitor.Field("ResultToMidQuality", resultToMidQuality);
    visitor.Field("ResultToLowQuality", resultToLowQuality);
    visitor.Field("MinRam", minRam);
    visitor.Field("TestGroups", testGroups);
    visitor.Field("ResultPanel", resultPanel);
    visitor.Field("Load_2", load2);
    visitor.Field("MainMenuLoader", mainMenuLoader);
    visitor.Field("BonusGameLoader", bonusGameLoader);
    visitor.Field("ProgressBar", progressBar);
    visitor.Field("ProgressText", progressText);
    visitor.Field("Test", test);
    visitor.Field("IsDebug", isDebug);
}

void PerformanceDetecting::ListMethods(MethodList& methods)
{
    Component::ListMethods(methods);
    // OnStart invokes ShowLoad by this string, so the two must stay the same.
    methods.Add("ShowLoad", &PerformanceDetecting::ShowLoad);
    methods.Add("PlayAnyway", &PerformanceDetecting::PlayAnyway);
    methods.Add("PlayBonusGame", &PerformanceDetecting::PlayBonusGame);
}

void PerformanceDetecting::OnStart()
{
    Init();
    Invoke("ShowLoad", LoadIndicatorDelay);
}

void PerformanceDetecting::Init()
{
    startTesting = true;
    int memory = Application::SystemMemorySize();
    memoryText = std::to_string(memory);
    if (Text* shown = test.Get())
        shown->SetText(memoryText);
    // Strict, so with the default of 600 a device with exactly 600 MB is tested and one with 599
    // is not.
    if (minRam > static_cast<float>(memory))
    {
        // Zero passes none of the default thresholds, so this leads to the result panel. It also
        // leaves detectingTime at 0, so ShowProgress takes its finished branch and never divides
        // by a maximumTime still at 0.
        Conclude(0.0f);
        return;
    }
    index = 0;
    StartTestGrop();
    float expected = 0.0f;
    for (const TestGroup& group : testGroups)
    {
        // The tests of a group run at once, so a group lasts as long as its longest test. Groups
        // of 2 s and 1 s together, then 1 s, give 2 + 1 = 3 s.
        float longest = 0.0f;
        for (const Ref<PerformanceTest>& member : group.PerformanceTests)
            if (const PerformanceTest* found = member.Get())
                longest = std::max(longest, found->GetDetectingTime());
        expected += longest;
    }
    // StartTestGrop may already have concluded, for example with no groups. The zero set by
    // Conclude must then stand, or the bar would count down a finished run.
    if (!testEnd)
        detectingTime = expected;
    maximumTime = expected;
    if (Slider* bar = progressBar.Get())
        bar->SetMaxValue(maximumTime);
}

// Starts the group at index, or concludes when the groups have run out or the mean is too low. The
// first call has no scores yet: the mean is NaN, NaN < resultToMidQuality is false, and so the
// group starts.
void PerformanceDetecting::StartTestGrop()
{
    float mean = CalcResult();
    // The index is tested before testGroups is read below, as EndTest moves it past the last
    // group.
    if (index >= static_cast<int>(testGroups.size()) || mean < resultToMidQuality)
    {
        Conclude(mean);
        return;
    }
    TestGroup& group = testGroups[static_cast<std::size_t>(index)];
    bool anyStarted = false;
    for (const Ref<PerformanceTest>& member : group.PerformanceTests)
        if (PerformanceTest* found = member.Get())
        {
            // The callback is set before Init, so that a test can report from the moment it
            // starts.
            found->SetEndTestingEvent([this](float score, PerformanceTest& ended) { EndTest(score, ended); });
            found->Init();
            anyStarted = true;
        }
    if (!anyStarted)
    {
        // A group with no test would never end: go on to the next.
        ++index;
        StartTestGrop();
    }
}

// Called by each test as it ends, scored or not. A test that is not scored skips the recording but
// still counts towards the end of its group.
void PerformanceDetecting::EndTest(float score, PerformanceTest& ended)
{
    if (testEnd)
        return; // a test of an abandoned group finishing late
    if (!ended.IsNotReturnResults())
    {
        // A test is known by its address and holds one entry. If it stands in two groups, its
        // later score replaces the earlier one instead of weighing twice in the mean.
        auto recorded = std::find_if(testResults.begin(), testResults.end(),
                                     [&](const auto& entry) { return entry.first == &ended; });
        if (recorded != testResults.end())
            recorded->second = score;
        else
            testResults.emplace_back(&ended, score);
    }
    // Keeps waiting while others run and the mean is not too low. In a group of two, a first score
    // of 60 waits for the second test and 45 does not. The negated form also waits when the mean
    // is NaN, after a test that is not scored.
    if (IsGroupRunning() && !(CalcResult() < resultToMidQuality))
        return;
    // An early stop comes this way too: StartTestGrop sees the low mean and concludes instead of
    // starting a group.
    ++index;
    StartTestGrop();
}

bool PerformanceDetecting::IsGroupRunning() const
{
    if (index >= static_cast<int>(testGroups.size()))
        return false;
    for (const Ref<PerformanceTest>& member : testGroups[static_cast<std::size_t>(index)].PerformanceTests)
        if (const PerformanceTest* found = member.Get(); found && !found->IsEnd())
            return true;
    return false;
}

// The mean covers every score recorded so far, across groups: 80 from the first and 59 from the
// second give 69.5, which is the middle level.
float PerformanceDetecting::CalcResult() const
{
    if (testResults.empty())
        return std::numeric_limits<float>::quiet_NaN();
    float sum = 0.0f;
    for (const auto& [ended, score] : testResults)
        sum += score;
    return sum / static_cast<float>(testResults.size());
}

// Ends the run. From here testEnd makes EndTest ignore late tests, and the zero time makes the
// next fixed step show 100%.
void PerformanceDetecting::Conclude(float res)
{
    testEnd = true;
    detectingTime = 0.0f;
    int level = LevelFor(res);
    if (level != 0)
    {
        QualityManager::ChangeQuality(level, false);
        SetPerformanceDetected(true);
        SetActive(resultPanel, false);
        if (LoadSceneController* loader = mainMenuLoader.Get())
            loader->Load();
        return;
    }
    // The detected flag stays unset here; PlayAnyway sets it if the player goes on to the menu.
    SetActive(resultPanel, true);
    QualityManager::ChangeQuality(QualityManager::LowQualityLevelIndex, false);
}

void PerformanceDetecting::OnFixedUpdate()
{
    if (startTesting)
        ShowProgress();
}

void PerformanceDetecting::ShowProgress()
{
    // Counts on below zero after the end, as startTesting stays set; the branch below then only
    // repeats the same final state.
    detectingTime -= Time::FixedDeltaTime();
    Slider* bar = progressBar.Get();
    Text* text = progressText.Get();
    if (detectingTime <= 0.0f)
    {
        if (text)
            text->SetText("100%");
        if (bar)
        {
            bar->SetValue(bar->GetMaxValue());
            bar->GetGameObject().SetActive(false);
        }
        return;
    }
    // With 0.75 s of 3 s gone, detectingTime is 2.25 and done is 0.25: the bar, whose range is in
    // seconds, gets 0.75 and the text 25%.
    float done = 1.0f - detectingTime / maximumTime;
    if (bar)
        bar->SetValue(done * maximumTime);
    // The cast cuts the fraction off, so 99.9 shows as 99% and 100% is left to the finished
    // branch.
    if (text)
        text->SetText(std::to_string(static_cast<int>(done * 100.0f)) + "%");
}

void PerformanceDetecting::ShowLoad()
{
    SetActive(load2, true);
}

void PerformanceDetecting::PlayAnyway()
{
    SetActive(resultPanel, false);
    SetPerformanceDetected(true);
    if (LoadSceneController* loader = mainMenuLoader.Get())
        loader->Load();
}

// Leaves the detected flag as it is, so playing the bonus game does not count as passing the
// device test.
void PerformanceDetecting::PlayBonusGame()
{
    SetActive(resultPanel, false);
    if (LoadSceneController* loader = bonusGameLoader.Get())
        loader->Load();
}

void PerformanceDetecting::OnGUI()
{
    if (!isDebug)
        return;
    GUI::Box(Rect(0, 0, 900, 260), {}, Color(0.5f, 0.5f, 0.5f, 0.8f));
    // The result reads as NaN until a score is recorded, and the second line counts recorded
    // scores, not tests that ended without one.
    const std::string lines[] = {
        "Result: " + std::to_string(CalcResult()),
        "Test ended: " + std::to_string(testResults.size()),
        "RAM: " + memoryText,
    };
    GUIStyle shadow;
    shadow.fontSize = 62.0f;
    shadow.color = Color::Black;
    GUIStyle label;
    label.fontSize = 60.0f;
    float y = 10.0f;
    for (const std::string& line : lines)
    {
        // The shadow is a second, larger label two pixels down and right.
        GUI::Label(Rect(12.0f, y + 2.0f, 880.0f, 80.0f), line, shadow);
        GUI::Label(Rect(10.0f, y, 880.0f, 80.0f), line, label);
        // Three rows of 80 from y = 10 end at 250, inside the box of 260; a fourth would need a
        // taller box.
        y += 80.0f;
    }
}
