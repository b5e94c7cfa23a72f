/*
 * Drives the quest hub inside a QwestWorld and checks what it leaves behind: the quest lists, the
 * stored record, the marks, the sounds and the order in which listeners hear an event. A test
 * writes its quest list as JSON text with Quest and List, hands it to StartHub, then uses
 * StartWith to put a recording task in place of a loaded one. Recording tasks and achievements
 * append to one shared trace, so a single comparison shows who heard an event, in what order, and
 * who did not. Event routing and the language choice run one test body over a table of cases.
 */
#include "game/quests/GameEventManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "game/core/BaseProfile.h"
#include "game/core/LocalizationManager.h"
#include "game/quests/IUpdateWaiter.h"
#include "game/quests/QwestProfile.h"
#include "game/quests/QwestTestKit.h"
#include "game/quests/Updater.h"
#include "game/ui/GPSManager.h"
#include "game/vehicles/DrivableVehicle.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The extra members go in as raw JSON, without braces or a leading comma: Quest("Timed",
// R"("TimerValue":90)") ends in "TasksList":[{}],"TimerValue":90}. Nothing is escaped, so a name
// must not hold quotes or backslashes. MMMarkId -1 means the quest has no map mark.
std::string Quest(const std::string& name, const std::string& more = "")
{
    // The space that opens the second raw string is part of the title: the name "Timed" gives
    // "Timed title", which the failure message test expects.
    return R"({"Name":")" + name + R"(","QwestTitle":")" + name +
           R"( title","MMMarkId":-1,"TasksList":[{}])" + (more.empty() ? "" : "," + more) + "}";
}

// Text longer than the opening bracket means a quest is already in it, so the comma goes before
// each quest but the first. An empty list gives "[]".
std::string List(std::initializer_list<std::string> quests)
{
    std::string text = "[";
    for (const std::string& quest : quests)
        text += (text.size() > 1 ? "," : "") + quest;
    return text + "]";
}

// Comparing names instead of pointers keeps the order under test and makes a failed check
// readable.
std::vector<std::string> NamesOf(const std::vector<Qwest*>& quests)
{
    std::vector<std::string> names;
    for (const Qwest* qwest : quests)
        names.push_back(qwest->Name);
    return names;
}
} // namespace

class GameEventManagerTest : public testing::Test
{
protected:
    // Starts a loaded quest with a recording task of the given name in place of its own.
    RecordingTask& StartWith(const std::string& quest, const std::string& task)
    {
        // The vector holds pointers to the tasks, so the reference returned here stays valid when
        // a later StartWith makes the vector grow.
        RecordingTask& recording = *tasks.emplace_back(std::make_unique<RecordingTask>(task, trace));
        Qwest& qwest = world.QwestNamed(quest);
        // The task goes in before the start, and it is the only one, so a single MoveOn on it
        // completes the quest. The fixture keeps ownership.
        qwest.TasksList = {&recording};
        // An ASSERT macro returns without a value and would not compile in a function that returns
        // a reference, so a refused start is reported with the quest's name and the test goes on.
        EXPECT_TRUE(GameEventManager::Instance().StartQwest(qwest)) << quest;
        return recording;
    }

    QwestWorld world;
    // Must stay declared before tasks: members are destroyed in reverse order, so the recording
    // tasks go while the trace they write to still exists.
    std::vector<std::string> trace;
    std::vector<std::unique_ptr<RecordingTask>> tasks;
};

// The heard list is the whole expected trace, not a part of it. A case that names only "ach."
// entries therefore also demands that the quest's task stays silent.
struct RouteCase
{
    const char* name;
    std::function<void(IEvent&, DrivableVehicle&)> raise;
    std::vector<std::string> heard; // quests' tasks first, then achievements
};

