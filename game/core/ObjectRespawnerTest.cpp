/*
 * Switches markers on and off under a test clock and checks when a copy comes from the pool, which
 * template it comes from and what the services are told. The usual course is to make a template,
 * put a marker on it, set the marker's fields and then activate it, since spawning happens on
 * enable. Tables of cases cover the delay, the orders given to NPCs and the swap of a template;
 * single tests cover placement, collection items and failures.
 */
#include "game/core/ObjectRespawner.h"

#include "engine/core/Log.h"
#include "game/core/ControlableObjectRespawner.h"
#include "game/core/RespawnTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
TEST_F(RespawnerTest, TheFirstEnableSpawnsBesideTheMarkerAndSwitchingOffLeavesTheCopy)
{
    GameObject& thug = Template("Thug");
    ObjectRespawner& marker = Marker<ObjectRespawner>(thug);

    marker.GetGameObject().SetActive(true);

    EXPECT_EQ(marker.GetTransform().GetChildCount(), 0u) << "the placeholder went at once";
    GameObject* copy = marker.GetControlledObject();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(pools.PrefabOf(copy), &thug);
    EXPECT_EQ(copy->GetTransform().GetParent(), &street.GetTransform()) << "beside the marker, not under it";
    EXPECT_EQ(copy->GetTransform().GetPosition(), MarkerPlace);
    EXPECT_TRUE(copy->IsActiveInHierarchy());

    // The copy is a sibling, not a child, so the marker's own inactive state doesn't reach it.
    marker.GetGameObject().SetActive(false);
    EXPECT_TRUE(copy->IsActiveInHierarchy());
    EXPECT_EQ(marker.GetControlledObject(), copy);
}

// "Due since a delay ago" must read as due whatever the clock shows: in floats, now - 60 + 60 may
// come out a hair past now.
TEST_F(RespawnerTest, TheFirstEnableSpawnsAtAnyTimeOfTheClock)
{
    GameObject& thug = Template("Thug");
    for (int frames : {186, 1, 77, 3001})
    {
        // The steps add up over the loop, so the markers are enabled after 186, 187, 264 and 3265
        // frames of 0.02 s, at about 3.72, 3.74, 5.28 and 65.3 s.
        runner.Step(frames, 0.02f);
        ObjectRespawner& marker = Marker<ObjectRespawner>(thug);
        marker.GetGameObject().SetActive(true);
        EXPECT_NE(marker.GetControlledObject(), nullptr) << "at " << Time::CurrentTime() << " s";
    }
}

enum class Loss
{
    Killed,   // killed or taken: the delay starts
    Returned, // back in its pool for another reason
};

struct DelayCase
{
    const char* name;
    RespawnedObjectType type;
    bool mortal; // the template has the part the services look for
    Loss loss;
    float revisitAfter; // s after the loss at t = 10
    bool spawns;
};

// The loss is at t = 10 and the delay is 60, so the marker is due from t = 70: a visit at 70
// spawns and one at 69 doesn't. A plain return sets no new time, so 10.25 is late enough. The
// collection item stays away because of isTaken, not because of the clock.
const DelayCase DelayCases[] = {
    {"KilledBackAfter60", RespawnedObjectType::Entity, true, Loss::Killed, 60.0f, true},
    {"KilledNotAfter59", RespawnedObjectType::Entity, true, Loss::Killed, 59.0f, false},
    {"TakenBackAfter60", RespawnedObjectType::Pickup, true, Loss::Killed, 60.0f, true},
    {"TakenNotAfter59", RespawnedObjectType::Pickup, true, Loss::Killed, 59.0f, false},
    {"ReturnedOtherwiseComesBackAtOnce", RespawnedObjectType::Entity, true, Loss::Returned, 0.25f, true},
    {"APickupWithoutAPickupPartIsNeverTaken", RespawnedObjectType::Pickup, false, Loss::Killed, 0.25f, true},
    {"TakenCollectionItemNeverReturns", RespawnedObjectType::CollectionItem, true, Loss::Killed, 1000.0f,
     false},
};

