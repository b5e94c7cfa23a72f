#include "game/weapons/AmmoManager.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/Transform.h"
#include "game/core/BaseProfile.h"
#include "game/core/TestProfileStore.h"
#include "game/economy/GameItemAmmo.h"
#include "game/economy/ShopManager.h"
#include "game/weapons/JointAmmoContainer.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace
{
// A manager with two kinds placed under it, 9 mm and 12 gauge, as the game scene has them.
class AmmoManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        store.emplace("ammo-manager");
        manager = &runner.GetScene().CreateGameObject("AmmoManager").AddComponent<AmmoManager>();
        mm9 = &MakeItem(200, AmmoTypes::mm9, 30);
        cal12 = &MakeItem(202, AmmoTypes::cal12, 12);
        Place(*mm9);
        Place(*cal12);
    }

    GameItemAmmo& MakeItem(int id, AmmoTypes type, int stack)
    {
        GameItemAmmo& item = runner.GetScene().CreateGameObject("Item").AddComponent<GameItemAmmo>();
        item.ID = id;
        item.AmmoType = type;
        item.ShopVariables.PerStackAmount = stack;
        return item;
    }

    void Place(GameItemAmmo& item)
    {
        GameObject& object = runner.GetScene().CreateGameObject("Container");
        object.GetTransform().SetParent(&manager->GetTransform(), false);
        object.AddComponent<JointAmmoContainer>().GameItemAmmo = &item;
    }

    int Count(AmmoTypes type) { return manager->GetContainer(type)->AmmoCount(); }

    HeadlessRunner runner;
    std::optional<TestProfileStore> store;
    AmmoManager* manager = nullptr;
    GameItemAmmo* mm9 = nullptr;
    GameItemAmmo* cal12 = nullptr;
};

TEST_F(AmmoManagerTest, APickupAddsOneStackToItsKindOnly)
{
    ShopManager::SetBIValue(200, 5);
    manager->AddAmmo(AmmoTypes::None);
    EXPECT_EQ(Count(AmmoTypes::mm9), 5) << "the containers load the store first";
    EXPECT_EQ(Count(AmmoTypes::cal12), 0);

    manager->AddAmmo(AmmoTypes::mm9);

    EXPECT_EQ(Count(AmmoTypes::mm9), 35);
    EXPECT_EQ(Count(AmmoTypes::cal12), 0);
    EXPECT_EQ(manager->GetContainer(AmmoTypes::Rocket), nullptr);
}

// A pickup is on disk at once, so a quit before the next reload keeps it; and a container made for
// an item reads what is owned instead of starting from one stack that a later save would write.
TEST_F(AmmoManagerTest, RoundsSurviveARestart)
{
    ShopManager::SetBIValue(203, 40);
    manager->AddAmmo(AmmoTypes::cal12);
    GameItemAmmo& rockets = MakeItem(203, AmmoTypes::Rocket, 3);
    rockets.Init();
    EXPECT_EQ(Count(AmmoTypes::Rocket), 40);
    EXPECT_EQ(manager->GetContainer(AmmoTypes::Rocket)->GetGameObject().GetName(), "Rocket");

    store->Restart();
    EXPECT_EQ(BaseProfile::ResolveArray<int>("BoughtItemsKeys"), (std::vector<int>{203, 202}));
    EXPECT_EQ(BaseProfile::ResolveArray<int>("BoughtItemsValues"), (std::vector<int>{40, 12}))
        << "creating the container saved no stack over what was owned";
}
} // namespace
