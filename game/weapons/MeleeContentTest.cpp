/*
 * Checks that the melee weapon templates, the hero's animator controller and the shop items agree
 * with one another. The parameterized test instantiates each weapon and follows its animations to
 * the hero's upper-body states, matching them by the number that selects a swing. The two plain
 * tests cover the ground smash on the base layer, then the hero's first two weapon slots and the
 * blades on sale. Each test has a headless runner of its own, which must exist before the
 * runtime's services or templates are used.
 */
#include "engine/animation/AnimationAssets.h"
#include "engine/animation/AnimatorController.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerTable.h"
#include "game/character/MeleeAttackState.h"
#include "game/economy/GameItemWeapon.h"
#include "game/weapons/MeleeDamageTrigger.h"
#include "game/weapons/MeleeWeapon.h"
#include "game/weapons/WeaponController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace
{
struct MeleeRow
{
    const char* name;
    MeleeWeaponType kind;
    float damage;
    float delay;
};

// The expected numbers are repeated here by hand, so a change to a weapon's damage, delay or kind
// in its template has to be made in this table too.
const MeleeRow MeleeRows[] = {
    {"Fists", MeleeWeaponType::Hand, 10, 0.5f},
    {"Bat", MeleeWeaponType::DoubleHand, 25, 0.9f},
    {"Knife", MeleeWeaponType::Knife, 18, 0.4f},
    {"Axe", MeleeWeaponType::BattleAxe, 40, 1.2f},
};

class MeleeContent : public testing::TestWithParam<MeleeRow>
{
protected:
    // The hero's upper-body state of a swing, or none.
    const AnimatorState* SwingState(MeleeAttackState state) const
    {
        // Swings are entered from any state, so only those transitions of the layer's first state
        // machine are searched. Both conditions must sit on the same transition: the trigger says
        // that a swing starts, the number says which one.
        for (const AnimatorTransition& entry : upper->machines[0].anyStateTransitions)
        {
            const bool onMelee =
                std::any_of(entry.conditions.begin(), entry.conditions.end(), [](const auto& c) {
                    return c.parameterName == "DoMelee" && c.mode == AnimatorConditionMode::If;
                });
            const bool atNumber =
                std::any_of(entry.conditions.begin(), entry.conditions.end(), [&](const auto& c) {
                    // The threshold is a float and is cut to an integer before comparing, so 3.0
                    // matches the swing whose enum value is 3.
                    return c.parameterName == "Melee" && c.mode == AnimatorConditionMode::Equals &&
                           static_cast<int>(c.threshold) == static_cast<int>(state);
                });
            // A negative target is no index into the states, so such a transition is passed over.
            if (onMelee && atNumber && entry.target >= 0)
                return &upper->states[entry.target];
        }
        return nullptr;
    }

    // Declared before the controller, since members are initialized in order and the controller is
    // fetched from the current runtime.
    HeadlessRunner runner;
    std::shared_ptr<const AnimatorController> hero =
        Runtime::Current().GetService<AnimationAssets>().GetController("Hero");
    // Layer 1 holds the swings; it stays null when the controller is missing, and the test asserts
    // on it before SwingState dereferences it.
    const AnimatorLayer* upper = hero ? &hero->layers.at(1) : nullptr;
};

// Each swing plays a state of the hero's that lasts as long as the weapon thinks, hands the blow to the
// weapon and follows the attack-speed stat; its box hurts and stops no shot or sensor ray.
TEST_P(MeleeContent, TheTemplateAndTheHerosStatesAgree)
{
    const MeleeRow& row = GetParam();
    ASSERT_NE(upper, nullptr);
    // Starts before the template is instantiated, so errors logged while the weapon is built count
    // against the final check.
    LogCapture log;
    Template* source = Templates::Find(row.name);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->GetRoot().GetName(), row.name) << "the object is named as the weapon";
    GameObject* object = Instantiate(source);
    ASSERT_NE(object, nullptr);
    const MeleeWeapon* weapon = object->GetComponent<MeleeWeapon>();
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(weapon->Name, row.name);
    EXPECT_EQ(weapon->MeleeType, row.kind);
    EXPECT_FLOAT_EQ(weapon->Damage, row.damage);
    EXPECT_FLOAT_EQ(weapon->AttackDelay, row.delay);
    EXPECT_EQ(weapon->WeaponDamageType, DamageType::MeleeHit);
    // Without this an empty list would skip the loop below and pass with no swing checked.
    ASSERT_FALSE(weapon->MeleeAnimations.empty());
    for (const MeleeWeapon::MeleeAnim& animation : weapon->MeleeAnimations)
    {
        const MeleeDamageTrigger* trigger = animation.DamageTrigger.Get();
        ASSERT_NE(trigger, nullptr) << static_cast<int>(animation.AnimationState);
        EXPECT_TRUE(trigger->GetTransform().IsChildOf(object->GetTransform()));
        // Being on this layer is what keeps the box out of the way of shots and sensor rays.
        EXPECT_EQ(trigger->GetGameObject().GetLayer(), LayerTable::Project().NameToLayer("Ignore Raycast"));
        const BoxCollider* box = trigger->GetGameObject().GetComponent<BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->IsTrigger());

        const AnimatorState* state = SwingState(animation.AnimationState);
        ASSERT_NE(state, nullptr) << trigger->GetName() << " has no state of the hero's";
        // The trigger object carries the name of its state, which ties each box to the right swing
        // and not merely to some existing one.
        EXPECT_EQ(state->name, trigger->GetName());
        // The weapon keeps its own copy of the length, so a clip that is retimed in the controller
        // fails here until the weapon's number follows.
        EXPECT_FLOAT_EQ(state->length, animation.AnimationLength) << state->name;
        EXPECT_FALSE(state->loop) << state->name;
        EXPECT_EQ(state->speedParameterName, "MeleeWeaponAttackSpeed") << state->name;
        // Exactly one behaviour is allowed; the assertion also guards the index on the next line.
        ASSERT_EQ(state->behaviours.size(), 1u) << state->name;
        EXPECT_EQ(state->behaviours[0].type, "MeleeHitAssistant");
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// The row's name becomes the test's suffix, as in "/Bat", so names must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(Weapons, MeleeContent, testing::ValuesIn(MeleeRows),
                         [](const testing::TestParamInfo<MeleeRow>& info) { return info.param.name; });

