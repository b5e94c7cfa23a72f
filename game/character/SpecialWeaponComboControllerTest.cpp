/*
 * Plays kills against a weapon's combo controller in a headless scene and checks which effects
 * start, stop or stay out. Each test adds its triggers before its first step, then calls Kill,
 * which raises the kill event and runs one frame, so the checks read the state after that frame.
 * Start counts tell a kill that was ignored from one that merely found an effect running already.
 */
#include "game/character/SpecialWeaponComboController.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/character/BaseComboEffect.h"
#include "game/character/EnrageCombo.h"
#include "game/character/HitEntity.h"
#include "game/character/Player.h"
#include "game/character/PlayerManager.h"
#include "game/core/TestProfileStore.h"
#include "game/population/EntityManager.h"
#include "game/weapons/MeleeWeapon.h"
#include "game/weapons/WeaponController.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Ten frames make a second, so the 80 steps in the finisher test cover its 8 second duration.
constexpr float Frame = 0.1f;

// An effect that counts its starts.
class CountedEffect : public ComboManager::BaseComboEffect
{
public:
    using BaseComboEffect::StartEffect;
    void StartEffect(const ComboManager::ComboInfo& info) override
    {
        // The base start still has to run: the tests also read Stacks and IsActive, which this
        // class leaves to it.
        ++starts;
        BaseComboEffect::StartEffect(info);
    }
    int starts = 0;
};

// The hero with a bat in hand, the combo manager and its meter; the bat carries a controller whose
// triggers the tests fill, and kills go through the registry's kill event.
class SpecialWeaponComboControllerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        players = &runner.GetScene().CreateGameObject("Players").AddComponent<PlayerManager>();
        GameObject& heroObject = runner.GetScene().CreateGameObject("Hero");
        hero = &heroObject.AddComponent<Player>();
        weapons = &heroObject.AddComponent<WeaponController>();
        bat = &Weapon("Bat", WeaponNameList::Bat);
        weapons->CurrentWeapon = bat;
        GameObject& managerObject = runner.GetScene().CreateGameObject("Combos");
        // The object stays inactive while the manager is added and its panel, text and slider are
        // assigned, so that it is switched on with its references already in place.
        managerObject.SetActive(false);
        manager = &managerObject.AddComponent<ComboManager>();
        manager->ComboPanel = panel = &runner.GetScene().CreateGameObject("Panel");
        manager->ComboMeterText = &runner.GetScene().CreateGameObject("Text").AddComponent<Text>();
        manager->ComboMeterSlider = &runner.GetScene().CreateGameObject("Slider").AddComponent<Slider>();
        managerObject.SetActive(true);
        // LinkedWeapon stays unset, so the controller works with the weapon on its own object, the
        // bat.
        controller = &bat->GetGameObject().AddComponent<SpecialWeaponComboController>();
    }

    // Needs the hero to exist, since the weapon is parented to him. It does not put the weapon in
    // his hand; a test does that by setting CurrentWeapon.
    MeleeWeapon& Weapon(const char* name, WeaponNameList kind)
    {
        GameObject& object = runner.GetScene().CreateGameObject(name);
        object.GetTransform().SetParent(&hero->GetTransform(), false);
        MeleeWeapon& weapon = object.AddComponent<MeleeWeapon>();
        weapon.WeaponNameInList = kind;
        return weapon;
    }
    // Adds the effect to the controller's own object and gives it a trigger of its own. Five
    // stacks leave room for the three that the first test counts.
    template <typename T = CountedEffect> T& Effect(SpecialWeaponComboController& on, int multiplier)
    {
        T& effect = on.GetGameObject().AddComponent<T>();
        effect.MaxStacks = 5;
        on.comboEffectTriggers.push_back({multiplier, {&effect}});
        return effect;
    }
    // Raises the event by hand with a fresh victim, so no damage has to be dealt. The frame that
    // follows also moves the clock on by 0.1 seconds.
    void Kill()
    {
        HitEntity& victim = runner.GetScene().CreateGameObject("Thug").AddComponent<HitEntity>();
        EntityManager::Instance().PlayerKillEvent.Raise(&victim);
        runner.Step(Frame);
    }

    // Holds the scene that the plain pointers below point into; they own nothing, so a test that
    // destroys the bat must not use bat or controller afterwards.
    HeadlessRunner runner;
    TestProfileStore store{"weapon-combos"};
    PlayerManager* players = nullptr;
    Player* hero = nullptr;
    WeaponController* weapons = nullptr;
    MeleeWeapon* bat = nullptr;
    ComboManager* manager = nullptr;
    GameObject* panel = nullptr;
    SpecialWeaponComboController* controller = nullptr;
};

TEST_F(SpecialWeaponComboControllerTest, EachKillStartsEveryTriggerItHasReached)
{
    CountedEffect& atTwo = Effect(*controller, 2);
    CountedEffect& atFour = Effect(*controller, 4);
    runner.Step(Frame);
    // Starts after the first, second, third and fourth kill. The trigger at 2 starts again at 3
    // and 4, so a trigger answers to its multiplier and to higher ones; the one at 4 joins on the
    // last row.
    const int expected[][2] = {{0, 0}, {1, 0}, {2, 0}, {3, 1}};
    for (const auto& row : expected)
    {
        Kill();
        EXPECT_EQ(atTwo.starts, row[0]);
        EXPECT_EQ(atFour.starts, row[1]);
    }
    EXPECT_EQ(atTwo.Stacks(), 3) << "the third kill restarted it, a stack more";
    EXPECT_TRUE(panel->IsActiveSelf());
}