// Seven events go to both sides, four to achievements only (PickUpCollection, GetLevel, GetShop,
// VehicleDrawing) and three to tasks only (BuyItem, EquipItem, PlayerLeaveZone). A new event in
// GameEvent needs a row here to be covered.
const RouteCase RouteCases[] = {
    {"PlayerDead",
     [](IEvent& e, DrivableVehicle&) { e.PlayerDeadEvent(SuicideAchievment::DethType::Drowing); },
     {"task.PlayerDead:0", "ach.PlayerDead:1"}},
    {"NpcKilled",
     [](IEvent& e, DrivableVehicle&) { e.NpcKilledEvent(Vector3::Zero, Faction::Gang, nullptr, nullptr); },
     {"task.NpcKilled", "ach.NpcKilled"}},
    {"PickedQwestItem",
     [](IEvent& e, DrivableVehicle&) {
         e.PickedQwestItemEvent(Vector3::Zero, QwestPickupType::Phone, nullptr);
     },
     {"task.PickedQwestItem", "ach.PickedQwestItem"}},
    {"PointReached",
     [](IEvent& e, DrivableVehicle&) { e.PointReachedEvent(Vector3::Zero, nullptr); },
     {"task.PointReached", "ach.PointReached"}},
    {"PointReachedByVehicle",
     [](IEvent& e, DrivableVehicle& car) { e.PointReachedByVehicleEvent(Vector3::Zero, nullptr, &car); },
     {"task.PointReachedByVehicle", "ach.PointReachedByVehicle"}},
    {"GetIntoVehicle",
     [](IEvent& e, DrivableVehicle& car) { e.GetIntoVehicleEvent(car); },
     {"task.GetIntoVehicle", "ach.GetIntoVehicle"}},
    {"GetOutVehicle",
     [](IEvent& e, DrivableVehicle& car) { e.GetOutVehicleEvent(car); },
     {"task.GetOutVehicle", "ach.GetOutVehicle"}},
    {"PickUpCollection",
     [](IEvent& e, DrivableVehicle&) { e.PickUpCollectionEvent("Fuel"); },
     {"ach.PickUpCollection"}},
    {"GetLevel", [](IEvent& e, DrivableVehicle&) { e.GetLevelEvent(3); }, {"ach.GetLevel"}},
    {"GetShop", [](IEvent& e, DrivableVehicle&) { e.GetShopEvent(); }, {"ach.GetShop"}},
    {"BuyItem", [](IEvent& e, DrivableVehicle&) { e.BuyItemEvent(nullptr); }, {"task.BuyItem"}},
    {"EquipItem", [](IEvent& e, DrivableVehicle&) { e.EquipItemEvent(5); }, {"task.EquipItem"}},
    {"VehicleDrawing",
     [](IEvent& e, DrivableVehicle& car) { e.VehicleDrawingEvent(car); },
     {"ach.VehicleDrawing"}},
    {"PlayerLeaveZone",
     [](IEvent& e, DrivableVehicle&) { e.PlayerLeaveZoneEvent(Vector3::Zero, nullptr); },
     {"task.PlayerLeaveZone"}},
};

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class GameEventRoute : public GameEventManagerTest, public testing::WithParamInterface<RouteCase>
{
};

TEST_P(GameEventRoute, ReachesTheTasksTheAchievementsOrBoth)
{
    world.StartHub(List({Quest("A")}),
                   [this](GameObject& hub) { hub.AddComponent<RecordingAchievement>().Bind("ach", trace); });
    StartWith("A", "task");
    GameObject& car = world.World().CreateGameObject("Car");
    car.SetActive(false); // a vehicle only to be named
    DrivableVehicle& vehicle = car.AddComponent<DrivableVehicle>();
    // Drops whatever was recorded during set-up, so that only the raised event is compared.
    trace.clear();

    GetParam().raise(GameEventManager::Instance().Event, vehicle);

    EXPECT_EQ(trace, GetParam().heard);
}

