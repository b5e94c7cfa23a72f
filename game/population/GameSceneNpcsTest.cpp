#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "game/population/HumanoidNPC.h"
#include "game/population/SimpleHumanoidController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace
{
class GameSceneNpcsTest : public testing::Test
{
protected:
    // The city writes its map picture into the data folder: one of this test's own.
    void SetUp() override { Application::SetPersistentDataPath(folder.string()); }
    void TearDown() override { std::filesystem::remove_all(folder); }

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("game-scene-npcs-" + std::to_string(::getpid()));
    HeadlessRunner runner;
};

// The four respawners ahead of the hero put out one NPC each, and a quiet NPC stands where it came out.
TEST_F(GameSceneNpcsTest, TheRespawnedNpcsStandAtTheirMarkers)
{
    SceneManager::Get().LoadScene("Game");
    runner.Step(150, 0.02f);

    Runtime& runtime = runner.GetRuntime();
    for (const char* name : {"Citizen1", "Citizen2", "Citizen3", "PoliceOfficer"})
    {
        GameObject* marker = runtime.Find(std::string(name) + "Marker");
        GameObject* npc = runtime.Find(std::string(name) + "(Clone)");
        ASSERT_NE(marker, nullptr) << name;
        ASSERT_NE(npc, nullptr) << name;
        EXPECT_TRUE(npc->IsActiveInHierarchy()) << name;
        const HumanoidNPC* root = npc->GetComponent<HumanoidNPC>();
        ASSERT_NE(root, nullptr) << name;
        EXPECT_NE(dynamic_cast<SimpleHumanoidController*>(root->CurrentController()), nullptr) << name;
        Vector3 offset = npc->GetTransform().GetPosition() - marker->GetTransform().GetPosition();
        offset.y = 0.0f;
        EXPECT_LT(offset.Magnitude(), 0.3f) << name << " stands in place";
    }
}
} // namespace
