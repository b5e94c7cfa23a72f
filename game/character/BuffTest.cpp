/*
 * Checks the timed buffs and the combo effects built on them against a real player in a headless
 * scene. An effect is hung under the hero, or on his weapon, started with a combo's multiplier and
 * sometimes a victim, and then the hero's own numbers are read: damage, defence, speeds,
 * experience, immunity and health. Time moves only when a test steps the runner, so the moment a
 * buff ends can be measured to within a frame. Several tests stop the effect as well and compare
 * with the values from before it, since a buff must leave nothing behind.
 */
#include "game/character/BaseBuff.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/character/AnimationController.h"
#include "game/character/CharacterStatDisplay.h"
#include "game/character/DamageBurstCombo.h"
#include "game/character/DefenceBurstCombo.h"
#include "game/character/ExperienceBurstCombo.h"
#include "game/character/HPRegenCombo.h"
#include "game/character/ImuneToFallCombo.h"
#include "game/character/Player.h"
#include "game/character/SpeedBurstCombo.h"
#include "game/core/TestProfileStore.h"
#include "game/economy/LevelManager.h"
#include "game/economy/PlayerInfoManager.h"
#include "game/weapons/BaseFX.h"
#include "game/weapons/MeleeWeapon.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Seconds per step, and so also the finest difference in time that these tests can see.
constexpr float Frame = 0.1f;

// A health bar that draws nothing.
class Bar : public CharacterStatDisplay
{
public:
    void UpdateDisplayValue() override {}
    void OnChanged(float) override {}
};

// A hero body with the effects under him, the game's clock stepped by tenths of a second.
class BuffTest : public testing::Test
{
protected:
    // Hangs a new object with the component under the given object, or under the hero when none is
    // given. The parent is set before the component is added, so an effect that looks upward for
    // its owner as it is created can find him.
    template <typename T> T& Effect(GameObject* on = nullptr)
    {
        GameObject& object = runner.GetScene().CreateGameObject("Effect");
        object.GetTransform().SetParent(&(on ? *on : heroObject).GetTransform(), false);
        return object.AddComponent<T>();
    }
    ComboManager::ComboInfo Combo(int multiplier, HitEntity* victim = nullptr)
    {
        ComboManager::ComboInfo info;
        info.ComboMultiplier = multiplier;
        info.LastVictim = victim;
        return info;
    }
    // The game time at which the buff went out, stepping up to limit.
    float EndOf(const BaseBuff& buff, float limit)
    {
        // The limit is a point in game time, not a length, so callers add their start to it. A
        // buff still active there gives -1; otherwise the result is the time of the first step
        // that found it out, up to a frame late.
        while (buff.IsActive() && Time::CurrentTime() < limit)
            runner.Step(Frame);
        return buff.IsActive() ? -1.0f : Time::CurrentTime();
    }
    void RunTo(float time)
    {
        // Half a frame of slack absorbs the rounding of summed tenths: at 2.9999 on the way to 3.0
        // the loop stops, where a plain comparison would run one frame too many.
        while (Time::CurrentTime() + Frame / 2 < time)
            runner.Step(Frame);
    }

    // The order of these members matters: the scene must exist before heroObject is made in it,
    // the store is in place before the player is created, and hero is added to heroObject last.
    HeadlessRunner runner;
    TestProfileStore store{"buffs"};
    GameObject& heroObject = runner.GetScene().CreateGameObject("Hero");
    Player& hero = heroObject.AddComponent<Player>();
};

// One buff started twice, 3 s apart; end is counted in seconds from the first start.
struct TimingCase
{
    const char* name;
    bool stackable;
    float duration;
    float end; // -1: still running at 30 s
};

// A stackable duration adds up, 5 + 5 = 10. A plain one counts afresh from the second start, 3 + 5
// = 8. With a duration of 0 the buff is still running at the limit.
const TimingCase TimingCases[] = {
    {"StackableAddsToItsEnd", true, 5, 10},
    {"PlainRestartsItsTime", false, 5, 8},
    {"ZeroNeverEnds", false, 0, -1},
};

