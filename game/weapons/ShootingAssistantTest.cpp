#include "game/weapons/ShootingAssistant.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerReader.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "game/weapons/RangedWeapon.h"
#include "game/weapons/WeaponController.h"

#include <gtest/gtest.h>

namespace
{
// Counts the state's calls, whatever the cooldown.
class CountingWeapon : public Weapon
{
public:
    void Attack(HitEntity*) override { ++calls; }
    void Attack(HitEntity*, const Vector3&) override { ++calls; }
    void Attack(HitEntity*, HitEntity*) override { ++calls; }

    int calls = 0;
};

// A body whose animator loops one 1 s "Shoot" state at the speed "ShootSpeed", with a pistol in hand
// that has rounds for the whole test. The pistol's shots are counted.
class ShootingAssistantTest : public testing::Test
{
protected:
    void Start(float attackDelay, bool counting = false)
    {
        GameObject& gunObject = runner.GetScene().CreateGameObject("Pistol");
        Weapon* held = nullptr;
        if (counting)
            held = counter = &gunObject.AddComponent<CountingWeapon>();
        else
        {
            gun = &gunObject.AddComponent<RangedWeapon>();
            gun->AttackDistance = 50.0f;
            gun->Muzzle = &gunObject.GetTransform();
            gun->SetAmmoInCartridgeCount(1000);
            gun->PerformAttackEvent.Set([this](Weapon&) { ++shots; });
            held = gun;
        }
        held->AttackDelay = attackDelay;
        weapons = &body.AddComponent<WeaponController>();
        weapons->CurrentWeapon = held;
        weapons->Attack(); // once: the request stays
        animator = &body.AddComponent<Animator>();
        animator->SetController(AnimatorControllerReader::Read(
            R"({"parameters": [{"name": "ShootSpeed", "type": "Float", "default": 1}],
                "layers": [{"states": [{"name": "Shoot", "length": 1, "loop": true, "speedParameter": "ShootSpeed",
                                        "behaviours": [{"type": "ShootingAssistant"}]}]}]})",
            "Shoot"));
    }

    HeadlessRunner runner;
    LogCapture log;
    GameObject& body = runner.GetScene().CreateGameObject("Body");
    RangedWeapon* gun = nullptr;
    CountingWeapon* counter = nullptr;
    WeaponController* weapons = nullptr;
    Animator* animator = nullptr;
    int shots = 0;
};

TEST_F(ShootingAssistantTest, FiresOnTheFirstUpdateThenEachUpdatePastNineTenths)
{
    Start(1.0f, true); // a one-second cycle
    runner.Step(2, 0.1f);
    EXPECT_EQ(counter->calls, 1) << "the first update fires, once";

    runner.Step(6, 0.1f); // up to about 0.8 of the cycle
    EXPECT_EQ(counter->calls, 1) << "no second call before 0.9";

    runner.Step(4, 0.1f); // past 0.9 and on into the next loop: every update calls
    EXPECT_GE(counter->calls, 4);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(ShootingAssistantTest, TheWeaponsCooldownHoldsTheRate)
{
    Start(0.5f);
    runner.Step(60, 0.05f); // 3 s of frames, each past 0.9 calling the weapon
    EXPECT_LE(shots, 7) << "at most one shot per 0.5 s";
    EXPECT_GE(shots, 5) << "one request keeps firing without a new Attack";
}

TEST_F(ShootingAssistantTest, ShootSpeedIsTheWeaponsRate)
{
    Start(0.25f);
    runner.Step(1, 0.02f);
    EXPECT_FLOAT_EQ(animator->GetFloat("ShootSpeed"), 4.0f);
}
} // namespace
