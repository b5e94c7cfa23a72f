/*
 * Exercises the shield on a hero built from the game's template, stepping a headless runner and
 * reading back health, shared charge, display, shop state and placement. The base fixture builds
 * shop, hero and HUD number, and SwitchOn brings the shield up with a known charge. Two derived
 * fixtures add a vehicle placement and targets for shots. Charge, flag and ID are static, so they
 * are set on the class and reach the object through SetUp and SetActivePowerShield.
 */
#include "game/character/PowerShield.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "game/character/FactionsManager.h"
#include "game/character/HeroTestKit.h"
#include "game/character/Player.h"
#include "game/character/PlayerManager.h"
#include "game/character/StatText.h"
#include "game/character/TargetManager.h"
#include "game/economy/GameItemAbility.h"
#include "game/economy/PlayerStoreProfile.h"
#include "game/economy/ShopTestKit.h"

#include <gtest/gtest.h>

namespace
{
constexpr int ShieldItemID = 77;

// The hero from the game's template on a street, his shield bound to a HUD number, and a shop whose
// registry holds the shield item, bought with coins.
class PowerShieldTest : public testing::Test
{
protected:
    PowerShieldTest()
    {
        PlayerStoreProfile::LoadLoadout();
        shop.AddItem<GameItemAbility>(ShieldItemID, ItemsTypes::Ability, 500);
        shop.Start();
        ShopManager::SetBIValue(ShieldItemID, 1);
        GameObject& bar = runner.GetScene().CreateGameObject("ShieldNumber");
        bar.AddComponent<Text>();
        display = &bar.AddComponent<StatText>();
        shield.Health->StatDisplay = display;
        runner.Step(2, 0.02f);
    }

    // What the shield item does when it is enabled.
    void SwitchOn(float charge)
    {
        // Charge and flag come before SetUp, which turns the share into health (0.4 gives 40 of
        // 100) and would use the item up at once if an active shield had no charge.
        PowerShield::currentProportionOfHealth = charge;
        PowerShield::ID = ShieldItemID;
        shield.SetActivePowerShield(true);
        shield.SetUp();
    }

    bool IsShown() const
    {
        // Wants all three parts on; a false result shows that at least one is off, not that all
        // are.
        return shield.MainCollider->IsEnabled() && shield.meshRenderer->IsEnabled() &&
               display->GetGameObject().IsActiveSelf();
    }