class BuffTiming : public BuffTest, public testing::WithParamInterface<TimingCase>
{
};

TEST_P(BuffTiming, StartedAtZeroAndThreeSecondsItEndsByItsDuration)
{
    const TimingCase& row = GetParam();
    BaseBuff& buff = Effect<BaseBuff>();
    BaseFX& glow = Effect<BaseFX>();
    buff.VFX = &glow;
    buff.StackableDuration = row.stackable;
    buff.EffectDuration = row.duration;
    runner.Step(Frame);
    // Taken after a first step, so it is not zero; the times below are all relative to it.
    const float start = Time::CurrentTime();
    buff.StartEffect();
    EXPECT_TRUE(glow.IsActive()) << "the glow runs with the buff";
    RunTo(start + 3.0f);
    buff.StartEffect();
    const float end = EndOf(buff, start + 30.0f);
    if (row.end < 0)
    {
        EXPECT_LT(end, 0.0f);
    }
    else
    {
        // A frame and a half, 0.15 s, covers an end noticed one frame late plus the rounding of
        // the clock.
        EXPECT_NEAR(end - start, row.end, Frame * 1.5f);
    }
    // Holds in each row: the glow is out once the buff has ended and still lit when the buff has
    // no end.
    EXPECT_EQ(glow.IsActive(), buff.IsActive()) << "took its timing from the buff";
}

INSTANTIATE_TEST_SUITE_P(Rows, BuffTiming, testing::ValuesIn(TimingCases),
                         [](const testing::TestParamInfo<TimingCase>& info) { return info.param.name; });

TEST_F(BuffTest, ThreeStacksOfDamageGiveAThirdMoreAndAFourthStartOnlyRestartsTheTime)
{
    GameObject& batObject = runner.GetScene().CreateGameObject("Bat");
    batObject.GetTransform().SetParent(&heroObject.GetTransform(), false);
    MeleeWeapon& bat = batObject.AddComponent<MeleeWeapon>();
    bat.Damage = 25.0f;
    // Sits on the bat's own object, and the damage read below is that of the weapon there.
    DamageBurstCombo& burst = batObject.AddComponent<DamageBurstCombo>();
    burst.MaxStacks = 3;
    runner.Step(Frame);
    for (int i = 0; i < 3; ++i)
        burst.StartEffect(Combo(i + 1));
    // Each stack adds a tenth of the original 25, so 25 + 3 * 2.5 = 32.5. Stacks that compounded
    // would give about 33.3.
    EXPECT_FLOAT_EQ(bat.Damage, 32.5f);
    burst.StartEffect(Combo(4));
    EXPECT_EQ(burst.Stacks(), 3);
    EXPECT_FLOAT_EQ(bat.Damage, 32.5f);
    burst.StopEffect(Combo(4));
    EXPECT_FLOAT_EQ(bat.Damage, 25.0f);

    burst.MultAsStackCount = true;
    // The multiplier first sets the stacks to 1, then the start adds its own: 2 stacks, 25 + 2 *
    // 2.5 = 30.
    burst.StartEffect(Combo(1));
    EXPECT_EQ(burst.Stacks(), 2) << "the multiplier and one more";
    EXPECT_FLOAT_EQ(bat.Damage, 30.0f);
    // Here the multiplier alone brings the stacks to the maximum of 3. The start then has none to
    // add, and the damage stays at the 30 of the last added stack.
    burst.StartEffect(Combo(3));
    EXPECT_EQ(burst.Stacks(), 3) << "at the most no stack is added";
    EXPECT_FLOAT_EQ(bat.Damage, 30.0f) << "and the strength stays";
}

