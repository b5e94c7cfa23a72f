/*
 * Plays whole deaths through PlayerDieManager's public methods and watches what comes out: events,
 * overlay, message, money, log lines and calls to the host. PlayerDieManagerTest builds the scene,
 * the parametrised suites derive from it and read their rows from tables, and PlayerDieOfferTest
 * adds a host that offers rewards. A test usually calls Kill and then steps frames until some
 * observed state holds, comparing the frame count with a limit so that a stuck flow fails instead
 * of hanging. Times are taken from the unscaled clock, which runs on while the game is paused.
 */
#include "game/character/PlayerDieManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/FakeHost.h"
#include "engine/platform/HostActivity.h"
#include "game/character/DeadScreenTestKit.h"
#include "game/character/HeroTestKit.h"
#include "game/character/HitEntity.h"
#include "game/character/Player.h"
#include "game/character/PlayerInteractionsManager.h"
#include "game/character/PlayerManager.h"
#include "game/core/TestProfileStore.h"
#include "game/economy/PlayerInfoManager.h"
#include "game/population/BaseStatusNPC.h"
#include "game/quests/Achievement.h"
#include "game/quests/GameEventManager.h"
#include "game/quests/QwestTestKit.h"
#include "game/ui/Constant.h"
#include "game/ui/InGameLogManager.h"
#include "game/ui/RewardController.h"
#include "game/ui/UIGame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Kind = SuicideAchievment::DethType;

// A power of two, so sums of frame times stay exact: 64 frames make one second, 640 make ten.
constexpr float Frame = 1.0f / 64.0f;

// Hears the death events the hub hands its achievements, with the real time of each.
class DeathListener : public Achievement
{
public:
    // Kind and time are pushed together, so the same index in both lists speaks of the same death.
    void PlayerDeadEvent(Kind type) override
    {
        kinds.push_back(type);
        times.push_back(Time::UnscaledTime());
    }

    std::vector<Kind> kinds;
    std::vector<float> times;
};

// The hero dead on a test street at (0, 0, -10), the respawn markers, the dead screen on a headless
// canvas, the player's money and message log, the get-in button, and a hub whose listener hears the
// death events. Frames are 1/64 s, so the fades' steps land on exact floats.
class PlayerDieManagerTest : public testing::Test
{
protected:
    PlayerDieManagerTest()
    {
        Scene& scene = runner.GetScene();
        // FindMarkers looks the markers up by these names. They lie 80 m apart, so a test can tell
        // from his position which one he was sent to.
        hospital = &Marker("HospitalRessurectPoint", Vector3(40, 0, 0));
        police = &Marker("PoliceRessurectPoint", Vector3(-40, 0, 0));
        scene.CreateGameObject("PlayerManager").AddComponent<PlayerManager>();
        scene.CreateGameObject("PlayerInfoManager").AddComponent<PlayerInfoManager>();
        scene.CreateGameObject("InGameLogManager").AddComponent<InGameLogManager>();
        scene.CreateGameObject("UIGame").AddComponent<UIGame>();
        GameObject& hubObject = scene.CreateGameObject("GameEventManager");
        // The hub stays inactive until its quest lists and the listener are in place, so that it
        // starts with both.
        hubObject.SetActive(false);
        hubObject.AddComponent<GameEventManager>().SerializedQwests = quests.AssetPath();
        hubObject.GetComponent<GameEventManager>()->SerializedQwests_zh = quests.AssetPath();
        listener = &hubObject.AddComponent<DeathListener>();
        hubObject.SetActive(true);
        interactions = &scene.CreateGameObject("Interactions").AddComponent<PlayerInteractionsManager>();
        // The get-in button starts out shown, so a test can see the death switch it off.
        getIn = &scene.CreateGameObject("GetIn");
        getOut = &scene.CreateGameObject("GetOut");
        getOut->SetActive(false);
        interactions->GetInVehicleButton = getIn;
        interactions->GetOutVehicleButton = getOut;
        deaths = &scene.CreateGameObject("PlayerDieManager").AddComponent<PlayerDieManager>();
        deaths->DeadMessage = "Knocked out";
        // An eighth is exact in binary: eight steps add up to 1.0 with no remainder, and the
        // overlay can be compared closely.
        deaths->FadeSpeed = 0.125f;
        deaths->BlackScreenLevel = 1.0f;
        // The kit takes the manager, so it has to come after it.
        screen = std::make_unique<DeadScreenKit>(runner, *deaths);
        // Plain counters: risen turning 1 marks the moment right after the fee and the move, and
        // many tests step up to it.
        deaths->PlayerDiedEvent.Add([this](float) { ++died; });
        deaths->PlayerResurrectEvent.Add([this](float) { ++risen; });
        // Gives the new components some frames to start before a test touches them.
        runner.Step(10, Frame);
    }

