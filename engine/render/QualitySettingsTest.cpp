/*
 * Tests the presets from both ends. One fixture builds a small lit scene, selects levels and reads
 * the results back from the shader, fog, camera and a recording backend. The other points the
 * asset root at a temporary folder with a missing or damaged table and checks which rows come out.
 * The expected numbers repeat the shipped table, so a change there has to be made here too.
 */
#include "engine/render/QualitySettings.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/AssetFiles.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

// A main camera, a sun and a box in front: enough to see whether shadows are drawn.
class QualitySettingsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RenderSystem::Get().SetBackend(&backend);
        GameObject& eye = runner.GetScene().CreateGameObject("Eye");
        // The tag is what makes this the main camera, whose far plane SetQualityLevel changes.
        eye.SetTag(Camera::MainCameraTag);
        eye.GetTransform().SetPosition({0, 2, -10});
        camera = &eye.AddComponent<Camera>();
        runner.GetScene().CreateGameObject("Sun").AddComponent<Light>();
        GameObject& box = runner.GetScene().CreateGameObject("Box");
        box.AddComponent<MeshFilter>().SetPrimitive(PrimitiveType::Box);
        box.AddComponent<MeshRenderer>();
    }

    HeadlessRunner runner;
    NullBackend backend;
    Camera* camera = nullptr;
};

// What a level should leave behind once selected; farClip also serves as the expected fog end,
// since both come from the row's draw distance.
struct LevelCase
{
    int level;
    bool shadows;
    int shaderLOD;
    float farClip;
};

// The four levels the game picks between, as shipped in the table.
const LevelCase LevelCases[] = {
    {6, false, 600, 180.0f},
    {7, true, 700, 250.0f},
    {8, true, 800, 450.0f},
    {9, true, 900, 650.0f},
};

class QualityLevels : public QualitySettingsTest, public testing::WithParamInterface<LevelCase>
{
};

TEST_P(QualityLevels, SelectingALevelAppliesItsRowAtOnce)
{
    const LevelCase& c = GetParam();
    LogCapture log;

    QualitySettings::SetQualityLevel(c.level);
    // The fog, shader and camera values are set by the call above, but shadow casters are counted
    // by the backend, which needs a frame to be drawn.
    runner.Step();

    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "the shipped table reads whole";
    EXPECT_EQ(QualitySettings::GetQualityLevel(), c.level);
    EXPECT_EQ(Shader::GetGlobalMaximumLOD(), c.shaderLOD);
    EXPECT_FLOAT_EQ(camera->GetFarClipPlane(), c.farClip);
    EXPECT_TRUE(RenderSettings::GetFog());
    EXPECT_FLOAT_EQ(RenderSettings::GetFogEndDistance(), c.farClip);
    // Level 6, for example, has its fog start at 180 / 4 = 45.
    EXPECT_FLOAT_EQ(RenderSettings::GetFogStartDistance(), c.farClip / 4.0f);
    EXPECT_EQ(backend.GetShadowCasters() > 0, c.shadows);
}

INSTANTIATE_TEST_SUITE_P(GameLevels, QualityLevels, testing::ValuesIn(LevelCases),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// One index below the table and one above it, each logged once. The total of two also shows that
// loading the table itself raised no error.
TEST_F(QualitySettingsTest, IndicesOutsideTheTableAreClampedAndSaidSo)
{
    LogCapture log;

    QualitySettings::SetQualityLevel(-3);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    QualitySettings::SetQualityLevel(12);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), QualitySettings::LevelCount - 1);

    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_EQ(QualitySettings::GetNames().size(), std::size_t(QualitySettings::LevelCount));
}

struct TableCase
{
    const char* name;
    const char* text;   // of config/Quality.json; null: no file, or the shipped one edited
    const char* midRow; // the shipped file with level 7 ("Mid") rewritten as this; null: no edit
};

// The first three cases lose the whole table: no file, text cut short, and one row where ten are
// needed. The last two damage level 7 alone: a shadows value of 1 is a number rather than a bool,
// so the row is refused, while 3e9 is beyond an int, so just the shader level falls back to 700.
const TableCase TableCases[] = {
    {"Missing", nullptr, nullptr},
    {"NotJson", "{\"levels\": [", nullptr},
    {"TooFewRows", R"({"levels": [{"name": "Only"}]})", nullptr},
    {"OneRowWrongKind", nullptr,
     R"({"name": "Mid", "shadows": 1, "shadowDistance": 40, "shaderLOD": 700, "fog": true, "drawDistance": 250})"},
    {"ShaderLODBeyondAnInt", nullptr,
     R"({"name": "Mid", "shadows": true, "shadowDistance": 40, "shaderLOD": 3e9, "fog": true, "drawDistance": 250})"},
};

class QualityTable : public testing::TestWithParam<TableCase>
{
protected:
    void TearDown() override
    {
        // The root goes back first, so nothing is left pointing at the folder about to be deleted.
        AssetFiles::SetRoot(original);
        std::filesystem::remove_all(root);
    }

    // Taken when the fixture is constructed, before the test body changes the root.
    std::string original = AssetFiles::GetRoot();
    // One folder per case and process: ctest runs the cases side by side.
    std::filesystem::path root =
        std::filesystem::temp_directory_path() /
        ("QualityTableTest-" + std::string(GetParam().name) + "-" + std::to_string(getpid()));
};

// A broken table never leaves the game without levels: the bad part is logged and the built-in row
// stands in, so level 6 still switches shadows off.
TEST_P(QualityTable, FallsBackToBuiltInRows)
{
    const TableCase& c = GetParam();
    std::filesystem::create_directories(root / "config");
    std::string text = c.text ? c.text : "";
    if (c.midRow)
    {
        // The shipped file must be read while the asset root still points at it, so this comes
        // before SetRoot.
        std::ifstream shipped(AssetFiles::PathOf(QualitySettings::TablePath));
        text.assign(std::istreambuf_iterator<char>(shipped), {});
        std::size_t start = text.find(R"({"name": "Mid")");
        ASSERT_NE(start, std::string::npos);
        // Cuts from the row's opening brace through the first closing one, which works because a
        // row holds no nested braces.
        text.replace(start, text.find('}', start) + 1 - start, c.midRow);
    }
    // The Missing case has neither text nor midRow, so its folder stays without a file.
    if (c.text || c.midRow)
        std::ofstream(root / "config" / "Quality.json") << text;
    AssetFiles::SetRoot(root.string());
    HeadlessRunner runner;
    // The capture has to exist before the first GetLevel, because that call loads the table and
    // logs the fault.
    LogCapture log;

    const QualityLevel& low = QualitySettings::GetLevel(6);
    const QualityLevel& mid = QualitySettings::GetLevel(7);

    // One error for two lookups: the second finds the table already loaded.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_FALSE(low.shadows);
    EXPECT_FLOAT_EQ(low.drawDistance, 180.0f);
    EXPECT_TRUE(mid.shadows);
    EXPECT_EQ(mid.name, "Mid");
    EXPECT_EQ(mid.shaderLOD, 700);
}

INSTANTIATE_TEST_SUITE_P(Tables, QualityTable, testing::ValuesIn(TableCases),
                         [](const auto& info) { return std::string(info.param.name); });