// The case name becomes the end of the test's name, so names in the table must be unique and made
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(Events, GameEventRoute, testing::ValuesIn(RouteCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Both quests are active when the event is raised. Plain has to start first, because the hub
// refuses other quests while a time quest runs.
TEST_F(GameEventManagerTest, WhileATimeQuestRunsOnlyItsTaskHearsEvents)
{
    world.StartHub(List({Quest("Plain"), Quest("Timed", R"("TimerValue":90)")}));
    StartWith("Plain", "plain");
    StartWith("Timed", "timed");
    trace.clear();

    GameEventManager::Instance().Event.NpcKilledEvent(Vector3::Zero, Faction::Gang, nullptr, nullptr);

    EXPECT_EQ(trace, (std::vector<std::string>{"timed.NpcKilled"}));
}

// On the first kill the dispatch works on a copy of the active list, First then Second. First
// completes itself and leaves the real list, yet Second must still hear that kill. The second kill
// reaches Second alone, which makes four entries in all.
TEST_F(GameEventManagerTest, AQuestCompletingMidDispatchLeavesTheOthersTheirEvent)
{
    GameEventManager& hub = world.StartHub(List({Quest("First"), Quest("Second")}));
    RecordingTask& first = StartWith("First", "first");
    StartWith("Second", "second");
    first.onKill = [&first] { first.MoveOn(nullptr); };
    trace.clear();

    hub.Event.NpcKilledEvent(Vector3::Zero, Faction::Gang, nullptr, nullptr);
    hub.Event.NpcKilledEvent(Vector3::Zero, Faction::Gang, nullptr, nullptr);

    EXPECT_EQ(trace, (std::vector<std::string>{"first.NpcKilled", "first.finish", "second.NpcKilled",
                                               "second.NpcKilled"}));
    EXPECT_EQ(NamesOf(hub.ActiveQwests()), (std::vector<std::string>{"Second"}));
}

// A refusal sounds at most once per 1.5 s of game time; the first one always does.
TEST_F(GameEventManagerTest, RefusalsDuringATimeQuestSoundAtMostEveryCooldown)
{
    GameEventManager& hub = world.StartHub(List({Quest("Timed", R"("TimerValue":90)"), Quest("Other")}));
    StartWith("Timed", "timed");
    Qwest& other = world.QwestNamed("Other");
    float start = Time::CurrentTime();

    for (float at : {0.0f, 1.0f, 1.6f})
    {
        // Steps by what is left to the wanted moment: 0, then 1.0, then 0.6 seconds. The refusal
        // at 1.0 falls within the 1.5 s cooldown and is silent, the one at 1.6 sounds again, so
        // two sounds are expected for three refusals.
        world.runner.Step(start + at - Time::CurrentTime());
        EXPECT_FALSE(hub.StartQwest(other)) << at;
    }

    EXPECT_EQ(world.PlayingSounds(), (std::vector<std::string>{"fail", "fail"}));
    EXPECT_EQ(NamesOf(hub.AvailableQwests()), (std::vector<std::string>{"Other"}));
    EXPECT_EQ(NamesOf(hub.ActiveQwests()), (std::vector<std::string>{"Timed"}));
}

// Done and Gone both have a stored key and are skipped, although Gone's value is false. Open has
// no parent and AfterDone's parent is recorded, so these two are placed. AfterOpen stays locked
// because Open is not done yet.
TEST_F(GameEventManagerTest, StartUpPlacesWhatIsNeitherDoneNorLocked)
{
    QwestProfile::StatusRecord stored;
    stored.Set("Done", true);
    stored.Set("Gone", false);
    // Has to be stored before the hub starts, since that is when the starting quests are chosen.
    QwestProfile::SetQwestStatus(stored);
    const std::string text =
        List({Quest("Done"),
              Quest("Open", R"("StartPosition":{"x":4,"y":0,"z":8},"AdditionalStartPointRadius":2)"),
              Quest("AfterDone", R"("ParentQwest":{"Name":"Done"})"),
              Quest("AfterOpen", R"("ParentQwest":{"Name":"Open"})"), Quest("Gone")});

    GameEventManager& hub = world.StartHub(text);

    EXPECT_EQ(NamesOf(hub.AvailableQwests()), (std::vector<std::string>{"Open", "AfterDone"}))
        << "a stored key counts whatever its value";
    std::vector<QwestStart*> points = world.StartPoints();
    // Stops the test here on a wrong count, because the next lines index into the list.
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0]->Qwest, &world.QwestNamed("Open"));
    EXPECT_EQ(points[0]->GetTransform().GetPosition(), Vector3(4, 0, 8));
    // The additional radius of 2 from the list shows as a scale of 3 on each axis.
    EXPECT_EQ(points[0]->GetTransform().GetLocalScale(), Vector3(3, 3, 3));
    EXPECT_EQ(points[0]->GetTransform().GetParent(), &hub.GetTransform());
}