    // Members are built in the order declared: the runner comes from the shop, the hero stands in
    // the runner and the shield is looked up in the hero, so reordering them would read unbuilt
    // members.
    ShopTestKit shop{"power-shield"};
    HeadlessRunner& runner = shop.runner;
    HeroOnGround street{runner};
    PowerShield& shield = *street.hero.GetComponentInChildren<PowerShield>();
    StatText* display = nullptr;
    LogCapture log;
};

TEST_F(PowerShieldTest, StartsOffAndFullAndFoundByItsPlayer)
{
    EXPECT_FALSE(PowerShield::powerShieldIsActive);
    EXPECT_FLOAT_EQ(PowerShield::currentProportionOfHealth, 1.0f);
    EXPECT_FALSE(shield.MainCollider->IsEnabled());
    EXPECT_FALSE(shield.meshRenderer->IsEnabled());
    EXPECT_TRUE(shield.isPlayer);
    EXPECT_EQ(street.player.powerShield.Get(), &shield);
    EXPECT_EQ(shield.HitEffect, HitEffectType::Sparks);
}

TEST_F(PowerShieldTest, AHitKeepsTheShareAndAReenabledShieldShowsIt)
{
    SwitchOn(0.4f);
    ASSERT_FLOAT_EQ(shield.Health->Current, 40.0f);

    shield.OnHit(DamageType::Bullet, nullptr, 10.0f, Vector3::Zero, Vector3::Forward);

    EXPECT_FLOAT_EQ(shield.Health->Current, 30.0f);
    EXPECT_FLOAT_EQ(PowerShield::currentProportionOfHealth, 0.3f);
    EXPECT_FLOAT_EQ(street.player.Health->Current, 100.0f);

    shield.SetEnabled(false);
    // A wrong value planted on the object: enabling has to replace it with 100 * 0.3.
    shield.Health->Current = 100.0f;
    shield.SetEnabled(true);
    EXPECT_FLOAT_EQ(shield.Health->Current, 30.0f);
    EXPECT_FLOAT_EQ(display->current, 30.0f);
    EXPECT_FLOAT_EQ(display->max, 100.0f);
    EXPECT_TRUE(IsShown());
}

TEST_F(PowerShieldTest, ASwitchedModelGoesOnWithTheChargeAndTheDisplay)
{
    PlayerManager& manager =
        runner.GetScene().CreateGameObject("PlayerManager").AddComponent<PlayerManager>();
    runner.Step(2, 0.02f);
    SwitchOn(0.3f);

    // The new hero brings a different shield object, which must take 30 from the shared 0.3 and
    // its enabled collider from the shared flag; the display reference has to be handed over to
    // it.
    manager.SwitchPlayer(Templates::Find("Player")->GetRoot(), Vector3(0, 0, 5));
    runner.Step(2, 0.02f);

    PowerShield* switched = manager.Player()->powerShield.Get();
    ASSERT_NE(switched, nullptr);
    ASSERT_NE(switched, &shield);
    EXPECT_FLOAT_EQ(switched->Health->Current, 30.0f);
    EXPECT_EQ(switched->Health->StatDisplay.Get(), display);
    EXPECT_TRUE(switched->MainCollider->IsEnabled());
    EXPECT_EQ(ErrorsOf(log), "");
}

TEST_F(PowerShieldTest, EmptiedItSwitchesOffAndUsesTheItemUp)
{
    SwitchOn(0.1f);

    // 25 against the 10 left overshoots, yet the share must end at 0 rather than at -0.15.
    shield.OnHit(DamageType::Bullet, nullptr, 25.0f, Vector3::Zero, Vector3::Forward);

    EXPECT_FALSE(PowerShield::powerShieldIsActive);
    EXPECT_FLOAT_EQ(PowerShield::currentProportionOfHealth, 0.0f);
    EXPECT_FALSE(IsShown());
    EXPECT_FALSE(shield.IsDead()); // bought again, the same shield takes hits
    EXPECT_FALSE(ShopManager::BoughtAlredy(ShieldItemID));
    EXPECT_EQ(ErrorsOf(log), "");

    PowerShield::OnBuy();
    SwitchOn(PowerShield::currentProportionOfHealth);
    EXPECT_FLOAT_EQ(shield.Health->Current, 100.0f);
    EXPECT_TRUE(IsShown());
}

TEST_F(PowerShieldTest, AnUnknownItemIsLoggedAndTheShieldStillGoesOff)
{
    SwitchOn(0.1f);
    // Changed after SwitchOn, which sets the real ID. UseUpItem finds no item 4040, logs it and
    // returns before the purchase is deleted, so item 77 stays bought.
    PowerShield::ID = 4040;

    shield.OnHit(DamageType::Bullet, nullptr, 25.0f, Vector3::Zero, Vector3::Forward);

    EXPECT_FALSE(PowerShield::powerShieldIsActive);
    EXPECT_FALSE(IsShown());
    EXPECT_NE(ErrorsOf(log).find("4040"), std::string::npos);
    EXPECT_TRUE(ShopManager::BoughtAlredy(ShieldItemID));
}

TEST_F(PowerShieldTest, TheOwnersDeathEmptiesIt)
{
    SwitchOn(0.8f);
    shield.Transformation(true, 2.0f);
    // Ten steps of 0.02 s out of 2 s bring the condition to about 0.1, so the death interrupts a
    // running change with 80 health left.
    runner.Step(10, 0.02f);

    street.player.Die();

    EXPECT_TRUE(street.player.IsDead());
    EXPECT_FALSE(PowerShield::powerShieldIsActive);
    EXPECT_FLOAT_EQ(PowerShield::currentProportionOfHealth, 0.0f);
    EXPECT_FALSE(ShopManager::BoughtAlredy(ShieldItemID));
    EXPECT_FLOAT_EQ(shield.shieldCondition, 0.0f);
    EXPECT_FALSE(shield.lerpInProgress);
}

TEST_F(PowerShieldTest, AnOffShieldIgnoresItsOwnersDeath)
{
    // Set directly, without SwitchOn, so the flag stays down and OnOwnerDie returns before it can
    // empty the charge.
    PowerShield::currentProportionOfHealth = 0.6f;

    street.player.Die();

    EXPECT_FLOAT_EQ(PowerShield::currentProportionOfHealth, 0.6f);
    EXPECT_TRUE(ShopManager::BoughtAlredy(ShieldItemID));
}

class PowerShieldPlacementTest : public PowerShieldTest
{
protected:
    // Sets the vehicle placement alone; the robot one stays as the hero's template has it,
    // position (0, 0.95, 0) and scale 2.2.
    PowerShieldPlacementTest() { shield.SetPosAndSCaleForVehicle(0, 0.5f, 0.2f, 4, 2, 6); }

