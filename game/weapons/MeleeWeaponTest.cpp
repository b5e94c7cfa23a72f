/*
 * Checks a bat in the player's hands: how attack speed scales it, when its triggers open, when it
 * may strike again, who is alarmed and how damage reaches the triggers. SetUp leaves the bat
 * inactive and not yet started. A test sets the attack-speed stat, then calls Hold, whose step
 * makes start-up read that stat, so the order matters. After that Swing stands in for the
 * animator, Open reads a trigger, and the counters swings and cop->alarms record what went out.
 */
#include "game/weapons/MeleeWeapon.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "game/character/FactionsManager.h"
#include "game/character/Player.h"
#include "game/character/PlayerManager.h"
#include "game/core/PoolManager.h"
#include "game/core/TestProfileStore.h"
#include "game/economy/StatsManager.h"
#include "game/population/AlarmProbeTestKit.h"
#include "game/population/BaseStatusNPC.h"
#include "game/weapons/MeleeDamageTrigger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
// The hero from the game's template holding a bat of two swings (0.8 s each, 1 s apart), a policeman
// 3 m ahead in his sight who hears the alarms.
class MeleeWeaponTest : public testing::Test
{
protected:
    void SetUp() override
    {
        runner.GetScene().CreateGameObject("Factions").AddComponent<FactionsManager>();
        runner.GetScene().CreateGameObject("Pools").AddComponent<PoolManager>();
        runner.GetScene().CreateGameObject("PlayerManager").AddComponent<PlayerManager>();
        hero = Instantiate("Player", Vector3::Zero, Quaternion::Identity);
        player = hero->GetComponent<Player>();
        player->Remote = true;
        GameObject& batObject = runner.GetScene().CreateGameObject("Bat");
        // Switched off before the weapon is added, so that it cannot start until Hold; the test of
        // the time before start-up depends on this.
        batObject.SetActive(false);
        batObject.GetTransform().SetParent(&hero->GetTransform(), false);
        bat = &batObject.AddComponent<MeleeWeapon>();
        bat->Damage = 25.0f;
        bat->AttackDelay = 1.0f;
        bat->SetRandom(random);
        for (MeleeAttackState state : {MeleeAttackState::DoubleArmHit1, MeleeAttackState::DoubleArmHit2})
        {
            GameObject& box = runner.GetScene().CreateGameObject("Swing");
            box.GetTransform().SetParent(&batObject.GetTransform(), false);
            box.GetTransform().SetLocalPosition(Vector3(0, 1, 1));
            box.AddComponent<BoxCollider>().SetTrigger(true);
            bat->MeleeAnimations.push_back({state, &box.AddComponent<MeleeDamageTrigger>(), 0.8f});
        }
        bat->PerformAttackEvent.Set([this](Weapon&) { ++swings; });
        GameObject& copObject = runner.GetScene().CreateGameObject("Cop");
        // 3 m is inside the weapon's AlarmRange of 5 m, so he can hear each alarm.
        copObject.GetTransform().SetPosition(Vector3(0, 0, 3));
        cop = &copObject.AddComponent<AlarmProbe>();
        cop->Faction = Faction::Police;
        cop->Initialization(true);
    }

    void SetAttackSpeed(float value)
    {
        // Every entry of the stat's table gets the value, so it does not matter which one is read.
        // The bat notices only at start-up or through UpdateStats.
        player->stats->upgradeValues.GetStatMas(StatsList::MeleeWeaponAttackSpeed)->values.fill(value);
    }
    // Taken in hand as the controller does: bound while still inactive, started at the next step.
    void Hold()
    {
        bat->GetGameObject().SetActive(true);
        bat->Init();
        runner.Step();
    }
    bool Open(int i) const
    {
        // The collider's enabled flag tells whether the trigger is open, so these tests need no
        // victim in the box.
        return bat->MeleeAnimations[i].DamageTrigger->GetGameObject().GetComponent<Collider>()->IsEnabled();
    }
    // MeleeAttack does not look at the cooldown itself, so a test may swing at any moment.
    void Swing(MeleeAttackState state) { bat->MeleeAttack(static_cast<int>(state)); }
    // Frames of 20 ms after the swing, each answering whether the first trigger was open after it.
    std::vector<bool> OpenAtFrames(int frames)
    {
        std::vector<bool> open;
        for (int i = 0; i < frames; ++i)
        {
            runner.Step(0.02f);
            open.push_back(Open(0));
        }
        return open;
    }