TEST_F(GameEventManagerTest, ARepeatableQuestIsPlacedAgainAndNeverRecorded)
{
    GameEventManager& hub = world.StartHub(List({Quest("Again", R"("RepeatableQuest":true)")}));
    RecordingTask& task = StartWith("Again", "again");

    task.MoveOn(nullptr);

    EXPECT_EQ(NamesOf(hub.AvailableQwests()), (std::vector<std::string>{"Again"}));
    EXPECT_TRUE(hub.ActiveQwests().empty());
    EXPECT_FALSE(QwestProfile::QwestStatus().Contains("Again"));
    EXPECT_EQ(world.StartPoints().back()->Qwest, &world.QwestNamed("Again"));
}

TEST_F(GameEventManagerTest, ResolvingRecordsTheQuestAndPlacesItsTreeAtOnce)
{
    // Left and Right are written out inside Root's tree and only referred to in the outer list, so
    // each stays one quest reached by two ways. Root's "$id" comes after its children, which
    // already refer to it, so the reader must cope with a reference that precedes its id.
    const std::string text =
        R"([{"Name":"Root","MMMarkId":-1,"TasksList":[{}],"QwestTree":[
              {"Name":"Left","MMMarkId":-1,"ParentQwest":{"$ref":"1"},"TasksList":[{}],"$id":"2"},
              {"Name":"Right","MMMarkId":-1,"ParentQwest":{"$ref":"1"},"TasksList":[{}],"$id":"3"}],"$id":"1"},
            {"$ref":"2"},{"$ref":"3"}])";
    GameEventManager& hub = world.StartHub(text);
    ASSERT_EQ(NamesOf(hub.AvailableQwests()), (std::vector<std::string>{"Root"}));
    RecordingTask& task = StartWith("Root", "root");

    task.MoveOn(nullptr);

    EXPECT_EQ(NamesOf(hub.AvailableQwests()), (std::vector<std::string>{"Left", "Right"}));
    EXPECT_TRUE(QwestProfile::QwestStatus().Contains("Root"));
    // Reads the stored copy without any save call in between. The first character is enough to
    // show that an object was written, and an empty string would give a terminator and fail the
    // check.
    EXPECT_EQ(*world.store.OnDisk()->GetString(BaseProfile::FullKey("QwestStatus")).data(), '{')
        << "stored at once";
}