TEST_F(SpecialWeaponComboControllerTest, AFinisherStopsTheRestAndHoldsCombosOffForItsTime)
{
    CountedEffect& atTwo = Effect(*controller, 2);
    EnrageCombo& rage = Effect<EnrageCombo>(*controller, 5);
    rage.IsFinisher = true;
    rage.EffectDuration = 8.0f;
    runner.Step(Frame);
    // Four kills bring the multiplier to 4, one short of the finisher, so the next kill is the one
    // that sets it off.
    for (int i = 0; i < 4; ++i)
        Kill();
    // Without this the later check that the effect is inactive could pass on an effect that had
    // never run.
    ASSERT_TRUE(atTwo.IsActive());
    Kill();
    EXPECT_FALSE(atTwo.IsActive()) << "the finisher stopped it";
    EXPECT_TRUE(rage.IsActive());
    EXPECT_FALSE(controller->ComboAllowed());
    // Read after the finisher's kill, so that only the held-off kill is judged.
    const int startsBefore = atTwo.starts;
    Kill();
    EXPECT_EQ(atTwo.starts, startsBefore) << "held off";
    EXPECT_FALSE(panel->IsActiveSelf()) << "a held-off kill only hides the meter";

    // Together with the frame of the held-off kill this puts about 8.1 seconds after the
    // finisher's kill, just past its 8 second duration.
    runner.Step(80, Frame);
    EXPECT_TRUE(controller->ComboAllowed());
    Kill();
    EXPECT_EQ(manager->WeaponComboInfo().ComboMultiplier, 1) << "the weapon combo starts over";
}

TEST_F(SpecialWeaponComboControllerTest, AnotherWeaponsKillHidesTheMeterAndStartsNothing)
{
    // A trigger at 1 starts on the first kill that counts for the bat, so a count that stays at 1
    // later means the knife's kill was passed over.
    CountedEffect& effect = Effect(*controller, 1);
    runner.Step(Frame);
    Kill();
    ASSERT_EQ(effect.starts, 1);
    ASSERT_TRUE(panel->IsActiveSelf());
    // The bat and its controller stay in the scene; only the weapon in hand changes.
    weapons->CurrentWeapon = &Weapon("Knife", WeaponNameList::Knife);
    runner.Step(Frame);
    Kill();
    EXPECT_EQ(effect.starts, 1);
    EXPECT_FALSE(panel->IsActiveSelf());
}

TEST_F(SpecialWeaponComboControllerTest, GettingInOrOutStopsTheEffectsOfEveryController)
{
    CountedEffect& batEffect = Effect(*controller, 1);
    MeleeWeapon& knife = Weapon("Knife", WeaponNameList::Knife);
    SpecialWeaponComboController& overall =
        knife.GetGameObject().AddComponent<SpecialWeaponComboController>();
    // This controller follows the overall combo, so a kill with the bat starts its effect too,
    // although the knife is not in hand.
    overall.WeaponDependent = false;
    CountedEffect& knifeEffect = Effect(overall, 1);
    runner.Step(Frame);
    Kill();
    ASSERT_TRUE(batEffect.IsActive());
    ASSERT_TRUE(knifeEffect.IsActive());
    // No frame runs between this and the checks: the effects have to stop while the event is being
    // raised.
    hero->PlayerGetInOutVehicleEvent.Raise(true);
    EXPECT_FALSE(batEffect.IsActive());
    EXPECT_FALSE(knifeEffect.IsActive());
}

TEST_F(SpecialWeaponComboControllerTest, ADestroyedWeaponsControllerIsNeverCalled)
{
    Effect(*controller, 1);
    runner.Step(Frame);
    Object::Destroy(bat->GetGameObject());
    // With the hand empty the kill below belongs to no weapon and shows only in the overall combo.
    weapons->CurrentWeapon = nullptr;
    runner.Step(Frame);
    Kill();
    // The controller answers to this event as well as to kills, so both are raised after its
    // weapon is gone.
    hero->PlayerGetInOutVehicleEvent.Raise(true);
    EXPECT_EQ(manager->OverallComboInfo().ComboMultiplier, 1) << "the kill still counts";
}

TEST_F(SpecialWeaponComboControllerTest, WithoutAWeaponItStaysBlocked)
{
    // The holder carries no weapon and LinkedWeapon is unset, so the controller has nothing to
    // follow, even though the hero kills with the bat in hand.
    GameObject& holder = runner.GetScene().CreateGameObject("Holder");
    SpecialWeaponComboController& orphan = holder.AddComponent<SpecialWeaponComboController>();
    CountedEffect& effect = Effect(orphan, 1);
    runner.Step(Frame);
    Kill();
    EXPECT_FALSE(orphan.ComboAllowed());
    EXPECT_EQ(effect.starts, 0);
}
} // namespace
