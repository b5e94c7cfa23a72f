/*
 * Checks the snapshot tool from its file name to the picture on the map. The tests share the
 * fixture's scene, which has no WorldSpaceForMiniMap until a test adds one; that absence is itself
 * one of the cases. The last test writes a real PNG, so it redirects the static folderPath first
 * and puts it back at the end.
 */
#include "game/ui/SnapShotForMiniMap.h"
#include "engine/core/AssetFiles.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "game/ui/MiniMapTestKit.h"
#include "game/ui/WorldSpaceForMiniMap.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace
{
using SnapShotForMiniMapTest = MiniMapFixture;

TEST_F(SnapShotForMiniMapTest, ASnapshotIsNamedForTheSceneSizeAndMomentUnderTheMapsFolder)
{
    std::string bare;
    const std::string path = SnapShotForMiniMap::SnapshotName(1024, 512, bare);
    EXPECT_TRUE(
        std::regex_match(bare, std::regex(R"(MapSnapshot_.*_1024x512_\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d)")))
        << bare;
    EXPECT_EQ(path, AssetFiles::GetRoot() + "/Prefabs/Managers/MiniMap/Resources/" + bare + ".png");
}

TEST_F(SnapShotForMiniMapTest, WithoutAMapSpaceThereIsNothingToSnap)
{
    // Catching by hand lets the message be compared as well as the type.
    try
    {
        SnapShotForMiniMap::CreateNewMinimapSnapshot(runner.GetScene(), 256);
        FAIL() << "no error";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "Not find world space!");
    }
}

// Headless the picture is the camera's background, but it is written and handed to the map.
TEST_F(SnapShotForMiniMapTest, TheSnapshotIsWrittenAndBecomesTheMapsPicture)
{
    const std::string saved = SnapShotForMiniMap::folderPath;
    // The path is appended to the asset root, so it climbs out of the assets first; the process id
    // keeps runs side by side apart.
    SnapShotForMiniMap::folderPath = "/../build/snapshot-test-" + std::to_string(getpid()) + "/";
    MiniMap& map = MakeMap();
    map.WorldSpace->GetGameObject().AddComponent<WorldSpaceForMiniMap>();
    LogCapture log;
    // A fractional size shows the truncation: 64.7 must give 64, not 65.
    const std::string file = SnapShotForMiniMap::CreateNewMinimapSnapshot(runner.GetScene(), 64.7f);
    ASSERT_FALSE(file.empty());
    EXPECT_TRUE(std::filesystem::exists(file));
    ASSERT_NE(map.GetMapTexture(), nullptr);
    EXPECT_EQ(map.GetMapTexture()->GetWidth(), 64) << "whole pixels";
    EXPECT_EQ(map.GetPlaneMaterial()->GetTexture(), map.GetMapTexture());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // Deletes the folder made for this process along with the PNG in it.
    std::filesystem::remove_all(std::filesystem::path(file).parent_path());
    SnapShotForMiniMap::folderPath = saved;
}
} // namespace
