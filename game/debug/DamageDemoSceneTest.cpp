#include "engine/animation/Animator.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Slider.h"
#include "game/character/FactionsManager.h"
#include "game/character/HitEntity.h"
#include "game/core/TestProfileStore.h"

#include <gtest/gtest.h>

namespace
{
// The demo the program shows with --scene DamageDemo: a shot every second on both dummies, the first
// with a bullet defence of 0.2 and its health on the HUD bar, the second immortal at 60; the first one's
// deaths give nothing to warn of.
TEST(DamageDemoSceneTest, ShotsWearTheFirstDummyDownOnTheHudAndLeaveTheImmortalOne)
{
    LogCapture log;
    HeadlessRunner runner;
    TestProfileStore store{"damage-demo"};
    runner.GetRuntime().GetService<SceneManager>().LoadScene("DamageDemo");
    runner.Step(1, 0.02f);
    GameObject* dummy = runner.GetScene().Find("Dummy");
    GameObject* immortal = runner.GetScene().Find("Immortal Dummy");
    GameObject* bar = runner.GetRuntime().Find("UI/Canvas/Game/Health");
    ASSERT_NE(dummy, nullptr);
    ASSERT_NE(immortal, nullptr);
    ASSERT_NE(bar, nullptr);
    Animator* blink = bar->GetComponentInChildren<Animator>();
    ASSERT_NE(blink, nullptr);
    int blinks = 0;
    blink->ParameterWritten.Add([&blinks](const AnimatorParameterWrite& write) {
        if (write.id == Animator::StringToHash("Blink"))
            ++blinks;
    });

    runner.Step(174, 0.02f); // 3.5 s: three shots of 25, less a fifth

    EXPECT_FLOAT_EQ(dummy->GetComponent<HitEntity>()->Health->Current, 40.0f);
    EXPECT_NEAR(bar->GetComponent<Slider>()->GetValue(), 0.4f, 1e-5f);
    EXPECT_EQ(blinks, 3);
    EXPECT_FLOAT_EQ(immortal->GetComponent<HitEntity>()->Health->Current, 60.0f);
    EXPECT_FLOAT_EQ(FactionsManager::Instance().GetPlayerRelationsValue(Faction::Police), -1.0f);

    runner.Step(150, 0.02f); // dead at the fifth shot, back at full at the sixth
    EXPECT_FLOAT_EQ(dummy->GetComponent<HitEntity>()->Health->Current, 100.0f);
    EXPECT_FALSE(dummy->GetComponent<HitEntity>()->IsDead());
    for (const LogEntry& entry : log.Entries())
        EXPECT_EQ(static_cast<int>(entry.level), static_cast<int>(LogLevel::Info)) << entry.text;
}
} // namespace