    GameObject& Marker(const char* name, const Vector3& position)
    {
        GameObject& marker = runner.GetScene().CreateGameObject(name);
        marker.GetTransform().SetPosition(position);
        return marker;
    }

    HitEntity& Attacker(Faction faction)
    {
        HitEntity& attacker = runner.GetScene().CreateGameObject("Attacker").AddComponent<HitEntity>();
        attacker.Faction = faction;
        return attacker;
    }

    // A pooled NPC of that faction, registered with the entity registry as pooled NPCs are.
    BaseStatusNPC& Npc(Faction faction, const Vector3& at)
    {
        // One inactive template is made on first use and shared by later calls; each call takes
        // its own copy from the pool.
        if (!walker)
        {
            walker = &runner.GetScene().CreateGameObject("Walker");
            walker->SetActive(false);
            walker->AddComponent<BaseStatusNPC>().Health->Max = 100.0f;
        }
        BaseStatusNPC& npc = *hero.pools.GetFromPool(*walker, at).GetComponent<BaseStatusNPC>();
        // Set on the copy, not on the template, so that police and gang members can come from the
        // same one.
        npc.Faction = faction;
        return npc;
    }

    void Kill(DamageType type, HitEntity* killer = nullptr)
    {
        // The damage is large enough for the tests to count on death from a single hit. The killer
        // may be null, for deaths nobody caused.
        hero.player.OnHit(type, killer, 1000.0f, Vector3::Zero, Vector3::Zero);
    }

    // Frames stepped until done() holds; the limit when it never does.
    int StepUntil(const std::function<bool()>& done, int limit = 2000)
    {
        int frames = 0;
        // done() is asked before each step, so a state that already holds costs no frame. Reaching
        // the limit returns the limit itself, which is why callers assert a smaller number.
        for (; frames < limit && !done(); ++frames)
            runner.Step(1, Frame);
        return frames;
    }

    // Steps until the flow's death event is heard and returns the frames it took.
    int StepToDeathEvent(std::size_t events = 1)
    {
        // Counts the events heard so far, not new ones: a test waiting for a second death passes
        // 2.
        return StepUntil([&] { return listener->kinds.size() >= events; });
    }

    Vector3 Feet() const { return hero.hero.GetTransform().GetPosition(); }

    int MoneyLines() const
    {
        int count = 0;
        // The comparison adds 1 or 0. Both the type and the exact text must match, so other log
        // lines do not count.
        for (const InGameLogManager::Line& line : InGameLogManager::Instance().GetLines())
            count += line.first == MessageType::Money && line.second == "-2000";
        return count;
    }

    // Members are built in this order and destroyed in reverse. The hero needs the runner's scene,
    // so the runner comes first and goes last; the quest file exists before the constructor body
    // asks for its path.
    HeadlessRunner runner;
    TestProfileStore store{"player-die-manager"};
    QwestListFile quests{"die-manager-quests", "[]"};
    HeroOnGround hero{runner, Vector3(0, 0, -10)};
    GameObject* hospital = nullptr;
    GameObject* police = nullptr;
    GameObject* walker = nullptr;
    GameObject* getIn = nullptr;
    GameObject* getOut = nullptr;
    PlayerInteractionsManager* interactions = nullptr;
    PlayerDieManager* deaths = nullptr;
    DeathListener* listener = nullptr;
    std::unique_ptr<DeadScreenKit> screen;
    int died = 0;
    int risen = 0;
};

struct FeeCase
{
    const char* name;
    int money;
    int after;
    int lines; // "-2000" money lines in the log
};

// The fee is taken below 1000 only, and the log says 2000 even when less was there to take.
const FeeCase FeeCases[] = {
    {"JustBelowTheThreshold", 999, 0, 1},
    {"AtTheThreshold", 1000, 1000, 0},
    {"Broke", 0, 0, 1},
};

class PlayerDieFee : public PlayerDieManagerTest, public testing::WithParamInterface<FeeCase>
{
};