TEST_F(BuffTest, EveryClearGivesBackTheDefenceAndTheFourSpeeds)
{
    hero.Defence = ::Defence();
    AnimationController& driver = heroObject.AddComponent<AnimationController>();
    // The two multipliers differ, so a mix-up of x and y on the way back would show.
    driver.SetSpeedMults(Vector2(1.0f, 2.0f));
    driver.SetAirSpeed(10.0f);
    driver.ClimbingSpeed = 2.0f;
    DefenceBurstCombo& armour = Effect<DefenceBurstCombo>();
    armour.MaxStacks = 3;
    armour.DefencePerStack.SetValue(DamageType::Bullet, 0.1f);
    SpeedBurstCombo& speed = Effect<SpeedBurstCombo>();
    speed.MaxStacks = 3;
    runner.Step(Frame);
    const float bulletBefore = hero.Defence.GetValue(DamageType::Bullet);
    for (int i = 0; i < 3; ++i)
    {
        armour.StartEffect(Combo(i + 1));
        speed.StartEffect(Combo(i + 1));
    }
    // Defence grows by the plain sum, 3 * 0.1, while the speeds below grow by a tenth of their
    // base per stack: 10 becomes 13 and 2 becomes 2.6.
    EXPECT_NEAR(hero.Defence.GetValue(DamageType::Bullet), bulletBefore + 0.3f, 1e-5f);
    EXPECT_FLOAT_EQ(driver.SpeedMults().x, 1.3f);
    EXPECT_FLOAT_EQ(driver.SpeedMults().y, 2.6f);
    EXPECT_FLOAT_EQ(driver.AirSpeed(), 13.0f);
    EXPECT_FLOAT_EQ(driver.ClimbingSpeed, 2.6f);
    // The first round clears three stacks, the second the single stack started at the end of the
    // first. Both must land on the same base values, so a clear that gave back a fixed amount or
    // drifted would fail.
    for (int round = 0; round < 2; ++round)
    {
        armour.StopEffect();
        speed.StopEffect();
        EXPECT_FLOAT_EQ(hero.Defence.GetValue(DamageType::Bullet), bulletBefore);
        EXPECT_FLOAT_EQ(driver.SpeedMults().x, 1.0f);
        EXPECT_FLOAT_EQ(driver.SpeedMults().y, 2.0f);
        EXPECT_FLOAT_EQ(driver.AirSpeed(), 10.0f);
        EXPECT_FLOAT_EQ(driver.ClimbingSpeed, 2.0f);
        armour.StartEffect(Combo(1));
        speed.StartEffect(Combo(1));
    }
}

struct ExperienceCase
{
    int combo;
    int gained; // of a victim worth 100
};

class BuffExperience : public BuffTest, public testing::WithParamInterface<ExperienceCase>
{
};

TEST_P(BuffExperience, AComboPaysAShareOfTheVictimsExperienceAtOnce)
{
    runner.GetScene().CreateGameObject("Info").AddComponent<PlayerInfoManager>();
    ExperienceBurstCombo& bonus = Effect<ExperienceBurstCombo>();
    HitEntity& victim = runner.GetScene().CreateGameObject("Victim").AddComponent<HitEntity>();
    victim.ExperienceForAKill = 100.0f;
    runner.Step(Frame);
    // The gain is taken as a difference, so the test does not depend on the experience the profile
    // begins with.
    const int before = PlayerInfoManager::Experience();
    bonus.StartEffect(Combo(GetParam().combo, &victim));
    EXPECT_EQ(PlayerInfoManager::Experience() - before, GetParam().gained);
    EXPECT_FALSE(bonus.IsActive()) << "at once, no buff";
}

// Each point of the multiplier pays 5% of the victim's 100: 4 gives 20 and 20 gives 100. At 30 it
// would be 150, but the share stops at the whole.
INSTANTIATE_TEST_SUITE_P(Rows, BuffExperience,
                         testing::Values(ExperienceCase{4, 20}, ExperienceCase{20, 100},
                                         ExperienceCase{30, 100}));

