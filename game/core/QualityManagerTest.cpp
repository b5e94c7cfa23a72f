/*
 * Checks the quality levels from a stored choice to the engine state it leads to, in a headless
 * scene with a test profile and one main camera. Tests write the profile by key or through
 * ChangeQuality, then either read it straight back or call StartGameScene and look at the camera,
 * the fog and the shader detail after the deferred step. Passing false as setNow leaves the camera
 * and fog untouched, so what they show later comes from the scene's start. Parameterised tables
 * cover level changes and stored values outside their range.
 */
#include "game/core/QualityManager.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/ui/Slider.h"
#include "game/core/BaseProfile.h"
#include "game/core/QualitySlider.h"
#include "game/core/SystemSettingsList.h"
#include "game/core/TestProfileStore.h"
#include "game/core/UnderwaterEffect.h"
#include "game/core/WaitingPanelController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A game scene's worth of quality: the main camera, and the widgets of a settings screen (the four
// level buttons and the far clip slider) when a test loads them.
class QualityManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // 1000 belongs to no level, so a camera that still has it was not touched and one at 250
        // or 650 was set.
        camera.SetFarClipPlane(1000.0f);
        camera.SetBackgroundColor(Sky);
        camera.SetClearFlags(CameraClear::Skybox);
    }

    static void Store(const std::string& key, int value) { BaseProfile::StoreValue(value, key); }
    // -1 marks a missing key; it is no valid level, clip plane or count.
    static int Stored(const std::string& key) { return BaseProfile::ResolveValue<int>(key, -1); }
    static bool IsStored(const std::string& key) { return BaseProfile::HasKey(key); }

    // The game scene starting: its manager and waiting panel, then the frames until the deferred
    // engine step has run.
    void StartGameScene()
    {
        GameObject& manager = runner.GetScene().CreateGameObject("QualityManager");
        // The waiting panel is there before the manager starts, so SetQuality defers the engine
        // step instead of applying it at once with a warning.
        manager.AddComponent<WaitingPanelController>();
        manager.AddComponent<QualityManager>();
        runner.Step(3, 0.02f);
    }

    static inline const Color Sky{0.7f, 0.77f, 0.86f, 1.0f};
    static inline const std::string LevelKey = "QualityLevel";
    static inline const std::string FarClipKey = "FarClipPlane";
    HeadlessRunner runner;
    TestProfileStore profile{"quality"};
    // Built after runner, which provides the scene, and tagged so that Camera::GetMain finds it.
    Camera& camera = [this]() -> Camera& {
        GameObject& object = runner.GetScene().CreateGameObject("Main Camera");
        object.SetTag(Camera::MainCameraTag);
        return object.AddComponent<Camera>();
    }();
};

// One level change and what must be found afterwards; change is a plain function pointer, so its
// lambdas cannot capture.
struct LevelChangeCase
{
    const char* name;
    void (*change)();
    int level; // stored; -1 for none
    int farClip;
    int pedestrians;
    int vehicles;
    int shaderLod;
    bool cameraOptimization;
};

// Before each row the profile holds 7 pedestrians and 4 vehicles; a level change never touches the
// camera, only what is stored and the shader level of detail.
const LevelChangeCase LevelChangeCases[] = {
    {"DeviceTestHighKeepsTheCounts", [] { QualityManager::ChangeQuality(8, false); }, 8, 450, 7, 4, 800,
     false},
    {"LowSetsTheCountsToThree", [] { QualityManager::ChangeQuality(QualityLvls::Low, false); }, 6, 180, 3, 3,
     600, true},
    {"HighAfterLowKeepsThree",
     [] {
         // Low replaces 7 and 4 with 3 and 3, and High only keeps what it finds, so the earlier
         // counts do not return.
         QualityManager::ChangeQuality(QualityLvls::Low, false);
         QualityManager::ChangeQuality(QualityLvls::High, false);
     },
     8, 450, 3, 3, 800, false},
    {"UltraButton", [] { QualityManager::ChangeQuality(QualityLvls::Ultra, false); }, 9, 650, 7, 4, 900,
     false},
    {"NumberOutsideTheLevelsIsLow", [] { QualityManager::ChangeQuality(12, false); }, 6, 180, 3, 3, 600,
     true},
    {"ButtonValueOutsideTheLevelsDoesNothing",
     [] { QualityManager::ChangeQuality(static_cast<QualityLvls>(7), false); }, -1, -1, 7, 4, 900, false},
};