TEST_P(PlayerDieFee, IsTakenOnlyFromThePoorWithinMoneysRange)
{
    // The balance is read only when the message has been typed, but it has to be set before the
    // flow can get there.
    PlayerInfoManager::SetMoney(GetParam().money);
    Kill(DamageType::Bullet);
    // The resurrection follows the fee with no wait between them, so once risen is 1 the balance
    // and the log are final.
    ASSERT_LT(StepUntil([&] { return risen == 1; }), 2000);

    EXPECT_EQ(PlayerInfoManager::Money(), GetParam().after);
    EXPECT_EQ(MoneyLines(), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Money, PlayerDieFee, testing::ValuesIn(FeeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The last two differ in what becomes of the attacker's object: a pooled one is only inactive and
// still answers its handle, a destroyed one leaves the handle empty.
enum class Killer
{
    Nobody,
    Gang,
    Police,
    PoliceBackInHisPool,
    PoliceDestroyed,
};

struct RespawnCase
{
    const char* name;
    DamageType damage;
    Killer killer;
    bool lostWeaponAfterDead;
    // The name of the expected marker object, compared with the name of the point returned.
    const char* point;
    bool losesWeapon;
};

// The hero lies at (0, 0, -10). The ports, in list order: "FarPort" 20 m off, then "NearPort" and
// "TiedPort" both 5 m off: the strictly nearer wins over the first, the tie keeps the earlier.
const RespawnCase RespawnCases[] = {
    {"DrownedAtTheNearestPort", DamageType::Water, Killer::Nobody, true, "NearPort", true},
    {"DrownedKeepingHisWeapon", DamageType::Water, Killer::Nobody, false, "NearPort", false},
    {"ShotByThePolice", DamageType::Bullet, Killer::Police, true, "PoliceRessurectPoint", true},
    {"ShotByAnOfficerBackInHisPool", DamageType::Bullet, Killer::PoliceBackInHisPool, true,
     "PoliceRessurectPoint", true},
    {"ShotByAnOfficerSinceDestroyed", DamageType::Bullet, Killer::PoliceDestroyed, true,
     "HospitalRessurectPoint", false},
    {"ShotByAGang", DamageType::Bullet, Killer::Gang, true, "HospitalRessurectPoint", false},
    {"Fell", DamageType::Collision, Killer::Nobody, true, "HospitalRessurectPoint", false},
};

class PlayerDieRespawn : public PlayerDieManagerTest, public testing::WithParamInterface<RespawnCase>
{
};

TEST_P(PlayerDieRespawn, ChoosesThePointByTheCauseOfDeath)
{
    // None of these is called "Port1" to "Port3": the filled list has to be used as it stands,
    // without a search for the city's markers.
    deaths->Ports = {&Marker("FarPort", Vector3(0, 0, 10)), &Marker("NearPort", Vector3(0, 0, -15)),
                     &Marker("TiedPort", Vector3(0, 0, -5))};
    deaths->LostWeaponAfterDead = GetParam().lostWeaponAfterDead;
    const Killer killer = GetParam().killer;
    HitEntity* owner = nullptr;
    if (killer != Killer::Nobody)
        owner = &Attacker(killer == Killer::Gang ? Faction::Gang : Faction::Police);
    // Cause and attacker are written straight into the hero, since RespawnFor reads nothing else
    // of him but his position. No death has to be played.
    hero.player.LastDamageType = GetParam().damage;
    hero.player.LastHitOwner = owner;
    if (killer == Killer::PoliceBackInHisPool)
        owner->GetGameObject().SetActive(false);
    // From here owner points at a destroyed object and must not be used again; the hero's own
    // handle is what is being tested.
    if (killer == Killer::PoliceDestroyed)
        Object::DestroyImmediate(owner->GetGameObject());

    const PlayerDieManager::Respawn respawn = deaths->RespawnFor(hero.player);

    // An ASSERT, because the next line dereferences the point.
    ASSERT_NE(respawn.point, nullptr);
    EXPECT_EQ(respawn.point->GetName(), GetParam().point);
    EXPECT_EQ(respawn.losesWeapon, GetParam().losesWeapon);
}

INSTANTIATE_TEST_SUITE_P(Deaths, PlayerDieRespawn, testing::ValuesIn(RespawnCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct KindCase
{
    const char* name;
    DamageType damage;
    bool inCar;
    Kind kind;
};

// The car row uses Water, which has a kind of its own, to show that the seat goes first. The last
// three damage types share the default branch of DeathKind.
const KindCase KindCases[] = {
    {"CarAccidentWhateverTheDamage", DamageType::Water, true, Kind::CarAccident},
    {"Drowned", DamageType::Water, false, Kind::Drowing},
    {"BlownUp", DamageType::Explosion, false, Kind::Explosion},
    {"Fell", DamageType::Collision, false, Kind::Falling},
    {"Shot", DamageType::Bullet, false, Kind::Shooting},
    {"Beaten", DamageType::MeleeHit, false, Kind::None},
    {"Burnt", DamageType::Energy, false, Kind::None},
    {"Instant", DamageType::Instant, false, Kind::None},
};

class PlayerDieKind : public PlayerDieManagerTest, public testing::WithParamInterface<KindCase>
{
};

TEST_P(PlayerDieKind, ReachesTheQuestsAndAchievementsAtTheEndOfTheFlow)
{
    // An empty message and no waiting leave just the fades and the delay before the event, so the
    // rows run quickly.
    deaths->DeadMessage.clear();
    deaths->WaitingTime = 0.0f;
    deaths->dieInCar = GetParam().inCar;
    Kill(GetParam().damage);
    ASSERT_LT(StepToDeathEvent(), 2000);

    // Comparing the whole list also shows that the death was announced once, not twice.
    EXPECT_EQ(listener->kinds, std::vector<Kind>{GetParam().kind});
    EXPECT_FALSE(deaths->dieInCar) << "the next death on foot is no car accident";
}

INSTANTIATE_TEST_SUITE_P(Deaths, PlayerDieKind, testing::ValuesIn(KindCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The whole automatic sequence with the game paused: every wait counts real time.
TEST_F(PlayerDieManagerTest, TheAutomaticSequenceRunsItsCourseAtTimeScaleZero)
{
    // He stands 5 m from the hero, so the sweep returns him to his pool before the respawn point
    // is chosen. The police point must still win.
    BaseStatusNPC& officer = Npc(Faction::Police, Vector3(0, 0, -5));
    BaseStatusNPC& near = Npc(Faction::Gang, Vector3(0, 0, 140)); // 150 m from him
    BaseStatusNPC& far = Npc(Faction::Gang, Vector3(0, 0, 160));  // 170 m
    // Paused only after the NPCs are out of their pool and before the hit, so the whole flow runs
    // at scale zero.
    runner.SetTimeScale(0.0f);

    Kill(DamageType::Bullet, &officer);

    // No frame has been stepped yet: these hold because the sequence runs up to its first wait
    // inside Kill.
    EXPECT_EQ(died, 1);
    EXPECT_FALSE(getIn->IsActiveSelf()) << "the buttons go off at once";
    EXPECT_TRUE(screen->DeadShown());
    EXPECT_FALSE(screen->game->GetGameObject().IsActiveSelf());
    // One step of FadeSpeed, taken before the first wait.
    EXPECT_FLOAT_EQ(screen->Overlay(), 0.125f);

    ASSERT_LT(StepUntil([&] { return risen == 1; }), 1000);
    EXPECT_FALSE(near.GetGameObject().IsActiveInHierarchy()) << "150 m: back in its pool";
    EXPECT_TRUE(far.GetGameObject().IsActiveInHierarchy()) << "170 m: left alone";
    EXPECT_FALSE(officer.GetGameObject().IsActiveInHierarchy());
    EXPECT_LT(Vector3::Distance(Feet(), police->GetTransform().GetPosition()), 0.3f)
        << "his killer, pooled since, was still the police";
    // He stands up behind a black screen with the whole message still on it; erasing starts only
    // after WaitingTime.
    EXPECT_EQ(screen->message->GetText(), "Knocked out");
    EXPECT_FLOAT_EQ(screen->Overlay(), 1.0f);

    // The guard falls right after the last letter is erased, so the message is empty while the
    // overlay has yet to fade.
    ASSERT_LT(StepUntil([&] { return !deaths->deadEventTriggered; }), 1000);
    EXPECT_EQ(screen->message->GetText(), "");
    // The game panel returns in the same step that ends the fade-out, and the event delay starts
    // there, which makes it the moment to measure from.
    ASSERT_LT(StepUntil([&] { return screen->game->GetGameObject().IsActiveSelf(); }), 100)
        << "the panel the dead screen replaced";
    const float clear = Time::UnscaledTime();
    EXPECT_EQ(screen->Overlay(), 0.0f);
    EXPECT_FALSE(screen->DeadShown());

    ASSERT_LT(StepToDeathEvent(), 1000);
    // Both ends are seen only at frame boundaries, so the measured gap can be off by about a
    // frame.
    EXPECT_NEAR(listener->times[0] - clear, PlayerDieManager::DeadEventDelay, 1.5f * Frame);
    EXPECT_EQ(listener->kinds[0], Kind::Shooting);
    EXPECT_FALSE(hero.player.Dead);
    EXPECT_FLOAT_EQ(hero.player.Health->Current, hero.player.Health->Max);
}

TEST_F(PlayerDieManagerTest, ADeathWhileTheMessageShowsIsIgnoredAndOneAfterItsEraseIsDealtWith)
{
    Kill(DamageType::Bullet);
    ASSERT_LT(StepUntil([&] { return risen == 1; }), 2000);
    // Called directly while deadEventTriggered is still set: no second event, and the first flow
    // goes on undisturbed.
    deaths->OnPlayerDie(); // his seat dying under him as he stands up, say
    EXPECT_EQ(died, 1);

    // The guard is down but the overlay is still up, so the next hit lands in the middle of the
    // old fade-out.
    ASSERT_LT(StepUntil([&] { return !deaths->deadEventTriggered; }), 2000);
    Kill(DamageType::Collision);
    EXPECT_EQ(died, 2);
    EXPECT_TRUE(screen->DeadShown()) << "the new death takes the screen during the old fade-out";

    // Two events are due. The first flow gives up the screen, yet still waits its two seconds and
    // reports Shooting before the second, longer one reports Falling.
    ASSERT_LT(StepToDeathEvent(2), 3000);
    EXPECT_EQ(risen, 2);
    EXPECT_EQ(listener->kinds, (std::vector<Kind>{Kind::Shooting, Kind::Falling}));
    // A few frames more, in which neither flow may write to the screen again.
    runner.Step(10, Frame);
    EXPECT_FLOAT_EQ(screen->Overlay(), 0.0f);
    EXPECT_EQ(screen->message->GetText(), "");
    // Had the second death remembered the panel it found open, this would lead back to the dead
    // panel.
    EXPECT_TRUE(screen->game->GetGameObject().IsActiveSelf()) << "back to the game, not to the dead screen";
    EXPECT_FALSE(screen->DeadShown());
}

struct FadeCase
{
    const char* name;
    float speed;
    float level;
    // For 0.1 towards 0.85 the ninth step gives 0.9, the first value past the level. Going out by
    // 0.2 it reads 0.7, 0.5, 0.3, 0.1 and 0, five frames.
    int framesIn;
    float peak; // the opacity the fade-in stops at
    int framesOut;
};

// Each frame of a fade is one step; a float sum of ten 0.1 steps lands just above 1, which costs
// the fade-out a sixth frame.
const FadeCase FadeCases[] = {
    {"ExactEighths", 0.125f, 1.0f, 8, 1.0f, 4},
    {"StopsAtTheFirstStepPastTheLevel", 0.1f, 0.85f, 9, 0.9f, 5},
    {"TenthsOvershootOne", 0.1f, 1.0f, 10, 1.0f, 6},
};

class PlayerDieFade : public PlayerDieManagerTest, public testing::WithParamInterface<FadeCase>
{
};

TEST_P(PlayerDieFade, StepsOncePerFrameAndEndsTransparent)
{
    deaths->FadeSpeed = GetParam().speed;
    deaths->BlackScreenLevel = GetParam().level;
    // The clear overlay from before the hit is the first sample. The first step happens inside
    // Kill, so without it the fade-in would come out one frame short.
    std::vector<float> samples{screen->Overlay()};
    Kill(DamageType::Bullet);
    samples.push_back(screen->Overlay());
    for (int frame = 0; frame < 1000 && listener->kinds.empty(); ++frame)
    {
        runner.Step(1, Frame);
        // Only changes are kept: the long stretch of steady black between the fades adds no
        // samples, and each remaining one is a single step.
        if (screen->Overlay() != samples.back())
            samples.push_back(screen->Overlay());
    }

    int in = 0;
    int out = 0;
    // Neighbouring samples differ, so each one counts either as a step in or as a step out.
    for (std::size_t i = 1; i < samples.size(); ++i)
        (samples[i] > samples[i - 1] ? in : out)++;
    EXPECT_EQ(in, GetParam().framesIn);
    EXPECT_EQ(out, GetParam().framesOut);
    float peak = 0.0f;
    for (float sample : samples)
        peak = std::max(peak, sample);
    // The peak is a sum of float steps and gets a small tolerance. The last sample gets none,
    // because FadeOut writes a literal zero.
    EXPECT_NEAR(peak, GetParam().peak, 1e-5f);
    EXPECT_EQ(samples.back(), 0.0f) << "exactly transparent";
}

INSTANTIATE_TEST_SUITE_P(Fades, PlayerDieFade, testing::ValuesIn(FadeCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct TypingCase
{
    const char* name;
    const char* message;
    std::vector<std::size_t> lengths; // bytes on screen as it is typed
};

// Each of the four Chinese characters takes three bytes in UTF-8, so the length on screen may only
// move in threes.
const TypingCase TypingCases[] = {
    {"Latin", "Out", {1, 2, 3}},
    {"ChineseByWholeCharacters", "你被击倒", {3, 6, 9, 12}},
};

class PlayerDieTyping : public PlayerDieManagerTest, public testing::WithParamInterface<TypingCase>
{
};

TEST_P(PlayerDieTyping, ShowsALetterEveryDelayAndErasesAtTwiceThePace)
{
    const std::string message = GetParam().message;
    deaths->DeadMessage = message;
    Kill(DamageType::Bullet);
    std::vector<std::size_t> lengths;
    std::vector<float> times;
    // The guard falls with the last erased letter, so the loop ends just after the empty text has
    // been recorded.
    for (int frame = 0; frame < 1000 && deaths->deadEventTriggered; ++frame)
    {
        runner.Step(1, Frame);
        const std::string& text = screen->message->GetText();
        // The empty text before the first letter is not recorded; after that, each change of
        // length is.
        if (lengths.empty() ? !text.empty() : text.size() != lengths.back())
        {
            // Length alone would not catch wrong bytes, so the text itself is held against the
            // start of the message.
            ASSERT_EQ(message.compare(0, text.size(), text), 0) << "a prefix of the message";
            lengths.push_back(text.size());
            times.push_back(Time::UnscaledTime());
        }
    }

    std::vector<std::size_t> expected = GetParam().lengths;
    // Mirrors the typed lengths without repeating the longest: from 1, 2, 3 it adds 2 and 1, and
    // the line after the loop adds the final 0.
    for (std::size_t i = expected.size() - 1; i-- > 0;)
        expected.push_back(expected[i]);
    expected.push_back(0);
    EXPECT_EQ(lengths, expected);
    const std::size_t letters = GetParam().lengths.size();
    // Gaps below letters belong to typing, those above it to erasing. The gap at letters itself,
    // index 3 for "Out", also holds WaitingTime and is left unchecked.
    for (std::size_t i = 1; i < times.size(); ++i)
    {
        const float gap = times[i] - times[i - 1];
        if (i < letters)
        {
            EXPECT_NEAR(gap, deaths->TextTypingDelay, Frame) << "typing, letter " << i;
        }
        else if (i > letters)
        {
            EXPECT_NEAR(gap, deaths->TextTypingDelay * 0.5f, Frame) << "erasing, step " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Messages, PlayerDieTyping, testing::ValuesIn(TypingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerDieManagerTest, TheRagdollOfADeathIsTheFirstListedForItsKind)
{
    GameObject& charred = runner.GetScene().CreateGameObject("Charred");
    GameObject& second = runner.GetScene().CreateGameObject("SecondCharred");
    GameObject& ash = runner.GetScene().CreateGameObject("Ash");
    // Explosion is listed twice with Energy in between, so a lookup that took the last match would
    // return the wrong ragdoll. Bullet is absent and must give null.
    deaths->RagdolChangers = {
        {DamageType::Explosion, &charred}, {DamageType::Energy, &ash}, {DamageType::Explosion, &second}};

    EXPECT_EQ(deaths->GetSpecificRagdoll(DamageType::Explosion), &charred);
    EXPECT_EQ(deaths->GetSpecificRagdoll(DamageType::Energy), &ash);
    EXPECT_EQ(deaths->GetSpecificRagdoll(DamageType::Bullet), nullptr);
}

struct BadDataCase
{
    const char* name;
    // Breaks one thing in a scene that is otherwise whole, so that a single error can be expected.
    std::function<void(PlayerDieManagerTest&, PlayerDieManager&)> spoil;
    // A part of the expected error text, not the whole line.
    const char* error;
    const char* point; // where he stands again; null: where he fell
};

// Both steps are needed: with only the handle cleared, FindMarkers would find the marker again by
// name.
void NoHospital(PlayerDieManagerTest&, PlayerDieManager& deaths)
{
    Object::DestroyImmediate(*deaths.HospitalRessurectPoint.Get());
    deaths.HospitalRessurectPoint = nullptr;
}

const BadDataCase BadDataCases[] = {
    {"NoBlackScreen", [](auto&, auto& d) { d.Links.BlackScreen = nullptr; }, "no BlackScreen",
     "HospitalRessurectPoint"},
    {"NoMessageText", [](auto&, auto& d) { d.Links.DeadMessageText = nullptr; }, "no DeadMessageText",
     "HospitalRessurectPoint"},
    {"ZeroFadeSpeed", [](auto&, auto& d) { d.FadeSpeed = 0.0f; }, "FadeSpeed", "HospitalRessurectPoint"},
    {"NegativeFadeSpeed", [](auto&, auto& d) { d.FadeSpeed = -1.0f; }, "FadeSpeed", "HospitalRessurectPoint"},
    {"NaNFadeSpeed", [](auto&, auto& d) { d.FadeSpeed = std::numeric_limits<float>::quiet_NaN(); },
     "FadeSpeed", "HospitalRessurectPoint"},
    {"LevelAboveOne", [](auto&, auto& d) { d.BlackScreenLevel = 2.0f; }, "BlackScreenLevel",
     "HospitalRessurectPoint"},
    {"NaNLevel", [](auto&, auto& d) { d.BlackScreenLevel = std::numeric_limits<float>::quiet_NaN(); },
     "BlackScreenLevel", "HospitalRessurectPoint"},
    {"NaNTypingDelay", [](auto&, auto& d) { d.TextTypingDelay = std::numeric_limits<float>::quiet_NaN(); },
     "TextTypingDelay", "HospitalRessurectPoint"},
    {"NoHospital", NoHospital, "no hospital respawn point", nullptr},
};

class PlayerDieBadData : public PlayerDieManagerTest, public testing::WithParamInterface<BadDataCase>
{
};

TEST_P(PlayerDieBadData, SaysSoOnceAndStillBringsHimBack)
{
    // NoHospital dereferences the hospital handle, which is unset until FindMarkers has run. Doing
    // this ahead of the log capture also keeps its messages out of the count.
    deaths->RespawnFor(hero.player); // finds the markers, as a first death would
    GetParam().spoil(*this, *deaths);
    // Noted before the hit, for the row in which he has no point to go to.
    const Vector3 fell = Feet();
    LogCapture log;
    Kill(DamageType::Bullet);
    ASSERT_LT(StepToDeathEvent(), 3000) << "the flow ends";

    // One error for the whole flow: a mended setting is reported when he dies and is not brought
    // up again by the fades.
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << ErrorsOf(log);
    EXPECT_TRUE(log.Contains(LogLevel::Error, GetParam().error)) << ErrorsOf(log);
    EXPECT_FALSE(hero.player.Dead);
    const Vector3 point =
        GetParam().point ? runner.GetRuntime().Find(GetParam().point)->GetTransform().GetPosition() : fell;
    // Height is left out, since only the place on the ground tells which point he was sent to.
    EXPECT_LT(Vector3::Distance(Vector3(Feet().x, 0, Feet().z), Vector3(point.x, 0, point.z)), 0.3f);
    // The row without a black screen has no image to look at; the others must end transparent.
    if (UIImage* black = deaths->Links.BlackScreen.Get())
    {
        EXPECT_EQ(black->GetColor().a, 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Scene, PlayerDieBadData, testing::ValuesIn(BadDataCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerDieManagerTest, ADrownedHeroWithNoPortsStandsAtTheHospital)
{
    LogCapture log;
    // The scene has no "Port1" to "Port3" either, so the search by name leaves the list empty.
    deaths->Ports.clear();
    hero.player.LastDamageType = DamageType::Water;

    const PlayerDieManager::Respawn respawn = deaths->RespawnFor(hero.player);

    EXPECT_EQ(respawn.point, hospital);
    // LostWeaponAfterDead is true by default; the weapon stays because the hospital does not take
    // it.
    EXPECT_FALSE(respawn.losesWeapon);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no port"));
}

// The phone's build with rewarded videos: the recording host answers that it offers them.
class PlayerDieOfferTest : public PlayerDieManagerTest
{
protected:
    PlayerDieOfferTest()
    {
        // Host, answer, bridge and platform flags are all set before the RewardController is
        // added, so that it finds them when it starts.
        HostActivity::SetCurrent(&host);
        host.SetAnswer("getReward", true);
        GameObject& bridgeObject = runner.GetScene().CreateGameObject(DefaultHostCallbackObject);
        Constant& bridge = bridgeObject.AddComponent<Constant>();
        bridge.isTest = false;
        PlatformFlags phone = flags;
        phone.isAndroid = true;
        Application::SetFlags(phone);
        rewards = &runner.GetScene().CreateGameObject("RewardController").AddComponent<RewardController>();
        runner.Step(2, Frame);
        // Drops whatever was called during start-up, so that the list later holds the offer's call
        // alone.
        host.ClearCalls();
    }
    // Host and flags are global and would leak into the next test. The body runs before the
    // members are destroyed, so the host is unset while it still exists.
    ~PlayerDieOfferTest() override
    {
        Application::SetFlags(flags);
        HostActivity::SetCurrent(nullptr);
    }

    // Dead, offered to continue, and nothing else happening.
    void DieAndWaitForTheOffer()
    {
        LogCapture log;
        Kill(DamageType::Bullet);
        EXPECT_TRUE(log.Contains("游戏结束"));
        EXPECT_TRUE(deaths->isDead);
        EXPECT_FALSE(screen->DeadShown()) << "the offer, not the dead screen";
        // Stops one frame short of OfferDelay, counted from start, so a test has to set start
        // right before calling this.
        StepUntil([&] { return Time::UnscaledTime() >= start + 0.5f - Frame; });
        EXPECT_TRUE(host.Calls().empty())
            << "not before half a second: " << testing::PrintToString(host.Calls());
        // The call is due within a frame or two now; the limit of ten keeps a late offer from
        // passing.
        StepUntil([&] { return !host.Calls().empty(); }, 10);
        // The 7 is the ContinueRewardState that OfferSequence hands to the panel.
        EXPECT_EQ(host.Calls(), std::vector<std::string>{"changeState(7)"});
        runner.Step(640, Frame); // ten seconds of nothing
        EXPECT_EQ(host.Calls().size(), 1u);
        EXPECT_TRUE(hero.player.Dead);
        EXPECT_EQ(risen, 0);
    }

    // Read while the members are built, before the constructor body changes the flags, so it holds
    // the values to put back.
    PlatformFlags flags = Application::GetFlags();
    FakeHost host;
    RewardController* rewards = nullptr;
    float start = Time::UnscaledTime();
};

TEST_F(PlayerDieOfferTest, ContinuingRunsTheSequenceAndClearsTheWaitOneSecondAfterTheFadeOut)
{
    // Without it OnPlayerDie would take the automatic way, and there would be no offer to answer.
    ASSERT_TRUE(rewards->isReward);
    start = Time::UnscaledTime();
    DieAndWaitForTheOffer();

    deaths->OnContinueReward();
    ASSERT_LT(StepUntil([&] { return risen == 1; }), 2000);
    // Standing up does not end the wait: isDead falls only after the fade-out and the delay that
    // follows it.
    EXPECT_TRUE(deaths->isDead);
    ASSERT_LT(StepUntil([&] { return !deaths->deadEventTriggered; }), 2000);
    ASSERT_LT(StepUntil([&] { return screen->game->GetGameObject().IsActiveSelf(); }), 100);
    const float clear = Time::UnscaledTime();
    EXPECT_EQ(screen->Overlay(), 0.0f);
    EXPECT_FALSE(screen->DeadShown());
    ASSERT_LT(StepUntil([&] { return !deaths->isDead; }), 200);
    // One second here against two in the automatic sequence. The tolerance is for seeing both ends
    // at frame boundaries only.
    EXPECT_NEAR(Time::UnscaledTime() - clear, 1.0f, 1.5f * Frame);
    // isDead is lowered and the event raised with no wait between, so the event has already been
    // heard.
    ASSERT_LT(StepToDeathEvent(), 10);
    EXPECT_EQ(listener->kinds, std::vector<Kind>{Kind::Shooting});
}

TEST_F(PlayerDieOfferTest, BackToTheMenuLoadsItOneSecondAfterTheFadeIn)
{
    start = Time::UnscaledTime();
    DieAndWaitForTheOffer();
    std::string loaded;
    float loadedAt = 0.0f;
    SceneManager::Get().SceneLoaded.Add([&](const std::string& name, LoadSceneMode) {
        loaded = name;
        loadedAt = Time::UnscaledTime();
    });

    deaths->OnBackMainMenu();
    // The dead panel opens inside the call, before any frame is stepped.
    EXPECT_TRUE(screen->DeadShown());
    ASSERT_LT(StepUntil([&] { return screen->Overlay() >= 1.0f; }), 100);
    // The menu's delay starts when the fade-in is done, so the clock is read at full black and not
    // at the answer.
    const float black = Time::UnscaledTime();
    ASSERT_LT(StepUntil([&] { return !loaded.empty(); }), 200);
    EXPECT_EQ(loaded, "Menu");
    EXPECT_NEAR(loadedAt - black, 1.0f, 2.0f * Frame);
}
} // namespace
