/*
 * Instantiates each named weapon template and checks how its combo controllers are set up: the
 * linked weapon, the effect entries of the triggers, the finisher's position and the glow. It
 * reads the loaded data only and plays no combo.
 */
#include "engine/app/HeadlessRunner.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "game/character/BaseComboEffect.h"
#include "game/character/SpecialWeaponComboController.h"
#include "game/weapons/BaseFX.h"

#include <gtest/gtest.h>

namespace
{
class ComboContent : public testing::TestWithParam<const char*>
{
};

// A finisher stops every effect its controller starts in the same pass, so one listed after it would
// run beside it: it comes last. A weapon's controller without the weapon would never start anything.
TEST_P(ComboContent, FinishersComeLastAndEveryWeaponControllerHasItsWeapon)
{
    HeadlessRunner runner;
    LogCapture log;
    GameObject* object = Instantiate(GetParam());
    ASSERT_NE(object, nullptr);
    const auto controllers = object->GetComponentsInChildren<SpecialWeaponComboController>(true);
    ASSERT_FALSE(controllers.empty());
    for (const SpecialWeaponComboController* controller : controllers)
    {
        if (controller->WeaponDependent)
        {
            EXPECT_NE(controller->LinkedWeapon.Get(), nullptr) << controller->GetName();
        }
        // The effects of all triggers go into one list in their stored order, so a finisher must
        // be last across the whole controller, not just within its trigger.
        std::vector<const ComboManager::BaseComboEffect*> effects;
        for (const auto& trigger : controller->comboEffectTriggers)
            for (const auto& effect : trigger.ComboEffects)
            {
                // An empty entry ends the test here, because the loops below dereference every
                // pointer collected.
                ASSERT_NE(effect.Get(), nullptr) << "a trigger at " << trigger.ComboTriggerMultiplier;
                effects.push_back(effect.Get());
            }
        // Comparing i + 1 with the size keeps an empty list out of the loop; size() - 1 is
        // unsigned and would wrap round.
        for (std::size_t i = 0; i + 1 < effects.size(); ++i)
            EXPECT_FALSE(effects[i]->IsFinisher) << effects[i]->GetName() << " is not the last";
        for (const ComboManager::BaseComboEffect* effect : effects)
            EXPECT_NE(effect->VFX.Get(), nullptr) << effect->GetName() << " shows no glow";
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Weapons, ComboContent, testing::Values("Pistol", "Bat"));
} // namespace
