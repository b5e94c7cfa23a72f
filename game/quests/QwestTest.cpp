/*
 * Runs quests in a test world and checks what follows: the hub's state, log lines, the static
 * mark, and the countdown with its text. Other tests pay out a UniversalReward and compare the
 * credited amounts with the lines shown. Tests that need a hub call StartHub first, fetch a quest
 * by name and put their own tasks into TasksList before StartQwest. The recording tasks of one
 * test share a single trace, so it shows the order of calls across tasks.
 */
#include "game/quests/Qwest.h"

#include "engine/core/Log.h"
#include "game/core/BaseProfile.h"
#include "game/economy/GameItem.h"
#include "game/economy/GameItemAmmo.h"
#include "game/economy/GameItemWeapon.h"
#include "game/economy/ItemsManager.h"
#include "game/economy/ShopManager.h"
#include "game/quests/QwestTestKit.h"
#include "game/weapons/AmmoManager.h"
#include "game/weapons/JointAmmoContainer.h"
#include "game/weapons/RangedWeapon.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Two quests that differ in play only by the countdown: Q has none and T has 90 seconds. Tests
// swap the empty task for their own.
const char* const OneQuest = R"([{"Name":"Q","QwestTitle":"Quest","MMMarkId":-1,"TasksList":[{}]},
                                 {"Name":"T","QwestTitle":"Timed","MMMarkId":-1,"TimerValue":90,"TasksList":[{}]}])";

// Keeps the log's order and repeats, so comparing the whole result also catches a surplus line.
std::vector<InGameLogManager::Line> LinesOf(MessageType type)
{
    std::vector<InGameLogManager::Line> lines;
    for (const InGameLogManager::Line& line : InGameLogManager::Instance().GetLines())
        if (line.first == type)
            lines.push_back(line);
    return lines;
}
} // namespace

class QwestTest : public testing::Test
{
protected:
    // The fixture owns the tasks through unique_ptr, so the returned reference stays good when
    // more are added; quests hold plain pointers to them.
    RecordingTask& Task(const std::string& name)
    {
        return *tasks.emplace_back(std::make_unique<RecordingTask>(name, trace));
    }

    QwestWorld world;
    // Stands before tasks so that it is destroyed after the recorders that write to it.
    std::vector<std::string> trace;
    std::vector<std::unique_ptr<RecordingTask>> tasks;
};

// A first task that passes at once hands on to the second inside the start; the arrow follows the
// innermost task's target.
TEST_F(QwestTest, MovesNestAndTheArrowFollowsTheInnermostStart)
{
    GameEventManager& hub = world.StartHub(OneQuest);
    RecordingTask& counter = Task("a");
    RecordingTask& reach = Task("b");
    GameObject& point = world.World().CreateGameObject("Point");
    reach.SetTarget(&point);
    counter.NextTask = &reach;
    // The move happens inside the first task's own start, so the second task starts before the
    // outer call has returned.
    counter.onStart = [](RecordingTask& task) { task.MoveOn(task.NextTask); };
    Qwest& qwest = world.QwestNamed("Q");
    qwest.TasksList = {&counter, &reach};

    ASSERT_TRUE(hub.StartQwest(qwest));

    // Both tasks are initialised before either starts, and the first is finished before the second
    // starts.
    EXPECT_EQ(trace, (std::vector<std::string>{"a.init", "b.init", "a.start", "a.finish", "b.start"}));
    EXPECT_EQ(qwest.GetCurrentTask(), &reach);
    // The first task has no target. If the outer start set the arrow from its own task after the
    // nested move, the mark would lose the second task's point.
    EXPECT_EQ(UIMarkManager::Instance()->m_StaticMark.GetTarget(), &point.GetTransform());
    EXPECT_TRUE(world.staticMark.IsActiveSelf());
    EXPECT_EQ(LinesOf(MessageType::QuestStart),
              (std::vector<InGameLogManager::Line>{{MessageType::QuestStart, "Quest"}}));

    trace.clear();
    // Moving on to null ends the quest: the last task finishes, one finish line is logged and the
    // hub no longer counts the quest as active.
    reach.MoveOn(nullptr);
    EXPECT_EQ(trace, (std::vector<std::string>{"b.finish"}));
    EXPECT_EQ(LinesOf(MessageType::QuestFinished).size(), 1u);
    EXPECT_FALSE(hub.IsActive(qwest));
}

