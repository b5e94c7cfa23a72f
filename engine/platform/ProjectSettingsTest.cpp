/*
 * Checks how project settings are read and applied. The table-driven test feeds small JSON texts
 * through JsonReader and then FromDocument, comparing both fields and the logged errors with the
 * expected row. The two tests after it work on a live run made by HeadlessRunner, because Start
 * applies the physics step and loads a scene into the current run. One loads the real settings
 * file and starts from it; the other names a scene that does not exist.
 */
#include "engine/platform/ProjectSettings.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/AssetFiles.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct SettingsCase
{
    const char* name;
    const char* document;
    const char* firstScene;
    float fixedDeltaTime;
    const char* error; // a fragment of the one logged error, or null for none
};

const SettingsCase SettingsCases[] = {
    {"Complete", R"({"firstScene": "Game", "fixedDeltaTime": 0.01})", "Game", 0.01f, nullptr},
    {"StepLeftOut", R"({"firstScene": "Menu"})", "Menu", 0.02f, nullptr},
    {"ZeroStep", R"({"firstScene": "Menu", "fixedDeltaTime": 0})", "Menu", 0.02f, "fixedDeltaTime"},
    {"NegativeStep", R"({"firstScene": "Menu", "fixedDeltaTime": -0.02})", "Menu", 0.02f, "fixedDeltaTime"},
    {"NaNStep", R"({"firstScene": "Menu", "fixedDeltaTime": NaN})", "Menu", 0.02f, "fixedDeltaTime"},
    {"InfiniteStep", R"({"firstScene": "Menu", "fixedDeltaTime": Infinity})", "Menu", 0.02f,
     "fixedDeltaTime"},
    {"TextStep", R"({"firstScene": "Menu", "fixedDeltaTime": "0.02"})", "Menu", 0.02f, "fixedDeltaTime"},
    {"TinyStep", R"({"firstScene": "Menu", "fixedDeltaTime": 1e-9})", "Menu", 0.001f,
     "\"fixedDeltaTime\" of 1e-09 s is outside 0.001 to 0.1 s; using 0.001 s"},
    {"HugeStep", R"({"firstScene": "Menu", "fixedDeltaTime": 5})", "Menu", 0.1f, "using 0.1 s"},
    {"NoScene", R"({"fixedDeltaTime": 0.01})", "", 0.01f, "names no \"firstScene\""},
    {"EmptyScene", R"({"firstScene": ""})", "", 0.02f, "names no \"firstScene\""},
    {"SceneNotText", R"({"firstScene": 1})", "", 0.02f, "names no \"firstScene\""},
    {"NotAnObject", R"(["Game"])", "", 0.02f, "not an object"},
};

class ProjectSettingsDocument : public testing::TestWithParam<SettingsCase>
{
};
} // namespace

TEST_P(ProjectSettingsDocument, KeepsGoodValuesAndLogsBadOnes)
{
    const SettingsCase& row = GetParam();
    JsonReadResult read = JsonReader::Read(row.document);
    ASSERT_TRUE(read.IsOk());
    // Capturing starts after the read, so the count below covers only what FromDocument logs.
    LogCapture log;

    ProjectSettings settings = ProjectSettings::FromDocument(read.value, "test");

    EXPECT_EQ(settings.firstScene, row.firstScene);
    EXPECT_EQ(settings.fixedDeltaTime, row.fixedDeltaTime);
    EXPECT_EQ(log.Count(LogLevel::Error), row.error ? 1 : 0);
    if (row.error)
    {
        EXPECT_TRUE(log.Contains(LogLevel::Error, row.error));
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, ProjectSettingsDocument, testing::ValuesIn(SettingsCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The shipped first scene holds game components, which the engine's own tests do not link; the
// game's scene test loads it. Here: the settings read clean and name a scene that is there.
TEST(ProjectSettingsTest, ShippedSettingsNameTheirFirstScene)
{
    HeadlessRunner runner;
    LogCapture log;

    ProjectSettings settings = ProjectSettings::Load();

    EXPECT_EQ(log.Count(LogLevel::Error), 0) << (log.Entries().empty() ? "" : log.Entries().front().text);
    // Stops here on an empty name, since the path below would otherwise be built without one.
    ASSERT_FALSE(settings.firstScene.empty());
    EXPECT_TRUE(AssetFiles::ReadText("scenes/" + settings.firstScene + ".json").has_value());
    EXPECT_TRUE(settings.Start());
    EXPECT_EQ(Time::FixedDeltaTime(), settings.fixedDeltaTime);
}

TEST(ProjectSettingsTest, ASceneNamedAtLaunchReplacesTheFirstScene)
{
    HeadlessRunner runner;
    ProjectSettings settings;
    // Gives Start a first scene it could fall back to, so the test shows that a failed override
    // ends in false rather than in another scene.
    settings.firstScene = "Start";
    LogCapture log;

    EXPECT_FALSE(settings.Start("NoSuchScene"));

    EXPECT_TRUE(log.Contains(LogLevel::Error, "no scene 'NoSuchScene'"));
    EXPECT_EQ(runner.GetRuntime().FindWithTag("MainCamera"), nullptr)
        << "the first scene is not loaded instead";
}
