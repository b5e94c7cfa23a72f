/*
 * Loads shipped scenes without a window and checks the maps' content in them. The first test runs
 * once for each scene name: it takes the map from its singleton, then compares the camera's
 * layers, the heights of the plane, route ribbons and marks, and the captured error count. The
 * second loads the map scene afresh for each language, opens the full map and reads its legend.
 * Both point the persistent data path at a temporary folder before a runner exists, because the
 * scenes write there.
 */
#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/LocalizationManager.h"
#include "game/core/TestProfileStore.h"
#include "game/ui/AdvancedGPSRenderer.h"
#include "game/ui/GPSManager.h"
#include "game/ui/IGPSRenderer.h"
#include "game/ui/MarkForMiniMap.h"
#include "game/ui/MiniMap.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{
// Bit 21 as a camera mask; it must match MarkForMiniMap::MMLayer and the layer number 21 expected
// of the routes below.
constexpr std::uint32_t MapLayer = 1u << 21;

class MapsContentTest : public testing::TestWithParam<std::string>
{
protected:
    // The city writes its map picture into the data folder: one of this test's own.
    void SetUp() override { Application::SetPersistentDataPath(folder.string()); }
    // Runs even after a failed ASSERT in the test body, and removing a folder that was never made
    // is no error.
    void TearDown() override { std::filesystem::remove_all(folder); }

    // The process id keeps test processes running at the same time out of each other's folders;
    // scenes tested within one process use the same path in turn.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("maps-content-" + std::to_string(::getpid()));
};

// From above: the plane, then the routes, then the icons; only the map camera sees any of them.
TEST_P(MapsContentTest, TheMapCameraAloneDrawsTheMapLayerAndPlaneRoutesAndIconsStackUpward)
{
    // Declared ahead of the runner so that errors logged while the scene loads count in the last
    // check too.
    LogCapture log;
    HeadlessRunner runner;
    runner.GetRuntime().GetService<SceneManager>().LoadScene(GetParam());
    // The load takes effect at the end of the first frame, so the scene's objects need the second
    // to start.
    runner.Step(2, 0.02f);

    MiniMap* map = MiniMap::Instance();
    ASSERT_NE(map, nullptr);
    ASSERT_NE(map->MiniMapCamera.Get(), nullptr);
    EXPECT_EQ(map->MiniMapCamera->GetCullingMask(), MapLayer);
    EXPECT_FALSE(map->MiniMapCamera->IsFogged());
    EXPECT_GE(map->MiniMapCamera->GetFarClipPlane(), 400.0f);
    // Other cameras may draw whatever else they like, as long as bit 21 is clear in their masks.
    for (Camera* camera : Camera::GetAllCameras())
    {
        if (camera != map->MiniMapCamera.Get())
        {
            EXPECT_EQ(camera->GetCullingMask() & MapLayer, 0u) << camera->GetName();
        }
    }
    ASSERT_NE(map->GetMapTexture(), nullptr) << "the city's picture";
    EXPECT_NE(map->Target.Get(), nullptr);

    const float plane = map->WorldSpace->GetTransform().GetPosition().y;
    EXPECT_FLOAT_EQ(plane, -3.0f);
    EXPECT_FLOAT_EQ(map->GetMapPlane()->GetTransform().GetPosition().y, plane);

    GPSManager* gps = GPSManager::Instance();
    ASSERT_NE(gps, nullptr);
    EXPECT_TRUE(gps->UseAdvancedLogic);
    EXPECT_TRUE(gps->qwestLine.isQwestLine);
    EXPECT_FALSE(gps->userMarkLine.isQwestLine);
    for (const GPSManager::GPSLine* line : {&gps->qwestLine, &gps->userMarkLine})
    {
        GameObject* object = line->RendererGameObject.Get();
        ASSERT_NE(object, nullptr);
        EXPECT_NE(object->GetComponent<IGPSRenderer>(), nullptr) << object->GetName();
        EXPECT_EQ(object->GetLayer(), 21);
        const AdvancedGPSRenderer* ribbon = object->GetComponent<AdvancedGPSRenderer>();
        ASSERT_NE(ribbon, nullptr);
        EXPECT_GT(ribbon->Y, plane);
        std::vector<MarkForMiniMap*> marks;
        runner.GetScene().FindObjectsOfType(marks, true);
        for (MarkForMiniMap* mark : marks)
        {
            EXPECT_GE(mark->SortLayer, 2.0f) << mark->GetName();
            // The left side is the icon height that MarkForMiniMap::Init computes. With the plane
            // at -3 and the lowest allowed SortLayer of 2, an icon lies at 2 - 3 + 1 = 0, so the
            // ribbon's Y has to fall between -3 and 0.
            EXPECT_GT(mark->SortLayer + plane + 1.0f, ribbon->Y) << mark->GetName();
        }
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Scenes, MapsContentTest, testing::Values("Game", "CarDemo"));
struct LegendCase
{
    const char* language;
    std::array<const char*, 4> texts; // the hero, the player's mark, a quest, a metro station
};

// The full map's legend speaks the player's language, whichever of the two he chose.
TEST(MapsLegendTest, TheLegendReadsInTheChosenLanguage)
{
    const LegendCase cases[] = {{"zh", {"你", "你的标记", "任务", "地铁"}},
                                {"en", {"You", "Your mark", "Quest", "Metro"}}};
    // In the same order as LegendCase::texts, since one index reads both.
    const char* labels[] = {"HeroLabel", "MarkLabel", "QuestLabel", "MetroLabel"};
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("maps-legend-" + std::to_string(::getpid()));
    Application::SetPersistentDataPath(folder.string());
    for (const LegendCase& row : cases)
    {
        HeadlessRunner runner;
        TestProfileStore profile("maps-legend");
        // Chosen before the scene loads, so the labels start up with this language already set.
        LocalizationManager::GetInstance().setLang(row.language);
        runner.GetRuntime().GetService<SceneManager>().LoadScene("MapDemo");
        runner.Step(1, 0.02f);
        GameObject* canvas = runner.GetRuntime().Find("Maps/MapCanvas");
        ASSERT_NE(canvas, nullptr);
        Transform* fullMap = canvas->GetTransform().Find("FullMap"); // closed until the player opens it
        ASSERT_NE(fullMap, nullptr);
        // The labels sit under an inactive object, so it is switched on and given a frame before
        // their texts are read.
        fullMap->GetGameObject().SetActive(true);
        runner.Step(1, 0.02f);
        for (std::size_t i = 0; i < 4; ++i)
        {
            const Transform* label = fullMap->Find(std::string("Legend/") + labels[i]);
            ASSERT_NE(label, nullptr) << labels[i];
            EXPECT_EQ(label->GetGameObject().GetComponent<Text>()->GetText(), row.texts[i])
                << row.language << " " << labels[i];
        }
    }
    std::filesystem::remove_all(folder);
}

} // namespace