TEST(MeleeHeroContent, TheGroundSmashStrikesAtTwoFifths)
{
    HeadlessRunner runner;
    auto hero = Runtime::Current().GetService<AnimationAssets>().GetController("Hero");
    ASSERT_NE(hero, nullptr);
    const AnimatorLayer& base = hero->layers.at(0);
    const int smash = base.FindState("GroundSmash");
    ASSERT_GE(smash, 0);
    const auto& entries = base.machines[0].anyStateTransitions;
    // The smash must hang on its trigger alone; a transition with a second condition would not
    // count.
    EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [&](const AnimatorTransition& entry) {
        return entry.target == smash && entry.conditions.size() == 1 &&
               entry.conditions[0].parameterName == "DoSmash";
    }));
    const auto& events = base.states[smash].events;
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].method, "Smash");
    // Normalized time is a share of the clip: 0.4 of a 2 s clip would be 0.8 s in.
    EXPECT_FLOAT_EQ(events[0].normalizedTime, 0.4f);
}

// The fists in hand, the bat in the melee slot, and the knife and axe for sale as weapons.
TEST(MeleeHeroContent, TheHeroHoldsFistsAndABatAndTheShopSellsTheBlades)
{
    HeadlessRunner runner;
    LogCapture log;
    GameObject* hero = Instantiate(Templates::Find("Player"));
    ASSERT_NE(hero, nullptr);
    const WeaponSet& set = hero->GetComponent<WeaponController>()->WeaponSet;
    ASSERT_GE(set.Count(), 2);
    const Weapon* fists = set.Slots[0].WeaponInstance.Get();
    ASSERT_NE(fists, nullptr);
    EXPECT_EQ(fists->GetName(), "Fists");
    // The cast to a reference throws if the fists are not a melee weapon, which fails the test.
    EXPECT_FALSE(dynamic_cast<const MeleeWeapon&>(*fists).MeleeAnimations.empty());
    // The first slot is checked by its live instance, this one by the prefab it would be filled
    // from.
    ASSERT_NE(set.Slots[1].WeaponPrefab.Get(), nullptr);
    EXPECT_EQ(set.Slots[1].WeaponPrefab->GetName(), "Bat");

    GameObject* items = Instantiate(Templates::Find("Items"));
    ASSERT_NE(items, nullptr);
    for (const auto& [id, name] : {std::pair{100, "Bat"}, std::pair{101, "Knife"}, std::pair{109, "Axe"}})
    {
        const std::vector<GameItemWeapon*> rows = items->GetComponentsInChildren<GameItemWeapon>(true);
        // The ID is captured by an initializer because C++17 lambdas cannot capture a structured
        // binding directly.
        auto row = std::find_if(rows.begin(), rows.end(),
                                [id = id](const GameItemWeapon* item) { return item->ID == id; });
        ASSERT_NE(row, rows.end()) << id;
        ASSERT_NE((*row)->Weapon.Get(), nullptr) << id;
        EXPECT_EQ((*row)->Weapon->GetName(), name);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}
} // namespace