class RespawnDelay : public RespawnerTest, public testing::WithParamInterface<DelayCase>
{
};

TEST_P(RespawnDelay, RunsFromTheKillOrTakeAndIsCheckedOnlyWhenSwitchedOn)
{
    GameObject& prefab = Template("Thing", GetParam().mortal);
    ObjectRespawner& marker = Marker<ObjectRespawner>(prefab);
    marker.ObjectType = GetParam().type;
    marker.GetGameObject().SetActive(true);
    At(10.0f);
    GameObject* first = marker.GetControlledObject();
    ASSERT_NE(first, nullptr);
    // Set before the return, as the marker asks the services about the loss while the copy is
    // going back. The check of mortal keeps the row without a Mortal part from dereferencing null.
    if (GetParam().loss == Loss::Killed && GetParam().mortal)
        first->GetComponent<Mortal>()->gone = true;
    if (GetParam().type == RespawnedObjectType::CollectionItem)
        marker.SetIsTaken(true); // as the collections do when the item is collected
    pools.ReturnToPool(first);
    ASSERT_EQ(marker.GetControlledObject(), nullptr) << "the marker forgets its copy";

    At(10.0f + GetParam().revisitAfter);
    // The marker has no update step, so time alone changes nothing until it is enabled again.
    EXPECT_EQ(marker.GetControlledObject(), nullptr) << "a marker that stays on spawns nothing";
    Revisit(marker);

    EXPECT_EQ(marker.GetControlledObject() != nullptr, GetParam().spawns);
}