    Vector3 Position() const { return shield.GetTransform().GetLocalPosition(); }
    Vector3 Scale() const { return shield.GetTransform().GetLocalScale(); }
};

TEST_F(PowerShieldPlacementTest, TwoSecondsToTheVehicleFormPassHalfWayAtOneAndEndExactly)
{
    shield.Transformation(true, 2.0f);

    // 50 steps of 0.01 reach 0.5: y lies midway between 0.95 and 0.5, at 0.725, and the x scale
    // midway between 2.2 and 4, at 3.1.
    runner.Step(50, 0.02f);
    EXPECT_NEAR(shield.shieldCondition, 0.5f, 1e-4f);
    EXPECT_NEAR(Position().y, 0.725f, 1e-4f);
    EXPECT_NEAR(Scale().x, 3.1f, 1e-4f);

    // Two steps more than the other half needs, since the change ends when the condition passes 1,
    // not when it equals it, and a sum of small floats may fall short.
    runner.Step(52, 0.02f);
    EXPECT_FALSE(shield.lerpInProgress);
    EXPECT_EQ(shield.shieldCondition, 1.0f);
    EXPECT_EQ(Position(), Vector3(0, 0.5f, 0.2f));
    EXPECT_EQ(Scale(), Vector3(4, 2, 6));
}

TEST_F(PowerShieldPlacementTest, EndLerpAndTheRobotFormAreImmediate)
{
    shield.Transformation(true, 2.0f);
    runner.Step(5, 0.02f);
    shield.EndLerp();
    EXPECT_EQ(shield.shieldCondition, 1.0f);
    EXPECT_EQ(Scale(), Vector3(4, 2, 6));

    shield.Transformation(false, 1.0f);
    // Back at 0.02 a step, five steps leave about 0.9, so RestToRobotForm is tried in the middle
    // of a change.
    runner.Step(5, 0.02f);
    ASSERT_GT(shield.shieldCondition, 0.0f);
    shield.RestToRobotForm();
    EXPECT_FALSE(shield.lerpInProgress);
    EXPECT_EQ(Position(), Vector3(0, 0.95f, 0));
    EXPECT_EQ(Scale(), Vector3(2.2f, 2.2f, 2.2f));
    runner.Step(5, 0.02f);
    EXPECT_EQ(shield.shieldCondition, 0.0f);
}

TEST_F(PowerShieldPlacementTest, AChangeOfNoTimeEndsAtOnce)
{
    // No runner step follows: the end must be reached inside the call, without OnUpdate's division
    // by the time.
    shield.Transformation(true, 0.0f);

    EXPECT_FALSE(shield.lerpInProgress);
    EXPECT_EQ(shield.shieldCondition, 1.0f);
}

TEST_F(PowerShieldPlacementTest, ThePresentPlacementIsRecordedForEitherForm)
{
    shield.GetTransform().SetLocalPosition(Vector3(1, 2, 3));
    shield.GetTransform().SetLocalScale(Vector3(5, 5, 5));
    // Overwritten by the next call, so the check at condition 0 covers the overload with numbers.
    // Neither moves the shield, which is why the vehicle form still records (1, 2, 3).
    shield.SetPosAndSCaleForRobot();
    shield.SetPosAndSCaleForRobot(0, 1, 0, 1, 1, 1);
    shield.SetPosAndSCaleForVehicle();

    shield.SetShieldCondition(0.0f);
    EXPECT_EQ(Position(), Vector3(0, 1, 0));
    shield.SetShieldCondition(2.0f); // clamped
    EXPECT_EQ(Position(), Vector3(1, 2, 3));
    EXPECT_EQ(Scale(), Vector3(5, 5, 5));
}
// A gang member 10 m ahead of the hero and a dummy 20 m ahead, both on the layer shots meet.
class PowerShieldShotTest : public PowerShieldTest
{
public:
    PowerShieldShotTest()
    {
        runner.GetScene().CreateGameObject("Factions").AddComponent<FactionsManager>();
        aiming = &runner.GetScene().CreateGameObject("Aiming").AddComponent<TargetManager>();
        shooter = &Body("Shooter", Vector3(0, 1, 10));
        dummy = &Body("Dummy", Vector3(4, 1, 20));
        runner.Step(2, 0.02f);
    }

