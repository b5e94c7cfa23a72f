/*
 * Checks the links between markers and items, then the respawn rules seen through a marker. The
 * markers start switched off, get a template, and spawn once switched on. Taking an item is played
 * by hand: it is reported to the pickup manager and its copy goes back to the pool, after which
 * the marker is visited again to see whether anything returns.
 */
#include "game/economy/CollectionPickUpsManager.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/Time.h"
#include "game/core/PoolManager.h"
#include "game/economy/CollectionPickup.h"
#include "game/economy/PickUpManager.h"

#include <gtest/gtest.h>

namespace
{
class CollectionPickUpsManagerTest : public testing::Test
{
protected:
    ObjectRespawner& Marker(const char* name, GameObject* prefab = nullptr)
    {
        GameObject& marker = runner.GetScene().CreateGameObject(name);
        // Kept off until its fields are set, so that it is switched on with its prefab already
        // known.
        marker.SetActive(false);
        ObjectRespawner& respawner = marker.AddComponent<ObjectRespawner>();
        respawner.ObjectPrefab = prefab;
        // Every marker starts as a plain pickup; the collection test expects the type to become
        // CollectionItem once the marker has spawned.
        respawner.ObjectType = RespawnedObjectType::Pickup;
        return respawner;
    }

    template <typename T> GameObject& Template(const char* name)
    {
        GameObject& prefab = runner.GetScene().CreateGameObject(name);
        prefab.SetActive(false); // standing in for a template: its hooks never run
        prefab.AddComponent<T>();
        return prefab;
    }

    // Switching the marker off and on gives it a fresh chance to spawn; the tests look for a
    // returned item only after this.
    static void Revisit(ObjectRespawner& marker)
    {
        marker.GetGameObject().SetActive(false);
        marker.GetGameObject().SetActive(true);
    }

    // Comes first because the members below are created in its scene.
    HeadlessRunner runner;
    PoolManager& pools = runner.GetScene().CreateGameObject("Pools").AddComponent<PoolManager>();
    CollectionPickUpsManager& collections = CollectionPickUpsManager::Instance();
};

TEST_F(CollectionPickUpsManagerTest, ANewLinkReplacesTheOlderOneOfEitherSide)
{
    ObjectRespawner& first = Marker("First");
    ObjectRespawner& second = Marker("Second");
    GameObject& coin = runner.GetScene().CreateGameObject("Coin");
    GameObject& stamp = runner.GetScene().CreateGameObject("Stamp");

    collections.OnPickupCreate(first, &coin);
    // The coin moves to the second marker, so the first must end up with no item.
    collections.OnPickupCreate(second, &coin);
    EXPECT_EQ(collections.RespawnerOf(coin), &second);
    EXPECT_EQ(collections.ItemOf(first), nullptr);
    collections.OnPickupCreate(second, &stamp);
    EXPECT_EQ(collections.ItemOf(second), &stamp);
    EXPECT_EQ(collections.RespawnerOf(coin), nullptr);
    // The first marker is already without an item here, so a null must leave it that way.
    collections.OnPickupCreate(first, nullptr);
    EXPECT_EQ(collections.ItemOf(first), nullptr) << "null links nothing";
}

TEST_F(CollectionPickUpsManagerTest, ACollectionMarkerLinksItsItemAndATakenOneNeverReturns)
{
    ObjectRespawner& marker = Marker("Collection", &Template<CollectionPickup>("Stamp"));
    marker.GetGameObject().SetActive(true);
    GameObject* item = marker.GetControlledObject();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(marker.ObjectType, RespawnedObjectType::CollectionItem);
    EXPECT_EQ(collections.ItemOf(marker), item);

    PickUpManager::Instance().OnTakedPickup(*item->GetComponent<PickUp>());
    // The marker is reached through the reverse link, which must still hold after the item was
    // reported taken.
    collections.RespawnerOf(*item)->SetIsTaken(true);
    pools.ReturnToPool(item);
    // Well beyond the 60 s after which the plain pickup of the next test is back, so an empty
    // marker here is not just a matter of waiting.
    runner.Step(4000, 0.02f); // 80 s
    Revisit(marker);

    EXPECT_EQ(marker.GetControlledObject(), nullptr);
}

TEST_F(CollectionPickUpsManagerTest, ATakenPickupComesBackAfterTheDelay)
{
    // Matches the frame step used below, so a minute takes only 240 steps.
    runner.SetFixedDeltaTime(0.25f);
    ObjectRespawner& marker = Marker("Health", &Template<PickUp>("HealthPack"));
    marker.GetGameObject().SetActive(true);
    GameObject* pack = marker.GetControlledObject();
    ASSERT_NE(pack, nullptr);
    PickUpManager::Instance().OnTakedPickup(*pack->GetComponent<PickUp>());
    pools.ReturnToPool(pack);

    runner.Step(236, 0.25f); // 59 s
    Revisit(marker);
    EXPECT_EQ(marker.GetControlledObject(), nullptr);
    // Four more steps make 59 s into 60 s, which pins the delay between the two.
    runner.Step(4, 0.25f);
    Revisit(marker);
    EXPECT_NE(marker.GetControlledObject(), nullptr);
}
} // namespace