class QualityLevelChange : public QualityManagerTest, public testing::WithParamInterface<LevelChangeCase>
{
};

TEST_P(QualityLevelChange, StoresTheLevelsSettingsAndItsShaderDetail)
{
    Store("MaxCountPedestrians", 7);
    Store("MaxCountVehicles", 4);
    GetParam().change();

    // The row that does nothing expects -1 here for a key never written, and 900 below, the shader
    // detail before any level is applied.
    EXPECT_EQ(Stored(LevelKey), GetParam().level);
    EXPECT_EQ(Stored(FarClipKey), GetParam().farClip);
    EXPECT_EQ(QualityManager::CountPedestrians(), GetParam().pedestrians);
    EXPECT_EQ(QualityManager::CountVehicles(), GetParam().vehicles);
    EXPECT_EQ(Shader::GetGlobalMaximumLOD(), GetParam().shaderLod);
    EXPECT_EQ(QualityManager::m_ShaderLod, GetParam().shaderLod);
    EXPECT_EQ(QualityManager::CameraOptimization(), GetParam().cameraOptimization);
    EXPECT_EQ(camera.GetFarClipPlane(), 1000.0f) << "the camera changes only when the game scene starts";
}

INSTANTIATE_TEST_SUITE_P(Levels, QualityLevelChange, testing::ValuesIn(LevelChangeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One quality table, the engine's: its rows 6 to 9 must agree with the game's levels.
TEST_F(QualityManagerTest, TheEnginesRowsSixToNineMatchTheGamesLevels)
{
    const int clips[] = {QualityManager::LowQualityClipPlane, QualityManager::MidQualityClipPlane,
                         QualityManager::HighQualityClipPlane, QualityManager::UltraQualityClipPlane};
    for (int level = QualityManager::LowQualityLevelIndex; level <= QualityManager::UltraQualityLevelIndex;
         ++level)
    {
        // QualityLevel is the engine's row type here, not the manager's method of that name.
        const QualityLevel& row = QualitySettings::GetLevel(level);
        // The clips start at level 6, so level 8 reads clips[2], 450.
        EXPECT_EQ(row.drawDistance, static_cast<float>(clips[level - QualityManager::LowQualityLevelIndex]))
            << level;
        EXPECT_EQ(row.shaderLOD, QualityManager::ShaderLodFor(level)) << level;
    }
}

TEST_F(QualityManagerTest, TheGameSceneAppliesTheStoredSettingsTwoFramesIn)
{
    QualityManager::ChangeQuality(QualityLvls::Ultra, false);
    StartGameScene();

    EXPECT_EQ(QualitySettings::GetQualityLevel(), 9);
    EXPECT_EQ(camera.GetFarClipPlane(), 650.0f);
    EXPECT_TRUE(RenderSettings::GetFog());
    EXPECT_EQ(RenderSettings::GetFogMode(), FogMode::Linear);
    EXPECT_EQ(RenderSettings::GetFogStartDistance(), 162.0f) << "650 / 4 in whole numbers";
    EXPECT_EQ(RenderSettings::GetFogEndDistance(), 650.0f);
}

TEST_F(QualityManagerTest, AStoredLevelFiveIsLowForTheGameAndFiveForTheEngine)
{
    // Written by key, since ChangeQuality would turn 5 into 6 before storing it.
    Store(LevelKey, 5);
    EXPECT_EQ(QualityManager::QualityLvl(), QualityLvls::Low);
    StartGameScene();

    EXPECT_EQ(QualitySettings::GetQualityLevel(), 5) << "passed on unchanged";
    EXPECT_EQ(Shader::GetGlobalMaximumLOD(), 600) << "the game's detail wins over the preset's 900";
}

// The game scene's start asks for the waiting panel in its first frame (frame 0 here).
TEST_F(QualityManagerTest, TheWaitingPanelHidesOnTheTenthFrameAndTheSettingsApplyTwoFramesIn)
{
    QualityManager::ChangeQuality(QualityLvls::Mid, false);
    GameObject& panel = runner.GetScene().CreateGameObject("Panel");
    // The panel starts hidden, so a 1 in shown means that the request brought it up.
    panel.SetActive(false);
    GameObject& manager = runner.GetScene().CreateGameObject("QualityManager");
    manager.AddComponent<WaitingPanelController>().SetPanel(&panel);
    manager.AddComponent<QualityManager>();

    std::vector<int> shown;
    std::vector<int> applied;
    for (int frame = 0; frame <= 11; ++frame)
    {
        runner.Step();
        shown.push_back(panel.IsActiveSelf() ? 1 : 0);
        // 250 is the far clip of Mid, and the camera comes from 1000, so an exact match tells that
        // the deferred step has run.
        applied.push_back(camera.GetFarClipPlane() == 250.0f ? 1 : 0);
    }
    // At the second end of frame: after the request's own frame and the next have been drawn.
    EXPECT_EQ(applied, (std::vector<int>{0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(shown, (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0}))
        << "hidden in the tenth frame after it";
}

TEST_F(QualityManagerTest, AFarClipChosenOnTheSliderSurvivesARestartUntilTheLevelChanges)
{
    QualityManager::ChangeQuality(QualityLvls::High, false);
    GameObject& settings = runner.GetScene().CreateGameObject("FarClip");
    GameObject& bar = runner.GetScene().CreateGameObject("Slider");
    bar.GetTransform().SetParent(&settings.GetTransform(), false);
    Slider& slider = bar.AddComponent<Slider>();
    settings.AddComponent<QualitySlider>();
    // No frame has run yet, so the range and value must be in place as soon as the component is
    // added.
    EXPECT_EQ(slider.GetMinValue(), 180.0f);
    EXPECT_EQ(slider.GetMaxValue(), 650.0f);
    EXPECT_EQ(slider.GetValue(), 450.0f) << "it shows the stored far clip plane";

    // Moving the slider replaces the level's 450 in the profile; OnStart passes the stored 300 on,
    // and the fog then starts at 300 / 4 = 75.
    slider.SetValue(300.0f);
    StartGameScene();
    EXPECT_EQ(camera.GetFarClipPlane(), 300.0f);
    EXPECT_EQ(Stored(FarClipKey), 300);
    EXPECT_EQ(RenderSettings::GetFogStartDistance(), 75.0f);

    // A level change brings its own far clip and drops the 300. No frame runs before the checks,
    // so the slider has to follow within the call.
    QualityManager::ChangeQuality(QualityLvls::Mid, false);
    EXPECT_EQ(Stored(FarClipKey), 250);
    EXPECT_EQ(slider.GetValue(), 250.0f) << "the slider follows the level change";
}

// A value planted in the profile and what the getter must make of it: the nearer end of the range,
// so 0 gives 180 and 9000 gives 650.
struct BadStoredCase
{
    const char* name;
    const char* key;
    int stored;
    int read;
};

const BadStoredCase BadStoredCases[] = {
    {"FarClipZero", "FarClipPlane", 0, 180},
    {"FarClipBeyondTheCity", "FarClipPlane", 9000, 650},
    {"OnePedestrian", "MaxCountPedestrians", 1, 3},
    {"ElevenVehicles", "MaxCountVehicles", 11, 10},
};

class QualityBadStoredValue : public QualityManagerTest, public testing::WithParamInterface<BadStoredCase>
{
};

TEST_P(QualityBadStoredValue, IsBroughtIntoItsRangeWithALogAndStoredSo)
{
    Store(GetParam().key, GetParam().stored);
    LogCapture log;
    // The key picks the getter under test, and it is called once, so exactly one error may be
    // logged.
    int read = std::string(GetParam().key) == "FarClipPlane"          ? QualityManager::FarClipPlane()
               : std::string(GetParam().key) == "MaxCountPedestrians" ? QualityManager::CountPedestrians()
                                                                      : QualityManager::CountVehicles();
    EXPECT_EQ(read, GetParam().read);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(std::to_string(GetParam().stored)));
    // Stored does not clamp, so this proves that the corrected value was written back and not just
    // returned.
    EXPECT_EQ(Stored(GetParam().key), GetParam().read);
}

INSTANTIATE_TEST_SUITE_P(Profile, QualityBadStoredValue, testing::ValuesIn(BadStoredCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QualityManagerTest, CountsPassedOnAreTheClampedOnes)
{
    std::vector<int> pedestrians;
    std::vector<int> vehicles;
    // No manager exists here: the static events and setters work without one.
    QualityManager::CountPedestriansChanged.Add([&](int count) { pedestrians.push_back(count); });
    QualityManager::CountVehiclesChanged.Add([&](int count) { vehicles.push_back(count); });
    QualityManager::SetCountPedestrians(1);
    QualityManager::SetCountVehicles(11);
    // One element each: a set raises its event once, with 1 lifted to 3 and 11 lowered to 10.
    EXPECT_EQ(pedestrians, std::vector<int>{3});
    EXPECT_EQ(vehicles, std::vector<int>{10});
    EXPECT_EQ(Stored("MaxCountPedestrians"), 3);
    EXPECT_EQ(Stored("MaxCountVehicles"), 10);
}

// The distance fog of the level must come back when the camera surfaces, and so must the sky.
TEST_F(QualityManagerTest, SurfacingBringsBackTheLevelsFogAndTheCamerasSky)
{
    QualityManager::ChangeQuality(QualityLvls::High, false);
    GameObject& water = runner.GetScene().CreateGameObject("Underwater");
    UnderwaterEffect& underwater = water.AddComponent<UnderwaterEffect>();
    StartGameScene();
    // Fog at level 8 runs from 450 / 4 = 112 to 450; these are the values surfacing has to
    // restore.
    ASSERT_EQ(RenderSettings::GetFogStartDistance(), 112.0f);
    ASSERT_EQ(RenderSettings::GetFogEndDistance(), 450.0f);

    underwater.SetDepth(5.0f); // the camera at 0 is below the surface
    runner.Step();
    ASSERT_TRUE(underwater.IsEffectEnabled());
    EXPECT_EQ(camera.GetClearFlags(), CameraClear::SolidColor);
    // Only compared with the level's 450, which leaves the underwater distance itself free to
    // change.
    EXPECT_LT(RenderSettings::GetFogEndDistance(), 450.0f);

    camera.GetTransform().SetPosition({0, 10, 0});
    runner.Step();
    EXPECT_FALSE(underwater.IsEffectEnabled());
    EXPECT_TRUE(RenderSettings::GetFog());
    EXPECT_EQ(RenderSettings::GetFogStartDistance(), 112.0f);
    EXPECT_EQ(RenderSettings::GetFogEndDistance(), 450.0f);
    EXPECT_EQ(camera.GetClearFlags(), CameraClear::Skybox);
    // Sky and Skybox were set in SetUp, so both must return from before the dive, not from a
    // default.
    EXPECT_EQ(camera.GetBackgroundColor(), Sky);
}