    HitEntity& Body(const char* name, const Vector3& position)
    {
        GameObject& object = MakeSolid(runner, name, position, Vector3(0.6f, 2, 0.6f), "Character");
        HitEntity& entity = object.AddComponent<HitEntity>();
        entity.Faction = Faction::Gang;
        return entity;
    }

    TargetManager* aiming = nullptr;
    HitEntity* shooter = nullptr;
    HitEntity* dummy = nullptr;
};

TEST_F(PowerShieldShotTest, OthersShotsMeetTheBubbleAndHisOwnPassIt)
{
    const Vector3 chest = street.hero.GetTransform().GetPosition() + Vector3(0, 1.3f, 0);
    const Vector3 muzzle(0, 1.3f, 9.5f);
    EXPECT_EQ(aiming->ShootFromAt(shooter, muzzle, chest - muzzle, 20).HitEntity.Get(), &street.player)
        << "no bubble while it is off";

    SwitchOn(1.0f);
    runner.Step(2, 0.02f);
    const CastResult& blocked = aiming->ShootFromAt(shooter, muzzle, chest - muzzle, 20);
    EXPECT_EQ(blocked.HitEntity.Get(), &shield);
    EXPECT_EQ(blocked.TargetType, TargetType::Enemy);
    // Half the 2.2 scale is 1.1. The shot at height 1.3 passes 0.35 above the bubble's middle at
    // 0.95, where a sphere of that radius has its front at about 1.04, inside the tolerance.
    EXPECT_NEAR(blocked.HitPosition.z, 1.1f, 0.1f); // the bubble's front

    // From where the camera stands behind him, through his own bubble.
    const Vector3 camera(0, 1.6f, -4);
    // The line to x = 4 passes z = 0 at about x = 0.67 and y = 1.5, within 1.1 of the bubble's
    // middle, and z = 10 at about x = 2.3, clear of the shooter standing at x = 0.
    const CastResult& own =
        aiming->ShootFromAt(&street.player, camera, dummy->GetTransform().GetPosition() - camera, 50);
    EXPECT_EQ(own.HitEntity.Get(), dummy);
    EXPECT_EQ(ErrorsOf(log), "");
}
} // namespace