// Each start takes the mark, so C holds it after three starts. When C completes it goes to A, the
// first quest still active; when A fails it goes to B; when B fails nothing is left to mark.
TEST_F(GameEventManagerTest, TheMarkPassesToTheFirstActiveQuestAndLeavesWithTheLast)
{
    world.World().CreateGameObject("GPS").AddComponent<GPSManager>();
    GameObject& mapMark = world.World().CreateGameObject("MMMark");
    GameEventManager& hub = world.StartHub(List({Quest("A"), Quest("B"), Quest("C")}));
    hub.MMMark = &mapMark.AddComponent<MarkForMiniMap>();
    GameObject& targetA = world.World().CreateGameObject("TargetA");
    GameObject& targetB = world.World().CreateGameObject("TargetB");
    // A position of its own lets the checks below tell that the map mark and the GPS line follow
    // this target.
    targetB.GetTransform().SetPosition(Vector3(5, 0, 5));
    StartWith("A", "a").SetTarget(&targetA);
    StartWith("B", "b").SetTarget(&targetB);
    RecordingTask& c = StartWith("C", "c");
    ASSERT_EQ(hub.MarkedQwest, &world.QwestNamed("C"));

    c.MoveOn(nullptr);
    EXPECT_EQ(hub.MarkedQwest, &world.QwestNamed("A"));
    hub.QwestFailed(world.QwestNamed("A"));
    EXPECT_EQ(hub.MarkedQwest, &world.QwestNamed("B"));
    // The mark has already passed to B, but the objects that show it are checked only after a
    // frame has run.
    world.runner.Step();

    EXPECT_EQ(UIMarkManager::Instance()->m_StaticMark.GetTarget(), &targetB.GetTransform());
    EXPECT_TRUE(world.staticMark.IsActiveSelf());
    EXPECT_TRUE(hub.MMMark->IsDrawing());
    EXPECT_EQ(hub.MMMark->GetTransform().GetPosition(), Vector3(5, 0, 5));
    ASSERT_TRUE(GPSManager::Instance()->GetQwestPoint());
    EXPECT_EQ(*GPSManager::Instance()->GetQwestPoint(), Vector3(5, 0, 5));

    hub.QwestFailed(world.QwestNamed("B"));
    world.runner.Step();

    EXPECT_EQ(hub.MarkedQwest, nullptr);
    EXPECT_FALSE(world.staticMark.IsActiveSelf());
    EXPECT_FALSE(hub.MMMark->IsDrawing());
    EXPECT_FALSE(GPSManager::Instance()->GetQwestPoint());
}

TEST_F(GameEventManagerTest, AFailedTimeQuestGoesBackWithItsMessageSoundAndSilence)
{
    GameEventManager& hub = world.StartHub(List({Quest("Timed", R"("TimerValue":90)")}));
    StartWith("Timed", "timed");
    // Without these two checks, the later ones that the loop and the countdown have stopped would
    // also pass if neither had ever started.
    ASSERT_TRUE(world.TimeLoopPlays());
    ASSERT_TRUE(world.timer->IsCounting());
    trace.clear();

    hub.QwestFailed(world.QwestNamed("Timed"));

    EXPECT_EQ(trace, (std::vector<std::string>{"timed.fail"}));
    EXPECT_EQ(NamesOf(hub.AvailableQwests()), (std::vector<std::string>{"Timed"}));
    EXPECT_FALSE(hub.TimeQwestActive());
    EXPECT_FALSE(world.timer->IsCounting());
    EXPECT_FALSE(world.TimeLoopPlays());
    EXPECT_EQ(world.PlayingSounds(), (std::vector<std::string>{"questFailed"}));
    const auto& lines = InGameLogManager::Instance().GetLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), InGameLogManager::Line(MessageType::QuestFailed, "Timed title"));

    // The quest is already back among the available ones, so a second failure must not add it
    // twice.
    hub.QwestFailed(world.QwestNamed("Timed"));
    EXPECT_EQ(hub.AvailableQwests().size(), 1u) << "a quest that is not active fails once";
}

