/*
 * Tests the NPC's borrowing of controllers and the talker's cooldowns in a headless scene. The NPC
 * tests take copies of one inactive template from a real pool and read a recording controller's
 * calls, which shows the order of initialising, switching and returning. The talker tests predict
 * random draws with a copy of the talker's source, so they can set the chance just at or below the
 * coming draw. Tables of cases cover the faction relations and the requests that find nothing to
 * say.
 */
#include "game/population/BaseNPC.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "game/character/FactionsManager.h"
#include "game/core/PoolManager.h"
#include "game/core/SectorManager.h"
#include "game/core/TestProfileStore.h"
#include "game/population/BaseStatusNPC.h"
#include "game/population/SmartHumanoidController.h"
#include "game/population/TalkingObject.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace
{
// A quiet controller that writes down its calls and the kind its NPC reports while it starts.
class RecordingController : public BaseControllerNPC
{
public:
    void Init(BaseNPC& npc) override
    {
        BaseControllerNPC::Init(npc);
        // Reads the kind during Init to pin down that the NPC still reports None at this point.
        calls.push_back(std::string("Init as ") + ToString(npc.CurrentControllerType()));
    }
    void DeInit() override
    {
        BaseControllerNPC::DeInit();
        calls.push_back("DeInit");
    }

    // Static because the pool makes the controllers: calls from every copy land in one list, which
    // SetUp must clear between tests.
    static std::vector<std::string> calls;
};
std::vector<std::string> RecordingController::calls;

// An NPC template of a civilian with a recording quiet controller and a smart one, lent by the pool.
class BaseNPCTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RecordingController::calls.clear();
        GameObject& factionsObject = runner.GetScene().CreateGameObject("Factions");
        // Kept inactive while the component is added and filled, so the relations are in place by
        // the time it becomes active.
        factionsObject.SetActive(false);
        FactionsManager& factions = factionsObject.AddComponent<FactionsManager>();
        factions.NpcRelationsList = {{Faction::Gang, Faction::Civilian, Relations::Hostile}};
        factionsObject.SetActive(true);

        walker.SetActive(false); // a scene object standing in for a template: its own hooks never run
        BaseStatusNPC& status = walker.AddComponent<BaseStatusNPC>();
        status.Faction = Faction::Civilian;
        npc.StatusNpc = &status;
        npc.QuietControllerType = NPCControllerType::Simple;
        // Smart is listed twice with different classes, so the class of the controller taken shows
        // which link was chosen.
        npc.Controllers = {{NPCControllerType::Simple, &Template<RecordingController>("Quiet")},
                           {NPCControllerType::Smart, &Template<SmartHumanoidController>("Fighter")},
                           {NPCControllerType::Smart, &Template<RecordingController>("SecondFighter")}};
    }

    // Makes an inactive object with one component, to be lent out as a template.
    template <typename T> T& Template(const char* name)
    {
        GameObject& object = runner.GetScene().CreateGameObject(name);
        object.SetActive(false);
        return object.AddComponent<T>();
    }

    // The default pose is off the origin and turned, so a controller placed at the world's origin
    // would not pass for one placed at the NPC.
    BaseNPC& Take(const Vector3& at = Vector3(3, 0, 4))
    {
        return *pools.GetFromPool(walker, at, Quaternion::Euler(0, 90, 0)).GetComponent<BaseNPC>();
    }

    // Order matters here: the runner owns the scene the later members are created in, so it must
    // be built first and destroyed last.
    HeadlessRunner runner;
    TestProfileStore store{"base-npc"};
    PoolManager& pools = runner.GetScene().CreateGameObject("Pools").AddComponent<PoolManager>();
    GameObject& walker = runner.GetScene().CreateGameObject("Walker");
    BaseNPC& npc = walker.AddComponent<BaseNPC>();
};

TEST_F(BaseNPCTest, ATakenNpcRunsItsQuietControllerUnderItsRootAtItsPose)
{
    BaseNPC& taken = Take();

    BaseControllerNPC* controller = taken.CurrentController();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(pools.PrefabOf(controller), &npc.Controllers[0].Controller->GetGameObject());
    EXPECT_EQ(taken.CurrentControllerType(), NPCControllerType::Simple);
    EXPECT_EQ(RecordingController::calls, (std::vector<std::string>{"Init as None"}))
        << "the kind is set only after the new controller's Init";
    EXPECT_EQ(controller->GetTransform().GetParent(), &taken.GetTransform());
    // Zero in local space means the copy stands exactly at the NPC's root.
    EXPECT_EQ(controller->GetTransform().GetLocalPosition(), Vector3::Zero);
    EXPECT_EQ(controller->CurrentControlledNpc(), &taken);
    EXPECT_TRUE(controller->IsInited());
}