// Each stack takes a hold, the clear gives back exactly those: not the flight's, not one from before.
struct HoldCase
{
    const char* name;
    int othersHold; // holds of RDExpInvul others keep through the effect
};

class BuffImmunity : public BuffTest, public testing::WithParamInterface<HoldCase>
{
};

TEST_P(BuffImmunity, TheClearGivesBackOnlyTheHoldsItTook)
{
    const HoldCase& row = GetParam();
    ImuneToFallCombo& immunity = Effect<ImuneToFallCombo>();
    immunity.MaxStacks = 3;
    immunity.CollisionInvul = true;
    immunity.ExplosionInvul = true;
    runner.Step(Frame);
    // These holds are taken before the effect starts. Invulnerability is counted, so each true
    // needs a false of its own later.
    for (int i = 0; i < row.othersHold; ++i)
        hero.SetRDExpInvul(true);
    for (int i = 0; i < 3; ++i)
        immunity.StartEffect(Combo(i + 1));
    EXPECT_TRUE(hero.RDCollInvul());
    EXPECT_TRUE(hero.RDExpInvul());
    immunity.StopEffect();
    EXPECT_FALSE(hero.RDCollInvul()) << "its three holds all given back";
    // With two holds from before, the three stacks make five and the clear must leave two. Giving
    // back too many would switch the immunity off here.
    EXPECT_EQ(hero.RDExpInvul(), row.othersHold > 0);
    for (int i = 0; i < row.othersHold; ++i)
        hero.SetRDExpInvul(false);
    // Once the others have let go the count must be empty; a hold the effect forgot to return
    // would show here.
    EXPECT_FALSE(hero.RDExpInvul()) << "no hold left behind";
}

INSTANTIATE_TEST_SUITE_P(Rows, BuffImmunity,
                         testing::Values(HoldCase{"NobodyElse", 0}, HoldCase{"TheFlightHoldsOne", 1},
                                         HoldCase{"HeldTwiceBefore", 2}),
                         [](const testing::TestParamInfo<HoldCase>& info) { return info.param.name; });

struct HealCase
{
    const char* name;
    float current;
    int combo;
    float healed;
};

class BuffHealing : public BuffTest, public testing::WithParamInterface<HealCase>
{
};

TEST_P(BuffHealing, TheHealingStopsAtTheMaximumAndTheBarShowsIt)
{
    const HealCase& row = GetParam();
    hero.Health->Setup(row.current, 100);
    // With its own regeneration off, health can change only through the combo.
    hero.Health->RegenPerSecond = 0.0f;
    Bar& bar = heroObject.AddComponent<Bar>();
    // Bound after Setup, so what the bar holds later was written by the healing and not by the
    // setup.
    hero.Health->StatDisplay = &bar;
    HPRegenCombo& regen = Effect<HPRegenCombo>();
    runner.Step(Frame);
    regen.StartEffect(Combo(row.combo));
    EXPECT_FLOAT_EQ(hero.Health->Current, row.healed);
    EXPECT_FLOAT_EQ(bar.current, row.healed) << "the bar shows it";
    runner.Step(5, Frame);
    EXPECT_FLOAT_EQ(hero.Health->Current, row.healed) << "nothing else brings it back";
}

// Each point of the multiplier heals 5% of the maximum: 10 gives 50 and 4 gives 20. From 90 that
// would be 140, which is cut to 100.
INSTANTIATE_TEST_SUITE_P(Rows, BuffHealing,
                         testing::Values(HealCase{"NinetyAtTenIsFull", 90, 10, 100},
                                         HealCase{"TenAtTenGainsHalf", 10, 10, 60},
                                         HealCase{"TenAtFourGainsAFifth", 10, 4, 30}),
                         [](const testing::TestParamInfo<HealCase>& info) { return info.param.name; });
} // namespace
