#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>
#include <utility>
#include <vector>

class LoadSceneController;
class PerformanceTest;
class Slider;
class Text;

// The device test at every start: with enough memory it runs its groups of tests one after another
// (the tests of a group at once), stops as soon as the mean score falls below the middle threshold,
// and turns the mean into a quality level. A good score stores the level, records the test as done
// and goes to the menu; a poor one stores the lowest level and lets the player choose on the result
// panel between the menu anyway and a bonus game.
class PerformanceDetecting : public Component
{
public:
    struct TestGroup
    {
        std::string Name;
        std::vector<Ref<PerformanceTest>> PerformanceTests;

        void Reflect(FieldVisitor& visitor);
    };

    static constexpr float LoadIndicatorDelay = 3.5f; // seconds

    // The stored flag "PerformanceDetected": the player has been let through to the menu.
    static bool IsPerformanceDetected();
    static void SetPerformanceDetected(bool detected);
    // The quality level a score earns; 0 for none (a poor or undefined score).
    int LevelFor(float score) const;

    void Reflect(FieldVisitor& visitor) override;
    void ListMethods(MethodList& methods) override;

    void Init();
    void StartTestGrop();
    void EndTest(float score, PerformanceTest& test);
    float CalcResult() const; // the mean of the recorded scores; NaN while there is none
    void Conclude(float res);
    void ShowProgress();
    void ShowLoad();
    void PlayAnyway();
    void PlayBonusGame();

    bool IsConcluded() const { return testEnd; }
    int GetGroupIndex() const { return index; }
    std::size_t GetRecordedCount() const { return testResults.size(); }

protected:
    void OnStart() override;
    void OnFixedUpdate() override;
    void OnGUI() override;

private:
    bool IsGroupRunning() const;

    float resultToUltraQuality = 95.0f;
    float resultToHighQuality = 70.0f;
    float resultToMidQuality = 50.0f; // also where the test stops early
    float resultToLowQuality = 20.0f;
    float minRam = 600.0f; // megabytes
    std::vector<TestGroup> testGroups;
    Ref<GameObject> resultPanel;
    Ref<GameObject> load2;
    Ref<LoadSceneController> mainMenuLoader;
    Ref<LoadSceneController> bonusGameLoader;
    Ref<Slider> progressBar;
    Ref<Text> progressText;
    Ref<Text> test; // shows the memory size
    bool isDebug = false;

    float detectingTime = 0.0f; // seconds still expected
    float maximumTime = 0.0f;
    int index = 0;
    std::vector<std::pair<const PerformanceTest*, float>> testResults; // in the order first recorded
    bool testEnd = false;
    bool startTesting = false;
    std::string memoryText;
};