    HeadlessRunner runner;
    TestProfileStore store{"melee-weapon"};
    // The bat holds a pointer to this generator and draws from it, so a second one with seed 3
    // foretells its picks.
    Random random{3};
    GameObject* hero = nullptr;
    Player* player = nullptr;
    MeleeWeapon* bat = nullptr;
    AlarmProbe* cop = nullptr;
    int swings = 0;
};

struct SpeedCase
{
    const char* name;
    std::vector<float> stats; // at start-up, then each one given to UpdateStats
    // The configured 1 s and 0.8 s divided by the highest stat of the row: 1.25 gives 0.8 and
    // 0.64, and 1.5 gives about 0.667 and 0.533. A stat of 0 leaves both as they were.
    float delay;
    float animation;
};

// A stat of 0 stands for a table that does not list it.
const SpeedCase SpeedCases[] = {
    {"AQuarterFaster", {1.25f}, 0.8f, 0.64f},
    {"ALowerStatLaterChangesNothing", {1.25f, 1.1f}, 0.8f, 0.64f},
    {"AHigherStatLaterScalesTheConfiguredValues", {1.25f, 1.5f}, 1.0f / 1.5f, 0.8f / 1.5f},
    {"AMissingStatReadsZeroAndKeepsTheWeaponAsMade", {0.0f}, 1.0f, 0.8f},
};

class MeleeWeaponSpeed : public MeleeWeaponTest, public testing::WithParamInterface<SpeedCase>
{
};

