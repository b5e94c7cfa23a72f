/*
 * Checks the host's reward callback and the development wipe key against real scene loads. The
 * first tests build the bridge through the kit; the wipe tests load the Menu and Game scenes and
 * press Delete in each, with and without the development flag.
 */
#include "game/ui/RewardNode.h"

#include "engine/core/JsonReader.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/HostCallbacks.h"
#include "game/core/PerformanceDetecting.h"
#include "game/core/TestProfileStore.h"
#include "game/ui/HostBridgeTestKit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

class RewardNodeTest : public testing::Test
{
protected:
    HostBridgeTestKit kit;
};

TEST_F(RewardNodeTest, TheHostsCallbackGrantsAtTheNextFrameAlsoAfterASceneChange)
{
    Constant& bridge = kit.AddBridge(HostPlatform::Phone);
    kit.runner.Step(); // the node's start keeps it across loads
    // The new scene has no objects of its own, so only a node kept from before can answer the
    // callback.
    SceneManager::Get().LoadSceneFromDocument("Elsewhere", JsonReader::Read(R"({"objects": []})").value);
    kit.runner.Step();
    int granted = 0;
    bridge.openVideo([&granted] { ++granted; });

    HostCallbacks::Post(DefaultHostCallbackObject, "RewardSuccess");
    EXPECT_EQ(granted, 0) << "a callback waits for the next frame";
    kit.runner.Step();

    EXPECT_EQ(granted, 1);
    EXPECT_EQ(SceneManager::Get().GetActiveSceneName(), "Elsewhere");
}

TEST_F(RewardNodeTest, ASecondBridgeRemovesItselfAndTheFirstStaysTheOne)
{
    Constant& first = kit.AddBridge(HostPlatform::Desktop);
    kit.runner.Step();
    // Held through a Ref, which reads as null once the object is destroyed; a plain reference
    // would dangle.
    Ref<Constant> second = kit.AddBridge(HostPlatform::Desktop); // gone by the frame's end
    kit.runner.Step(2, 0.02f);

    EXPECT_EQ(second.Get(), nullptr);
    EXPECT_EQ(kit.runner.GetRuntime().FindObjectsOfType<RewardNode>().size(), 1u);
    EXPECT_EQ(&Constant::instance(), &first);
}

// One run of the wipe test: the scene to load, the kind of build, and whether the saved level must
// still be there after the key.
struct WipeCase
{
    const char* name;
    const char* scene;
    bool developmentBuild;
    bool kept;
};

const WipeCase WipeCases[] = {
    {"MenuShipped", "Menu", false, true},
    {"MenuDevelopment", "Menu", true, false},
    {"GameShipped", "Game", false, true},
    {"GameDevelopment", "Game", true, false},
};

class RewardNodeWipe : public RewardNodeTest, public testing::WithParamInterface<WipeCase>
{
protected:
    // The city writes its map picture into the data folder: one of this test's own.
    void SetUp() override { Application::SetPersistentDataPath(folder.string()); }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // The process id in the name keeps test processes running side by side out of each other's
    // folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("reward-node-data-" + std::to_string(::getpid()));
};

TEST_P(RewardNodeWipe, TheDeleteKeyWipesTheStoreOnlyInADevelopmentBuild)
{
    TestProfileStore profile{"reward-node-wipe"};
    // Without this record the menu would leave for the device test, and the check of the active
    // scene below would fail.
    PerformanceDetecting::SetPerformanceDetected(true);
    profile.Live().SetInt("Current_Level", 4);
    // Saved before the key press, so the copy on disk also has a value to lose.
    profile.Live().Save();
    // Starts from the current flags, so the build kind is the only one that changes.
    PlatformFlags flags = Application::GetFlags();
    flags.isDevelopmentBuild = GetParam().developmentBuild;
    Application::SetFlags(flags);
    ScriptedInput script(kit.runner.GetRuntime());
    SceneManager::Get().LoadScene(GetParam().scene);
    kit.runner.Step(2, 0.02f);
    ASSERT_EQ(SceneManager::Get().GetActiveSceneName(), GetParam().scene);

    // The press is scripted from the current frame count, and the two frames after it give the
    // node's update time to see it.
    script.PressKey(Time::FrameCount(), KeyCode::Delete);
    kit.runner.Step(2, 0.02f);

    EXPECT_EQ(profile.Live().HasKey("Current_Level"), GetParam().kept);
    // The disk is checked as well as memory, since a wipe that was not saved would come back at
    // the next start.
    EXPECT_EQ(profile.OnDisk()->HasKey("Current_Level"), GetParam().kept);
}

// Names each run after its case, such as MenuShipped, so a failure shows its scene and build.
INSTANTIATE_TEST_SUITE_P(Scenes, RewardNodeWipe, testing::ValuesIn(WipeCases),
                         [](const auto& info) { return std::string(info.param.name); });