TEST_F(BaseNPCTest, TheKindItRunsKeepsItsCopyAndAnotherKindTakesTheFirstListedTemplate)
{
    BaseNPC& taken = Take();
    BaseControllerNPC* quiet = taken.CurrentController();
    BaseControllerNPC* controller = nullptr;

    taken.ChangeController(NPCControllerType::Simple, controller);
    EXPECT_EQ(controller, quiet);
    // Still the single call recorded when the NPC was taken.
    EXPECT_EQ(RecordingController::calls.size(), 1u) << "neither de-initialised nor initialised again";

    taken.ChangeController(NPCControllerType::Smart, controller);
    ASSERT_NE(controller, nullptr);
    EXPECT_NE(dynamic_cast<SmartHumanoidController*>(controller), nullptr) << "the first Smart link serves";
    // The smart controller does not record, so DeInit can only come from the quiet one.
    EXPECT_EQ(RecordingController::calls, (std::vector<std::string>{"Init as None", "DeInit"}));
    EXPECT_FALSE(quiet->GetGameObject().IsActiveInHierarchy()) << "the quiet copy is back in its pool";
    EXPECT_EQ(taken.CurrentControllerType(), NPCControllerType::Smart);
}

TEST_F(BaseNPCTest, AKindWithoutATemplateThrowsAfterTheOldControllerIsGone)
{
    BaseNPC& taken = Take();
    BaseControllerNPC* quiet = taken.CurrentController();
    // Starts as a live pointer, so the null expected below proves that the call itself cleared it
    // before throwing.
    BaseControllerNPC* controller = quiet;

    try
    {
        taken.ChangeController(NPCControllerType::Pedestrian, controller);
        FAIL() << "no Pedestrian template is listed";
    }
    catch (const std::runtime_error& error)
    {
        // The name in the message is that of the pooled copy, not of the template.
        EXPECT_STREQ(error.what(), "Controller type 'Pedestrian' for NPC 'Walker(Clone)' not assigned!");
    }
    EXPECT_EQ(controller, nullptr);
    EXPECT_EQ(taken.CurrentController(), nullptr);
    EXPECT_EQ(taken.CurrentControllerType(), NPCControllerType::None);
    EXPECT_FALSE(quiet->IsInited());
}

TEST_F(BaseNPCTest, GoingBackToThePoolReturnsTheControllerItBorrowed)
{
    BaseNPC& taken = Take();
    BaseControllerNPC* quiet = taken.CurrentController();

    // The test never calls DeInit itself; the pool's return has to trigger it.
    pools.ReturnToPool(&taken.GetGameObject());

    EXPECT_EQ(taken.CurrentController(), nullptr);
    EXPECT_EQ(taken.CurrentControllerType(), NPCControllerType::None);
    EXPECT_FALSE(quiet->IsInited());
    EXPECT_EQ(RecordingController::calls.back(), "DeInit");
}

// One disturber's faction and whether it should alarm the civilian; the name becomes the test's
// suffix.
struct AlarmCase
{
    const char* name;
    Faction disturber;
    bool alarmed;
};

// A civilian: friendly with civilians, neutral toward the unaligned, hostile toward gangs.
const AlarmCase AlarmCases[] = {
    {"FriendlyDisturber", Faction::Civilian, false},
    {"NeutralDisturber", Faction::NoneFaction, true},
    {"HostileDisturber", Faction::Gang, true},
};

// Adds the table's parameter to the NPC fixture, so the plain NPC tests do not run once per case.
class BaseNPCAlarm : public BaseNPCTest, public testing::WithParamInterface<AlarmCase>
{
};

TEST_P(BaseNPCAlarm, TurnsSmartAgainstTheDisturberUnlessFriendly)
{
    BaseNPC& taken = Take();
    HitEntity& disturber = runner.GetScene().CreateGameObject("Disturber").AddComponent<HitEntity>();
    disturber.Faction = GetParam().disturber;

    taken.OnAlarm(&disturber);

    auto* smart = dynamic_cast<SmartHumanoidController*>(taken.CurrentController());
    ASSERT_EQ(smart != nullptr, GetParam().alarmed);
    EXPECT_EQ(taken.CurrentControllerType(),
              GetParam().alarmed ? NPCControllerType::Smart : NPCControllerType::Simple);
    // The friendly case ends here, having kept its quiet controller.
    if (!smart)
        return;
    ASSERT_EQ(smart->GetPersonalTargets().size(), 1u);
    EXPECT_EQ(smart->GetPersonalTargets()[0].Get(), &disturber);
    // Set by InitBackToDummyLogic, the last step of an alarm.
    EXPECT_TRUE(smart->IsBackToDummyLogic());
}

