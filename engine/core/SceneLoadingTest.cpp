/*
 * Runs scene loads end to end against real files: a temporary folder of small documents becomes
 * the asset root, and a headless runner steps frames by hand. Component hooks, scene notifications
 * and a waiting routine all append to one shared event list, and the tests compare that list, or
 * the progress and clock values, with what the load order should give. Loads asked for between
 * Step calls happen at once, while asynchronous ones need further frames.
 */
#include "engine/app/HeadlessRunner.h"
#include "engine/core/AssetFiles.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// Outlives each test, so SetUp has to clear it.
std::vector<std::string> events;

// Says when each of its hooks runs, by its object's name.
class Marker : public Component
{
protected:
    void OnCreate() override { events.push_back(GetName() + ".OnCreate"); }
    void OnStart() override { events.push_back(GetName() + ".OnStart"); }
    void OnUpdate() override { events.push_back(GetName() + ".OnUpdate"); }
    void OnDestroy() override { events.push_back(GetName() + ".OnDestroy"); }
};

// Registers the type during static initialisation, so the documents can name it before any test
// runs.
const bool markerType = ComponentTypes::Register<Marker>("SceneLoadingMarker");

// One object with one marker, so each scene can be recognised in the events by its object's name.
std::string SceneWith(const std::string& objectName)
{
    return R"({"objects": [{"name": ")" + objectName +
           R"(", "components": [{"type": "SceneLoadingMarker"}]}]})";
}

// A folder of scene documents that is the asset root while it lives (made before the runner).
class SceneFolder
{
public:
    SceneFolder()
    {
        // mkdtemp writes the unique name over the X characters, so it needs a string it can
        // change.
        std::string pattern = (fs::temp_directory_path() / "scenes-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            ADD_FAILURE() << "no temporary folder";
        root = pattern;
        fs::create_directories(root / "scenes");
        Write("Menu", SceneWith("MenuLamp"));
        Write("Game", SceneWith("GameLamp"));
        Write("ShopRoom", SceneWith("ShopLamp"));
        Write("1", SceneWith("LevelOne"));
        // Stops inside the array, so the text cannot be parsed.
        Write("2", "{\"objects\": [");
        Write("../Outside", SceneWith("OutsideLamp")); // a scene document, but not in scenes/
        AssetFiles::SetRoot(root.string());
    }
    ~SceneFolder()
    {
        // The old root comes back before the folder goes, so later tests do not look in a deleted
        // folder.
        AssetFiles::SetRoot(previousRoot);
        fs::remove_all(root);
    }

private:
    void Write(const std::string& name, const std::string& text)
    {
        EXPECT_TRUE(Files::WriteText(root / "scenes" / (name + ".json"), text));
    }

    // Member initialisers run before the constructor body, so this holds the root from before
    // SetRoot replaced it.
    std::string previousRoot = AssetFiles::GetRoot();
    fs::path root;
};

// The pointer is taken by value: the coroutine keeps its own copy, so the operation lives for as
// long as the routine waits on it.
Routine AwaitLoad(std::shared_ptr<AsyncOperation> operation)
{
    co_await operation->Wait();
    events.push_back("awaited load");
}
} // namespace

class SceneLoadingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        events.clear();
        scenes.SceneLoaded.Add([](const std::string& name, LoadSceneMode mode) {
            events.push_back("loaded " + name + (mode == LoadSceneMode::Additive ? " additive" : ""));
        });
        scenes.SceneUnloaded.Add([](const std::string& name) { events.push_back("unloaded " + name); });
    }

    // Loads a single scene between frames and lets its first frame run, then forgets the events.
    void Settle(const std::string& scene)
    {
        // The load completes within this call; the step then uses up OnStart and the first
        // OnUpdate, so a test that settles first sees neither in its events.
        scenes.LoadScene(scene);
        runner.Step();
        events.clear();
    }

    // Members are built in this order and destroyed in reverse: the asset root is set before the
    // runner exists, and the folder is still there while the runner tears down.
    SceneFolder folder;
    HeadlessRunner runner;
    SceneManager& scenes = runner.GetRuntime().GetService<SceneManager>();
};

TEST_F(SceneLoadingTest, LoadedComesAfterCreationAndBeforeStart)
{
    scenes.AddStartupHook([] { events.push_back("startup"); });

    // No frame is running, so creation and the notification happen inside the call and the step
    // adds only OnStart and OnUpdate. The runner's own scene, Main, is the one unloaded first.
    scenes.LoadScene("Menu");
    runner.Step();
    scenes.LoadScene("Game");
    runner.Step();

    EXPECT_EQ(events, (std::vector<std::string>{"unloaded Main", "MenuLamp.OnCreate", "loaded Menu",
                                                "startup", "MenuLamp.OnStart", "MenuLamp.OnUpdate",
                                                "MenuLamp.OnDestroy", "unloaded Menu", "GameLamp.OnCreate",
                                                "loaded Game", "GameLamp.OnStart", "GameLamp.OnUpdate"}))
        << "the start-up hooks run once, after the first scene's notification";
}