INSTANTIATE_TEST_SUITE_P(Losses, RespawnDelay, testing::ValuesIn(DelayCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RespawnerTest, ACollectionTemplateMakesACollectionMarkerThatReportsEachItem)
{
    GameObject& coin = Template("Coin");
    coin.AddComponent<Collectable>();
    ObjectRespawner& marker = Marker<ObjectRespawner>(coin);
    // Set to Pickup on purpose, so that the CollectionItem seen below can only come from SetUp
    // recognising the template.
    marker.ObjectType = RespawnedObjectType::Pickup;

    marker.GetGameObject().SetActive(true);

    EXPECT_EQ(marker.ObjectType, RespawnedObjectType::CollectionItem);
    ASSERT_NE(marker.GetControlledObject(), nullptr);
    EXPECT_EQ(pickups.created, std::vector<std::string>{"Marker " + marker.GetControlledObject()->GetName()});
    // The copy is still out, so this enable spawns nothing, yet it reports the link a second time.
    Revisit(marker);
    EXPECT_EQ(pickups.created.size(), 2u) << "the link is reported at every enable";
}

struct OrderCase
{
    const char* name;
    RespawnedObjectType type;
    bool guard;
    bool maniac;
    std::vector<NpcSpawnOrder> orders; // {combat, backToDummy, maniac, targetsPlayer}
};

// A guard fights and is a maniac; a maniac alone keeps the simple controller and is a maniac only
// if that controller fights; a boss is made to go for the player; a pickup is no NPC.
const OrderCase OrderCases[] = {
    {"Plain", RespawnedObjectType::Entity, false, false, {{false, true, false, false}}},
    {"Guard", RespawnedObjectType::Entity, true, false, {{true, false, true, false}}},
    {"GuardAndManiac", RespawnedObjectType::Entity, true, true, {{true, false, true, false}}},
    {"Maniac", RespawnedObjectType::Entity, false, true, {{false, true, true, false}}},
    {"Boss", RespawnedObjectType::Boss, false, false, {{false, true, false, true}}},
    {"Pickup", RespawnedObjectType::Pickup, true, true, {}},
};

class RespawnOrders : public RespawnerTest, public testing::WithParamInterface<OrderCase>
{
};

TEST_P(RespawnOrders, TellTheSpawnedNpcHowToStart)
{
    ObjectRespawner& marker = Marker<ObjectRespawner>(Template("Thug"));
    // Kind and flags are read while spawning, so they are set before the marker is switched on;
    // later changes wouldn't reach this NPC.
    marker.ObjectType = GetParam().type;
    marker.SpawnGuardNpc = GetParam().guard;
    marker.SpawnManiacNpc = GetParam().maniac;

    marker.GetGameObject().SetActive(true);

    // Comparing whole lists also checks the number of orders: one for an NPC and none for the
    // pickup, whose two flags are set but go unread.
    EXPECT_EQ(entities.orders, GetParam().orders);
}

INSTANTIATE_TEST_SUITE_P(Markers, RespawnOrders, testing::ValuesIn(OrderCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ReplaceCase
{
    const char* name;
    bool instantReturn;
};

const ReplaceCase ReplaceCases[] = {{"InstantReturn", true}, {"OldCopyStays", false}};

class RespawnReplace : public RespawnerTest, public testing::WithParamInterface<ReplaceCase>
{
};

TEST_P(RespawnReplace, ANewTemplateIsDueAtOnce)
{
    GameObject& oldCar = Template("OldCar");
    GameObject& newCar = Template("NewCar");
    ControlableObjectRespawner& garage = Marker<ControlableObjectRespawner>(oldCar);
    garage.GetGameObject().SetActive(true);
    GameObject* old = garage.GetControlledObject();
    ASSERT_NE(old, nullptr);
    // A new kind and an instant return are passed too, so the test shows that a null template
    // makes the whole call do nothing, not just the change of prefab.
    garage.SetNewObject(nullptr, RespawnedObjectType::Pickup, true);
    EXPECT_EQ(garage.ObjectPrefab.Get(), &oldCar) << "null changes nothing";
    EXPECT_EQ(garage.GetControlledObject(), old);

    garage.SetNewObject(&newCar, RespawnedObjectType::None, GetParam().instantReturn);

    EXPECT_EQ(garage.ObjectType, RespawnedObjectType::Entity) << "None keeps the kind";
    GameObject* now = garage.GetControlledObject();
    ASSERT_NE(now, nullptr);
    if (GetParam().instantReturn)
    {
        EXPECT_EQ(pools.PrefabOf(now), &newCar);
        EXPECT_EQ(pools.PrefabOf(old), nullptr) << "the old car went back to its pool";
        return;
    }
    EXPECT_EQ(now, old) << "the old car stays until it is gone";
    // The old car wasn't killed, so its return starts no delay, and the revisit spawns from the
    // new template without a wait.
    pools.ReturnToPool(old);
    Revisit(garage);
    ASSERT_NE(garage.GetControlledObject(), nullptr);
    EXPECT_EQ(pools.PrefabOf(garage.GetControlledObject()), &newCar);
}

INSTANTIATE_TEST_SUITE_P(Replacements, RespawnReplace, testing::ValuesIn(ReplaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RespawnerTest, AMarkerWithoutATemplateSaysSoAndSpawnsNothing)
{
    ObjectRespawner& marker = Marker<ObjectRespawner>(Template("Thug"));
    // Cleared after the marker is built but before it is enabled, so SetUp skips the collection
    // check and OnEnable is due with nothing to spawn.
    marker.ObjectPrefab = nullptr;
    LogCapture log;

    marker.GetGameObject().SetActive(true);

    EXPECT_TRUE(log.Contains(LogLevel::Error, "ObjectRespawner on 'Marker': no template to spawn"));
    EXPECT_EQ(marker.GetControlledObject(), nullptr);
}

TEST_F(RespawnerTest, ATemplateThePoolRefusesIsLoggedByTheHooksNet)
{
    GameObject& copyAsTemplate = Template("Thug(Clone)");
    ObjectRespawner& marker = Marker<ObjectRespawner>(copyAsTemplate);
    LogCapture log;

    marker.GetGameObject().SetActive(true);

    // TakeCopy returns a reference, so a refusal can only leave it by a throw; that happens before
    // Spawn assigns controlledObject, which is why the marker holds nothing.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Prefab based objects are only allowed"));
    EXPECT_EQ(marker.GetControlledObject(), nullptr);
}
} // namespace