INSTANTIATE_TEST_SUITE_P(Relations, BaseNPCAlarm, testing::ValuesIn(AlarmCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BaseNPCTest, OutsideTheActiveSectorsItStaysThroughItsFirstSecondThenGoesBack)
{
    GameObject& viewer = runner.GetScene().CreateGameObject("Viewer");
    // The camera is tagged and moved into place before the sector manager is created.
    viewer.SetTag(Camera::MainCameraTag);
    viewer.AddComponent<Camera>();
    viewer.GetTransform().SetPosition(Vector3(50, 0, 50));
    SectorManager& grid = runner.GetScene().CreateGameObject("Sectors").AddComponent<SectorManager>();
    const Vector3 outside(-150, 0, 50);
    // Guards the test's own setup: inside an active sector the NPC would stay for the wrong
    // reason.
    ASSERT_FALSE(grid.IsInActiveSector(outside));
    BaseNPC& taken = Take(outside);

    runner.StepPhysics(50); // its ticks within the first second after Init
    EXPECT_TRUE(taken.GetGameObject().IsActiveInHierarchy());

    // The 50 and 2 steps bracket the removal: not before the first second is over, but straight
    // after it.
    runner.StepPhysics(2); // the first tick after the delay ran out
    EXPECT_FALSE(taken.GetGameObject().IsActiveInHierarchy()) << "back in its pool";
    EXPECT_EQ(taken.CurrentController(), nullptr);
}

// A talker whose draws come from a scripted source; a twin source tells the test what it will draw.
class TalkingObjectTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Gives the talker the scripted source that NextChanceDraw copies, so the test and the
        // talker draw the same numbers.
        talker.SetRandom(script);
        clipLength = AudioSystem::Current().GetClip("Footstep1")->GetLength();
        ASSERT_GT(clipLength, 0.0f);
        // 5 x 0.2 s moves time off zero, so a cooldown started now cannot be mistaken for the
        // initial 0 that the silent cases expect.
        runner.Step(5, 0.2f); // a second of game time: the cooldowns start from now
    }

    // The chance draw the next request will make, after its clip draw.
    float NextChanceDraw(std::size_t clips)
    {
        // A copy, so looking ahead does not advance the talker's own source.
        Random twin = script;
        std::vector<int> entries(clips);
        // Thrown away: it only brings the copy past the clip draw. The entries' values do not
        // matter, just their number.
        twin.Choice(entries);
        return twin.Value();
    }

    HeadlessRunner runner;
    GameObject& object = runner.GetScene().CreateGameObject("Talker");
    AudioSource& source = object.AddComponent<AudioSource>();
    TalkingObject& talker = object.AddComponent<TalkingObject>();
    Random script{77};
    float clipLength = 0.0f;
};

TEST_F(TalkingObjectTest, APlayedClipSilencesTwiceItsLengthAnUnplayedDrawOnce)
{
    using Type = TalkingObject::PhraseType;
    // The chance is set equal to the coming draw, the highest draw that must still play.
    float chance = NextChanceDraw(1);
    talker.Phrases = {{Type::Alarm, {"Footstep1"}, chance}};
    float now = Time::CurrentTime();

    talker.TalkPhraseOfType(Type::Alarm);
    EXPECT_TRUE(source.IsPlaying()) << "drawn at most the chance";
    EXPECT_FLOAT_EQ(talker.NextAvaibleTalkTime(), now + 2.0f * clipLength);

    // A request during the silence must not push its end further out.
    talker.TalkPhraseOfType(Type::Alarm);
    EXPECT_FLOAT_EQ(talker.NextAvaibleTalkTime(), now + 2.0f * clipLength) << "still silent";

    // The cast drops a fraction of a step and the + 1 makes up for it: a 0.33 s clip gives 6 + 1
    // steps, 0.7 s against a silence of 0.66 s.
    runner.Step(static_cast<int>(2.0f * clipLength / 0.1f) + 1, 0.1f);
    // Stopped by hand, so the check below can only see what the next request does.
    source.Stop();
    // Predicted afresh from the source's present state, then set a little under the draw so that
    // the phrase is refused.
    talker.Phrases[0].ChanceToProc = NextChanceDraw(1) - 0.001f;
    now = Time::CurrentTime();
    talker.TalkPhraseOfType(Type::Alarm);
    EXPECT_FALSE(source.IsPlaying()) << "drawn above the chance";
    // A refused draw still costs one clip length of silence, half of what a played one costs.
    EXPECT_FLOAT_EQ(talker.NextAvaibleTalkTime(), now + clipLength);
}

// A phrase list that gives an Alarm request nothing to play.
struct SilentCase
{
    const char* name;
    std::vector<TalkingObject::Phrase> phrases;
};

// Requests that find nothing to say start no cooldown.
const SilentCase SilentCases[] = {
    {"NoPhraseOfTheKind", {{TalkingObject::PhraseType::Greeting, {"Footstep1"}, 1.0f}}},
    {"NoClips", {{TalkingObject::PhraseType::Alarm, {}, 1.0f}}},
    {"AnEmptyClipEntry", {{TalkingObject::PhraseType::Alarm, {""}, 1.0f}}},
};

// Reuses the talker fixture, so each case starts with no cooldown running.
class TalkingObjectSilent : public TalkingObjectTest, public testing::WithParamInterface<SilentCase>
{
};

TEST_P(TalkingObjectSilent, StartsNoCooldown)
{
    // Each phrase in the table has a chance of 1, so a refused chance draw is not what keeps the
    // talker quiet.
    talker.Phrases = GetParam().phrases;

    talker.TalkPhraseOfType(TalkingObject::PhraseType::Alarm);

    EXPECT_FALSE(source.IsPlaying());
    // Compared exactly, since the field must still hold its starting value.
    EXPECT_EQ(talker.NextAvaibleTalkTime(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Requests, TalkingObjectSilent, testing::ValuesIn(SilentCases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
