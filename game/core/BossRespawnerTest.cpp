/*
 * Drives a boss marker through being switched on, switched off and revisited after a kill, and
 * checks the copy it holds, its bar and the orders it gave. The fixture wires the bar and the
 * maniac flag into the marker first; each test then switches the marker's object on itself and
 * moves the game time where the delay matters.
 */
#include "game/core/BossRespawner.h"

#include "game/core/RespawnTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class BossRespawnerTest : public RespawnerTest
{
protected:
    BossRespawnerTest()
    {
        marker.BossHPBar = &bar;
        marker.SpawnManiacNpc = true;
    }

    // The order matters: the marker is built from the boss template, and the constructor body,
    // which runs after all three, sets the marker's fields.
    GameObject& bar = runner.GetScene().CreateGameObject("BossBar");
    GameObject& boss = Template("Boss");
    BossRespawner& marker = Marker<BossRespawner>(boss);
};

TEST_F(BossRespawnerTest, SpawnsAManiacAfterThePlayerWithItsBarShown)
{
    marker.GetGameObject().SetActive(true);

    ASSERT_NE(marker.GetControlledObject(), nullptr);
    EXPECT_EQ(marker.GetTransform().GetChildCount(), 0u) << "the placeholder went at once";
    EXPECT_EQ(marker.GetControlledObject()->GetTransform().GetParent(), &street.GetTransform());
    EXPECT_TRUE(bar.IsActiveSelf());
    EXPECT_EQ(entities.healthShownOn, std::vector<std::string>{"BossBar"});
    // Three of the flags are set by Spawn in every case; the maniac one is true because the
    // fixture set SpawnManiacNpc.
    EXPECT_EQ(entities.orders, (std::vector<NpcSpawnOrder>{{true, true, true, true}}));
}

TEST_F(BossRespawnerTest, SwitchedOffItTakesItsBossAlongAndHidesTheBar)
{
    marker.GetGameObject().SetActive(true);
    GameObject* first = marker.GetControlledObject();
    ASSERT_NE(first, nullptr);

    marker.GetGameObject().SetActive(false);

    EXPECT_FALSE(bar.IsActiveSelf());
    EXPECT_EQ(marker.GetControlledObject(), nullptr);
    EXPECT_EQ(pools.PrefabOf(first), nullptr) << "back in its pool";
    marker.GetGameObject().SetActive(true);
    EXPECT_NE(marker.GetControlledObject(), nullptr) << "not killed: it comes back whole at once";
}

TEST_F(BossRespawnerTest, AfterItsDeathTheBarWaitsWithTheMarkerForTheDelay)
{
    marker.GetGameObject().SetActive(true);
    At(5.0f);
    KillAndReturn(*marker.GetControlledObject());
    // Killed at 5 with a delay of 60, the boss is due at 65: a visit at 64.75 must find none, and
    // one at exactly 65 must spawn it.
    At(64.75f);

    Revisit(marker);

    EXPECT_TRUE(bar.IsActiveSelf()) << "shown while the next boss is awaited";
    EXPECT_EQ(marker.GetControlledObject(), nullptr);
    At(65.0f);
    Revisit(marker);
    EXPECT_NE(marker.GetControlledObject(), nullptr);
}
} // namespace
