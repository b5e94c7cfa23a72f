#include "game/character/Player.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "game/character/HeroTestKit.h"
#include "game/character/PlayerManager.h"
#include "game/population/RagdollWakeUper.h"

#include <gtest/gtest.h>

// The hero's deaths on a test street with the player manager's ragdoll.
class PlayerDeathTest : public testing::Test
{
protected:
    GameObject& Hero(const Vector3& at)
    {
        GameObject* hero = Instantiate("Player", at, Quaternion::Identity);
        EXPECT_NE(hero, nullptr);
        return *hero;
    }

    HeadlessRunner runner;
    TestStreet street{runner};
    PlayerManager& players =
        runner.GetScene().CreateGameObject("PlayerManager").AddComponent<PlayerManager>();
};

// A fall that kills lays him down once, as dead: no second knock-down arms a wake-up on the dead
// body, so he stays down.
TEST_F(PlayerDeathTest, AFatalFallLeavesOneLyingRagdollThatNeverStandsUp)
{
    GameObject& hero = Hero(Vector3(0, 40, 0));
    Player& player = *hero.GetComponent<Player>();
    runner.Step(200, 0.02f); // the fall takes under three seconds

    ASSERT_TRUE(player.Dead) << "a 40 m fall kills him";
    GameObject* ragdoll = player.GetCurrentRagdoll();
    ASSERT_NE(ragdoll, nullptr);
    EXPECT_EQ(ragdoll, players.PlayerRagdoll.Get()) << "the one ragdoll of the player";
    EXPECT_TRUE(ragdoll->IsActiveInHierarchy());
    EXPECT_EQ(ragdoll->GetComponentInChildren<RagdollWakeUper>(true), nullptr) << "nothing to stand him up";

    runner.Step(500, 0.02f); // well past any wake-up
    EXPECT_FALSE(hero.IsActiveInHierarchy()) << "he lies as a ragdoll";
    EXPECT_TRUE(player.Dead);
    EXPECT_EQ(player.GetCurrentRagdoll(), ragdoll);
}