struct ExtraTimeCase
{
    const char* name;
    const char* quest;
    // Only its sign is used, to tell whether time is added; the exact growth is 15.9, while the
    // log line says 15.
    float added;
    std::vector<InGameLogManager::Line> lines;
};

const ExtraTimeCase ExtraTimeCases[] = {
    {"TimeQuest", "T", 15.0f, {{MessageType::AddQuestTime, "15"}}},
    {"PlainQuest", "Q", 0.0f, {}},
};

class QwestExtraTime : public QwestTest, public testing::WithParamInterface<ExtraTimeCase>
{
};

TEST_P(QwestExtraTime, OnlyACountdownGrowsByTheTasksTime)
{
    GameEventManager& hub = world.StartHub(OneQuest);
    RecordingTask& first = Task("a");
    RecordingTask& second = Task("b");
    second.AdditionalTimer = 15.9f; // the log shows whole seconds
    Qwest& qwest = world.QwestNamed(GetParam().quest);
    qwest.TasksList = {&first, &second};
    ASSERT_TRUE(hub.StartQwest(qwest));
    // Taken after the start, so the difference below covers the move alone.
    float before = world.timer->currentTimerValue;

    // The extra time belongs to the task being entered: second carries 15.9 and first sets none.
    first.MoveOn(&second);

    EXPECT_FLOAT_EQ(world.timer->currentTimerValue - before, GetParam().added > 0 ? 15.9f : 0.0f);
    // For T the maximum is still 90, although the current value has grown by 15.9.
    EXPECT_EQ(world.timer->maxTimerValue, qwest.TimerValue) << "the maximum stays";
    EXPECT_EQ(LinesOf(MessageType::AddQuestTime), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Quests, QwestExtraTime, testing::ValuesIn(ExtraTimeCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct RewardTextCase
{
    const char* name;
    int vipLevel;
    bool inGems;
    MessageType line;
    const char* text;
    PlayerInfoType paid;
    int credited; // with the VIP bonus
};

// A base of 100 at level 3 earns 30 more in money but only 3 more in gems. At level 0 there is no
// bonus, and the text drops the plus part.
const RewardTextCase RewardTextCases[] = {
    {"MoneyAtVip3", 3, false, MessageType::Money, "100 + 30", PlayerInfoType::Money, 130},
    {"GemsAtVip3", 3, true, MessageType::Gems, "100 + 3", PlayerInfoType::Gems, 103},
    {"MoneyWithoutVip", 0, false, MessageType::Money, "100", PlayerInfoType::Money, 100},
};

class UniversalRewardText : public QwestTest, public testing::WithParamInterface<RewardTextCase>
{
};

TEST_P(UniversalRewardText, ShowsTheBonusAndCreditsItThroughThePlayerValues)
{
    PlayerInfoManager::SetVipLevel(GetParam().vipLevel);
    int before = PlayerInfoManager::Instance().GetInfoValue(GetParam().paid);
    UniversalReward reward;
    reward.MoneyReward = 100;
    // The same MoneyReward of 100 is paid in either currency; this flag alone picks which.
    reward.RewardInGems = GetParam().inGems;

    reward.GiveReward();

    EXPECT_EQ(LinesOf(GetParam().line),
              (std::vector<InGameLogManager::Line>{{GetParam().line, GetParam().text}}));
    EXPECT_EQ(PlayerInfoManager::Instance().GetInfoValue(GetParam().paid) - before, GetParam().credited);
}

INSTANTIATE_TEST_SUITE_P(Amounts, UniversalRewardText, testing::ValuesIn(RewardTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QwestTest, ExperienceShowsItsOwnBonusAndAnUnknownItemIsSkippedQuietly)
{
    PlayerInfoManager::SetVipLevel(2);
    int experience = PlayerInfoManager::Experience();
    UniversalReward reward;
    reward.ExperienceReward = 50;
    // No item with this ID is set up, and the test expects neither an item line nor an error for
    // it.
    reward.ItemRewardID = 9999;
    LogCapture log;

    reward.GiveReward();

    // Experience has its own rate: at level 2 a base of 50 earns 20 more, so 70 are credited.
    EXPECT_EQ(LinesOf(MessageType::Experience),
              (std::vector<InGameLogManager::Line>{{MessageType::Experience, "50 + 20"}}));
    EXPECT_EQ(PlayerInfoManager::Experience() - experience, 70);
    EXPECT_TRUE(LinesOf(MessageType::Item).empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(QwestTest, EachRelationChangeIsSavedAsItIsPaid)
{
    UniversalReward reward;
    // Mafia comes last on purpose: saving before the final change would leave its new value out of
    // the stored arrays.
    reward.RelationRewards = {{Faction::Gang, -5.0f}, {Faction::Mafia, 2.5f}};
    float gang = FactionsManager::Instance().GetPlayerRelationsValue(Faction::Gang);
    float mafiaBefore = FactionsManager::Instance().GetPlayerRelationsValue(Faction::Mafia);

    reward.GiveReward();

    EXPECT_FLOAT_EQ(FactionsManager::Instance().GetPlayerRelationsValue(Faction::Gang), gang - 5.0f);
    EXPECT_FLOAT_EQ(FactionsManager::Instance().GetPlayerRelationsValue(Faction::Mafia), mafiaBefore + 2.5f);
    // The relations are stored as two parallel arrays, so a faction's position in the first gives
    // its value's position in the second.
    std::optional<std::vector<std::int32_t>> factions =
        BaseProfile::ResolveArray<std::int32_t>(FactionsManager::PlayerRelationsFactionsArrayName);
    std::optional<std::vector<float>> values =
        BaseProfile::ResolveArray<float>(FactionsManager::PlayerRelationsValuesArrayName);
    ASSERT_TRUE(factions && values);
    auto mafia = std::find(factions->begin(), factions->end(), static_cast<std::int32_t>(Faction::Mafia));
    ASSERT_NE(mafia, factions->end()) << "the last change is on disk";
    EXPECT_FLOAT_EQ((*values)[static_cast<std::size_t>(mafia - factions->begin())], mafiaBefore + 2.5f);
}

struct HaveRewardCase
{
    const char* name;
    UniversalReward reward;
    bool has;
};

// The braces fill the reward by position: experience, money, the gems flag, the item ID, then
// relations. Reordering those members would change what the cases mean. Negative amounts do not
// count as a reward, and neither does an unknown item, but a relation entry counts even with a
// change of 0.
const HaveRewardCase HaveRewardCases[] = {
    {"Nothing", {}, false},
    {"Money", {0, 1, false, 0, {}}, true},
    {"Experience", {1, 0, false, 0, {}}, true},
    {"UnknownItem", {0, 0, false, 9999, {}}, false},
    {"KnownItem", {0, 0, false, 77, {}}, true},
    {"ZeroRelation", {0, 0, false, 0, {{Faction::Gang, 0.0f}}}, true},
    {"NegativeMoney", {-5, -5, false, 0, {}}, false},
};

class UniversalRewardHas : public QwestTest, public testing::WithParamInterface<HaveRewardCase>
{
};

TEST_P(UniversalRewardHas, CountsOnlyWhatWouldBePaid)
{
    GameObject& items = world.World().CreateGameObject("Items");
    // Kept inactive while item 77 is attached, then switched on and initialised, so the item is in
    // place when Init runs.
    items.SetActive(false);
    items.AddComponent<ItemsManager>();
    GameObject& item = world.World().CreateGameObject("Item");
    item.GetTransform().SetParent(&items.GetTransform());
    item.AddComponent<GameItem>().ID = 77;
    items.SetActive(true);
    items.GetComponent<ItemsManager>()->Init();

    EXPECT_EQ(GetParam().reward.IsHaveReward(), GetParam().has);
}

INSTANTIATE_TEST_SUITE_P(Rewards, UniversalRewardHas, testing::ValuesIn(HaveRewardCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct TimerTextCase
{
    const char* name;
    float seconds;
    const char* text;
};

const TimerTextCase TimerTextCases[] = {
    {"MinuteAndAQuarter", 75.4f, "01:15"},
    {"JustUnderAMinute", 59.99f, "00:59"},
    {"TenMinutes", 600.0f, "10:00"},
};

class QwestTimerText : public QwestTest, public testing::WithParamInterface<TimerTextCase>
{
};

TEST_P(QwestTimerText, ShowsWholeMinutesAndSeconds)
{
    Qwest qwest;
    world.timer->StartCountdown(GetParam().seconds, qwest);

    // No physics step has run yet, so StartCountdown itself must write the text and show it.
    EXPECT_EQ(world.timerText->GetText(), GetParam().text);
    EXPECT_TRUE(world.timerText->GetGameObject().IsActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Values, QwestTimerText, testing::ValuesIn(TimerTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QwestTest, TheTimerTextIsWrittenOnlyWhenTheShownSecondChanges)
{
    Qwest qwest;
    world.timer->StartCountdown(10.5f, qwest);
    // A marker that no countdown would write: while it is still there, the timer has not touched
    // the text.
    world.timerText->SetText("mark");

    world.runner.StepPhysics(20); // 0.4 s: still 10 s shown
    EXPECT_EQ(world.timerText->GetText(), "mark");
    // At 0.02 s a step, 30 steps make 0.6 s, so 9.9 s are left and the text must change to 00:09.
    world.runner.StepPhysics(10); // past 10 s
    EXPECT_EQ(world.timerText->GetText(), "00:09");
}

// At zero the quest fails while the countdown still counts it, then the countdown ends.
TEST_F(QwestTest, ExpiryFailsTheQuestBeforeTheCountdownEnds)
{
    GameEventManager& hub = world.StartHub(OneQuest);
    RecordingTask& task = Task("timed");
    Qwest& qwest = world.QwestNamed("T");
    // Set before the start. At 0.02 s a step this is about five steps, so the ten below run past
    // zero.
    qwest.TimerValue = 0.1f;
    qwest.TasksList = {&task};
    bool countingWhenFailed = false;
    // Samples the timer in the middle of the failure, which is the only moment that shows the
    // order of the two events.
    task.onFail = [&] { countingWhenFailed = world.timer->IsCounting(); };
    ASSERT_TRUE(hub.StartQwest(qwest));

    world.runner.StepPhysics(10);

    EXPECT_TRUE(countingWhenFailed);
    EXPECT_FALSE(world.timer->IsCounting());
    EXPECT_EQ(world.timerText->GetText(), "");
    EXPECT_FALSE(world.timerText->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(hub.IsActive(qwest));
    EXPECT_FALSE(hub.TimeQwestActive());
    // The failed quest is offered again, at the back of the list behind Q.
    ASSERT_EQ(hub.AvailableQwests().size(), 2u);
    EXPECT_EQ(hub.AvailableQwests().back(), &qwest);
}

// A second copy of a weapon is worth nothing: the reward pays one pack of its rounds, not the gun.
TEST_F(QwestTest, AWeaponAlreadyOwnedPaysAPackOfItsRoundsInstead)
{
    GameObject& ammoObject = world.World().CreateGameObject("AmmoManager");
    AmmoManager& ammo = ammoObject.AddComponent<AmmoManager>();
    GameItemAmmo& rounds = world.World().CreateGameObject("Rounds").AddComponent<GameItemAmmo>();
    rounds.ID = 200;
    rounds.AmmoType = AmmoTypes::mm9;
    // The size of one pack, and so the number of rounds expected in the container at the end.
    rounds.ShopVariables.PerStackAmount = 30;
    GameObject& container = world.World().CreateGameObject("Container");
    container.GetTransform().SetParent(&ammoObject.GetTransform(), false);
    container.AddComponent<JointAmmoContainer>().GameItemAmmo = &rounds;
    GameObject& gun = world.World().CreateGameObject("GlockTemplate");
    gun.SetActive(false);
    RangedWeapon& weapon = gun.AddComponent<RangedWeapon>();
    weapon.AmmoType = AmmoTypes::mm9;
    GameObject& items = world.World().CreateGameObject("Items");
    items.SetActive(false);
    items.AddComponent<ItemsManager>();
    GameObject& glock = world.World().CreateGameObject("Glock");
    glock.GetTransform().SetParent(&items.GetTransform());
    GameItemWeapon& item = glock.AddComponent<GameItemWeapon>();
    item.ID = 102;
    item.ShopVariables.Name = "Glock";
    item.Weapon = &weapon;
    items.SetActive(true);
    items.GetComponent<ItemsManager>()->Init();
    // Marks one copy of item 102 as owned, which turns the payment from the gun into its rounds.
    ShopManager::SetBIValue(102, 1);
    UniversalReward reward;
    reward.ItemRewardID = 102;

    reward.GiveReward();

    EXPECT_EQ(ammo.GetContainer(AmmoTypes::mm9)->AmmoCount(), 30);
    EXPECT_EQ(ShopManager::GetBIValue(102, false), 1) << "no second copy";
    // The line still names the gun, although rounds were paid.
    EXPECT_EQ(LinesOf(MessageType::Item),
              (std::vector<InGameLogManager::Line>{{MessageType::Item, "Glock"}}));
}