// The fault this pins: while a time quest ran, a quest finished outside dispatch was paid but stayed
// active and unrecorded, so it paid again every session.
TEST_F(GameEventManagerTest, AnotherQuestResolvesWhileATimeQuestRunsAndPaysOnce)
{
    // Next sits in Side's tree under "$id" 9 and the outer list only refers to it. Its parent is
    // Side, so it may be placed only once Side is recorded.
    GameEventManager& hub = world.StartHub(
        List({Quest("Side", R"("$id":"8","Rewards":{"MoneyReward":100},"QwestTree":[)" +
                                Quest("Next", R"("ParentQwest":{"$ref":"8"},"$id":"9")") + "]"),
              Quest("Timed", R"("TimerValue":90)"), R"({"$ref":"9"})"}));
    RecordingTask& side = StartWith("Side", "side");
    StartWith("Timed", "timed");
    int money = PlayerInfoManager::Money();
    // Runs part of the countdown first, so that a timer started afresh would no longer match the
    // value kept in left.
    world.runner.StepPhysics(50);
    float left = world.timer->currentTimerValue;

    side.MoveOn(nullptr);
    // Completing the quest again must change nothing: the money grows by 100, not 200.
    side.MoveOn(nullptr);

    EXPECT_EQ(PlayerInfoManager::Money(), money + 100);
    EXPECT_TRUE(QwestProfile::QwestStatus().Contains("Side"));
    EXPECT_EQ(NamesOf(hub.ActiveQwests()), (std::vector<std::string>{"Timed"}));
    EXPECT_EQ(NamesOf(hub.AvailableQwests()), (std::vector<std::string>{"Next"}));
    EXPECT_EQ(hub.CurrentTimeQwest, &world.QwestNamed("Timed"));
    EXPECT_TRUE(world.timer->IsCounting());
    // An exact match is right here, since no physics step has run since the value was read.
    EXPECT_EQ(world.timer->currentTimerValue, left);
    world.runner.StepPhysics(10);
    EXPECT_LT(world.timer->currentTimerValue, left) << "the countdown goes on";
}

class CountingWaiter : public IUpdateWaiter
{
public:
    void UpdateWaiter() override
    {
        ++calls;
        // Zero in leaveAfter means the waiter stays. Otherwise it asks to leave from inside its
        // own call, while the updater is still going through its waiters.
        if (leaveAfter && calls == leaveAfter)
            Updater::RemoveWaiting(*this);
    }
    int calls = 0;
    int leaveAfter = 0;
};

// The leaving waiter is added twice but called once a frame: it counts 1, then 2 and asks to
// leave, and frames three and four pass it by. The staying one comes after it in the list and must
// still get all four calls, so a removal during a pass may not skip a neighbour.
TEST_F(GameEventManagerTest, AWaiterLeavesAtTheEndOfThePassItAskedIn)
{
    world.StartHub(List({}));
    CountingWaiter leaving, staying;
    leaving.leaveAfter = 2;
    Updater::AddWaiting(leaving);
    Updater::AddWaiting(leaving);
    Updater::AddWaiting(staying);

    world.runner.Step(4, 0.02f);

    EXPECT_EQ(leaving.calls, 2) << "once a frame, and none after the pass it asked in";
    EXPECT_EQ(staying.calls, 4);
}

TEST_F(GameEventManagerTest, AchievementsAreSavedAtEachSavePoint)
{
    Achievement* achievement = nullptr;
    world.StartHub(List({}), [&](GameObject& hub) {
        // Added and named in the callback, because the name is the key under which the record is
        // read back below.
        achievement = &hub.AddComponent<Achievement>();
        achievement->achievementName = "Counted";
    });
    UIGame* hud = world.runner.GetRuntime().FindObjectOfType<UIGame>();
    ASSERT_NE(hud, nullptr);
    auto stored = [&] {
        return BaseProfile::ResolveValue(achievement->achievementName,
                                         Achievement::SaveLoadAchievmentStruct())
            .achiveCounter;
    };
    // Quitting comes last: it ends the run.
    const std::pair<const char*, std::function<void()>> points[] = {
        {"pause", [] { Application::NotifyPause(true); }},
        {"exit to the menu", [&] { hud->OnExitInMenu.Raise(); }},
        {"pause panel", [&] { hud->OnPausePanelOpen.Raise(); }},
        {"quit", [] { Application::NotifyQuit(); }},
    };
    int counter = 0;
    // Each save point gets a new counter value, so a value left by the point before cannot pass
    // for a fresh save.
    for (const auto& [name, raise] : points)
    {
        if (std::string(name) == "quit")
        {
            // By now 3 is stored. Resuming with 99 in memory must leave that 3 alone, and then
            // quitting stores 4.
            achievement->achiveParams.achiveCounter = 99;
            Application::NotifyPause(false);
            EXPECT_EQ(stored(), counter) << "resuming saves nothing";
        }
        achievement->achiveParams.achiveCounter = ++counter;
        raise();
        EXPECT_EQ(stored(), counter) << name;
    }
}