TEST_P(MeleeWeaponSpeed, TheAttackSpeedStatShortensTheDelayAndTheAnimations)
{
    const SpeedCase& row = GetParam();
    SetAttackSpeed(row.stats.front());
    Hold();
    // Start-up has already used the first stat, so a row with a single one skips the loop.
    for (std::size_t i = 1; i < row.stats.size(); ++i)
    {
        SetAttackSpeed(row.stats[i]);
        bat->UpdateStats(*player);
    }
    EXPECT_NEAR(bat->AttackDelay, row.delay, 1e-4f);
    for (const MeleeWeapon::MeleeAnim& animation : bat->MeleeAnimations)
        EXPECT_NEAR(animation.AnimationLength, row.animation, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Rows, MeleeWeaponSpeed, testing::ValuesIn(SpeedCases),
                         [](const testing::TestParamInfo<SpeedCase>& info) { return info.param.name; });

TEST_F(MeleeWeaponTest, BeforeStartUpTheSpeedHasNothingToScale)
{
    SetAttackSpeed(1.25f);
    // Had this taken effect, the delay would be 0.5 s, and start-up would keep that as its base
    // and end at 0.4 s instead of 0.8.
    bat->UpdateDelay(2.0f);
    EXPECT_FLOAT_EQ(bat->AttackDelay, 1.0f);
    EXPECT_FLOAT_EQ(bat->MeleeAnimations[0].AnimationLength, 0.8f);
    Hold();
    EXPECT_FLOAT_EQ(bat->AttackDelay, 0.8f) << "start-up scales from the configured values, once";
}

TEST_F(MeleeWeaponTest, AtAQuarterFasterTheTriggerIsOpenFrom128To640Milliseconds)
{
    // 0.8 s / 1.25 is 0.64 s for the animation, and a fifth of that is 0.128 s for the opening.
    SetAttackSpeed(1.25f);
    Hold();
    Swing(MeleeAttackState::DoubleArmHit1);
    const std::vector<bool> open = OpenAtFrames(40);
    // After frame n, (n + 1) × 20 ms have passed: closed to 120 ms, open from 140 to 620 ms, closed from 660.
    for (int frame = 0; frame < 40; ++frame)
    {
        const float ms = 20.0f * static_cast<float>(frame + 1);
        // The frame at 640 ms falls right on the closing time, where rounding decides, so neither
        // branch checks it. The opening at 128 ms lies between two frames and needs no such gap.
        if (ms <= 120.0f || ms >= 660.0f)
        {
            EXPECT_FALSE(open[frame]) << ms << " ms";
        }
        else if (ms >= 140.0f && ms <= 620.0f)
        {
            EXPECT_TRUE(open[frame]) << ms << " ms";
        }
    }
    EXPECT_FALSE(Open(1)) << "only the swing asked for opens";
}

TEST_F(MeleeWeaponTest, TheAttackStateIsIdleInTheCooldownNoneWithoutAnimationsElseTheSeededPick)
{
    SetAttackSpeed(1.0f);
    Hold();
    Random same{3};
    // Twelve picks in a row are possible because asking starts no cooldown. Both generators draw
    // once per turn and stay in step.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(bat->GetMeleeAttackState(), bat->MeleeAnimations[same.Range(0, 2)].AnimationState);
    Swing(MeleeAttackState::DoubleArmHit1);
    // 49 frames of 20 ms make 0.98 s. The fiftieth reaches the full delay, and the weapon is ready
    // as soon as the elapsed time is no longer below it.
    runner.Step(49, 0.02f);
    EXPECT_EQ(bat->GetMeleeAttackState(), MeleeAttackState::Idle) << "0.98 s into the 1 s delay";
    runner.Step(0.02f);
    EXPECT_NE(bat->GetMeleeAttackState(), MeleeAttackState::Idle);
    // Emptied only after the delay has run out: the cooldown is looked at first and would answer
    // Idle.
    bat->MeleeAnimations.clear();
    EXPECT_EQ(bat->GetMeleeAttackState(), MeleeAttackState::None);
}

struct AttackCase
{
    const char* name;
    bool enabled;
    MeleeAttackState state;
    int swings;
    // Whether the first trigger was seen open in any frame; the second must stay closed in every
    // row.
    bool opens;
    int alarms;
};

const AttackCase AttackCases[] = {
    {"AMatchSwingsOpensAndAlarms", true, MeleeAttackState::DoubleArmHit1, 1, true, 1},
    {"NoMatchOpensNothingButStillAlarms", true, MeleeAttackState::PunchLeft1, 0, false, 1},
    {"AnInactiveWeaponDoesNothing", false, MeleeAttackState::DoubleArmHit1, 0, false, 0},
};

class MeleeWeaponAttack : public MeleeWeaponTest, public testing::WithParamInterface<AttackCase>
{
};

TEST_P(MeleeWeaponAttack, TheAnimatorsBlowSwingsTheMatchingAnimations)
{
    const AttackCase& row = GetParam();
    SetAttackSpeed(1.0f);
    Hold();
    // Done after Hold, so that start-up has run and the row tests only the check at the head of
    // MeleeAttack.
    bat->SetEnabled(row.enabled);
    Swing(row.state);
    EXPECT_EQ(swings, row.swings);
    // The cooldown follows the match: a blow without an animation leaves lastAttackTime alone.
    EXPECT_EQ(bat->IsOnCooldown(), row.swings > 0);
    // 30 frames end at 0.6 s, inside the span from 0.16 to 0.8 s, so a second trigger opened by
    // mistake would still be open at the check below.
    const std::vector<bool> open = OpenAtFrames(30);
    EXPECT_EQ(std::count(open.begin(), open.end(), true) > 0, row.opens);
    EXPECT_FALSE(Open(1));
    EXPECT_EQ(cop->alarms, row.alarms);
}

INSTANTIATE_TEST_SUITE_P(Rows, MeleeWeaponAttack, testing::ValuesIn(AttackCases),
                         [](const testing::TestParamInfo<AttackCase>& info) { return info.param.name; });

TEST_F(MeleeWeaponTest, PutAwayMidSwingItsTriggerStaysClosedWhenTakenAgain)
{
    SetAttackSpeed(1.0f);
    Hold();
    Swing(MeleeAttackState::DoubleArmHit1);
    // 0.2 s into the swing: the trigger opened at 0.16 s and its closing is still to come at 0.8
    // s.
    runner.Step(10, 0.02f);
    ASSERT_TRUE(Open(0));
    bat->DeInit();
    bat->GetGameObject().SetActive(false);
    EXPECT_FALSE(Open(0));
    runner.Step();
    Hold();
    // One second is longer than the whole animation, so anything left over from the old swing
    // would show up here.
    const std::vector<bool> open = OpenAtFrames(50);
    EXPECT_EQ(std::count(open.begin(), open.end(), true), 0) << "the routines stopped with the weapon";
}

TEST_F(MeleeWeaponTest, SetDamageReachesEveryTriggerAndTakingItInHandCopiesItAgain)
{
    SetAttackSpeed(1.0f);
    Hold();
    for (const MeleeWeapon::MeleeAnim& animation : bat->MeleeAnimations)
        EXPECT_FLOAT_EQ(animation.DamageTrigger->Damage, 25.0f);
    bat->SetDamage(40.0f);
    for (const MeleeWeapon::MeleeAnim& animation : bat->MeleeAnimations)
        EXPECT_FLOAT_EQ(animation.DamageTrigger->Damage, 40.0f);
    bat->DeInit();
    // Written past SetDamage, so the triggers still hold 40 until Init copies the new value to
    // them.
    bat->Damage = 30.0f;
    bat->Init();
    for (const MeleeWeapon::MeleeAnim& animation : bat->MeleeAnimations)
        EXPECT_FLOAT_EQ(animation.DamageTrigger->Damage, 30.0f);
}
} // namespace