TEST_F(SceneLoadingTest, AsyncLoadKeepsTheOldSceneRunningUntilTheSwitch)
{
    Settle("Menu");
    // Valid only until the second step, whose switch destroys the object.
    GameObject& menu = *runner.GetRuntime().Find("MenuLamp");
    std::shared_ptr<AsyncOperation> operation = scenes.LoadSceneAsync("Game");
    menu.GetComponent<Marker>()->StartRoutine(AwaitLoad(operation));
    // Traces the three stages: 0 when asked, 0.9 after the end of the first frame has read the
    // document, 1 after the end of the second has switched.
    std::vector<float> progress{operation->GetProgress()};

    runner.Step();
    progress.push_back(operation->GetProgress());
    EXPECT_FALSE(operation->IsDone());
    EXPECT_EQ(scenes.GetActiveSceneName(), "Menu");
    runner.Step();
    progress.push_back(operation->GetProgress());

    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(progress, (std::vector<float>{0.0f, 0.9f, 1.0f}));
    EXPECT_EQ(scenes.GetActiveSceneName(), "Game");
    // The old lamp updates twice because both frames run before the switch. The new one has no
    // OnStart yet, since it was created at the end of the last frame.
    EXPECT_EQ(events,
              (std::vector<std::string>{"MenuLamp.OnUpdate", "MenuLamp.OnUpdate", "MenuLamp.OnDestroy",
                                        "unloaded Menu", "GameLamp.OnCreate", "loaded Game"}))
        << "a routine of the old scene never sees the load finish: its owner is gone first";
}

TEST_F(SceneLoadingTest, ARoutineInAKeptObjectResumesOnceTheAsyncLoadIsDone)
{
    Settle("Menu");
    GameObject& loader = runner.GetScene().CreateGameObject("Loader");
    Marker& marker = loader.AddComponent<Marker>();
    // Moves the object into the persistent scene, which a single load leaves alone, so the
    // routine's owner survives the switch.
    scenes.MarkPersistent(loader);
    std::shared_ptr<AsyncOperation> operation = scenes.LoadSceneAsync("Game");
    marker.StartRoutine(AwaitLoad(operation));

    // One frame reads the document, the next switches, and the third leaves the routine time to
    // resume.
    runner.Step(3, HeadlessRunner::DefaultDelta);

    std::vector<std::string> expected{"loaded Game", "awaited load"};
    std::vector<std::string> seen;
    // Other hooks fire in these frames too; only the order of these two events matters here.
    for (const std::string& event : events)
        if (event == "loaded Game" || event == "awaited load")
            seen.push_back(event);
    EXPECT_EQ(seen, expected);
}

TEST_F(SceneLoadingTest, AdditiveLoadLeavesTheActiveSceneAndItsClock)
{
    Settle("Game");
    // Moves the level clock on, so that a restart by the additive load would show.
    runner.Step(4, HeadlessRunner::DefaultDelta);
    float beforeAdditive = Time::TimeSinceLevelLoad();

    scenes.LoadScene("ShopRoom", LoadSceneMode::Additive);
    GameObject& madeLater = runner.GetRuntime().GetActiveScene().CreateGameObject("Coin");

    EXPECT_EQ(scenes.GetActiveSceneName(), "Game");
    EXPECT_EQ(madeLater.GetScene().GetName(), "Game") << "objects made at run time join the active scene";
    // One marker is GameLamp's and the other ShopLamp's; Coin has none.
    EXPECT_EQ(runner.GetRuntime().FindObjectsOfType<Marker>().size(), 2u) << "searches see both scenes";
    EXPECT_EQ(Time::TimeSinceLevelLoad(), beforeAdditive) << "only single loads restart the level clock";

    events.clear();
    scenes.UnloadScene("ShopRoom");
    EXPECT_EQ(events, (std::vector<std::string>{"ShopLamp.OnDestroy", "unloaded ShopRoom"}));
    EXPECT_EQ(scenes.GetActiveSceneName(), "Game");

    // Loading the active scene again is still a single load, so the level time starts over.
    scenes.LoadScene("Game");
    EXPECT_EQ(Time::TimeSinceLevelLoad(), 0.0f);
}

TEST_F(SceneLoadingTest, ScenesLoadByNameFromTheirDocumentsAndAMissingOneChangesNothing)
{
    LogCapture log;

    scenes.LoadScene("1");
    scenes.LoadScene("Nowhere");
    // Fails at the end of the first frame, when the document is read. Like the load before it, it
    // fails ahead of any unloading, so scene 1 stays active.
    std::shared_ptr<AsyncOperation> broken = scenes.LoadSceneAsync("2");
    runner.Step(2, HeadlessRunner::DefaultDelta);

    EXPECT_EQ(scenes.GetActiveSceneName(), "1");
    EXPECT_NE(runner.GetRuntime().Find("LevelOne"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no scene 'Nowhere'"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "scenes/2.json is not valid JSON: line 1"));
    EXPECT_TRUE(broken->IsDone()) << "a routine waiting on a failed load is not left hanging";
}

TEST_F(SceneLoadingTest, ANameThatLeavesTheScenesFolderLoadsNothing)
{
    LogCapture log;

    // The document does exist next to the scenes folder, so it is the name check that stops the
    // load and not a missing file.
    scenes.LoadScene("../Outside");

    EXPECT_EQ(runner.GetRuntime().Find("OutsideLamp"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'../Outside' is no scene name"));
}