struct LanguageCase
{
    const char* name;
    const char* stored; // null: no "lang" at all
    const char* quest;
};

// Only the exact lower-case "zh" selects the Chinese list; a missing setting and "ZH" both fall
// back to English.
const LanguageCase LanguageCases[] = {
    {"Unset", nullptr, "English"},
    {"Chinese", "zh", "Chinese"},
    {"UpperCase", "ZH", "English"},
};

class GameEventLanguage : public GameEventManagerTest, public testing::WithParamInterface<LanguageCase>
{
};

TEST_P(GameEventLanguage, OnlyTheExactChineseSettingReadsTheChineseList)
{
    if (GetParam().stored)
        KeyValueStore::Shared().SetString(LocalizationManager::LanguageKey, GetParam().stored);
    // Both files exist in every case, and each holds a quest named after its language, so the
    // loaded name tells which file was read.
    QwestListFile chinese("quest-list-zh", List({Quest("Chinese")}));
    QwestListFile english("quest-list-en", List({Quest("English")}));
    GameObject& object = world.World().CreateGameObject("GameEventManager");
    // Kept inactive while the paths and the prefab are filled in, so that the hub finds them set
    // when it is switched on.
    object.SetActive(false);
    GameEventManager& hub = object.AddComponent<GameEventManager>();
    hub.SerializedQwests = english.AssetPath();
    hub.SerializedQwests_zh = chinese.AssetPath();
    hub.QwestStartPrefab = &world.startTemplate;
    object.SetActive(true);

    EXPECT_EQ(NamesOf(hub.AllQwests()), (std::vector<std::string>{GetParam().quest}));
}

INSTANTIATE_TEST_SUITE_P(Settings, GameEventLanguage, testing::ValuesIn(LanguageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One map mark exists, at index 0, so id 4 has no child. Start-up, completion and a direct placing
// all deal with that quest, yet just one error may be logged and the id becomes -1. The quest with
// id 0 still gets its mark, drawn.
TEST_F(GameEventManagerTest, AMarkIdWithoutItsMarkIsLoggedOnceAndTakenAsNone)
{
    world.AddMapMarks(1);
    LogCapture log;
    GameEventManager& hub = world.StartHub(List({R"({"Name":"Marked","MMMarkId":0,"TasksList":[{}]})",
                                                 R"({"Name":"Lost","MMMarkId":4,"TasksList":[{}]})"}));
    StartWith("Lost", "lost").MoveOn(nullptr);
    hub.PlaceQuestOnMap(world.QwestNamed("Lost"));

    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Lost' has MMMarkId 4"));
    EXPECT_EQ(world.QwestNamed("Lost").MMMarkId, -1);
    MarkForMiniMap* mark =
        world.markList.GetTransform().GetChild(0).GetGameObject().GetComponent<MarkForMiniMap>();
    EXPECT_EQ(world.QwestNamed("Marked").MarkForMiniMap.Get(), mark);
    EXPECT_TRUE(mark->IsDrawing());
}

// Uses its own world, built without the HUD, instead of the fixture's. The log capture begins
// after that world is built, so the one error counted comes from starting the hub, which must
// still place its quest.
TEST(GameEventManagerWithoutHud, LogsOneErrorAndStillRuns)
{
    QwestWorld world(false);
    LogCapture log;

    GameEventManager& hub = world.StartHub(List({Quest("A")}));

    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "UIGame"));
    EXPECT_EQ(hub.AvailableQwests().size(), 1u);
}
