/*
 * Plays out a small street with physics and checks what a hit, a kill and a departing camera do to
 * its NPCs. SetUp builds the managers, the camera and a wall before it spawns four NPCs from their
 * templates. Each test then causes one event, by calling OnHit directly or by moving the camera,
 * and reads the NPCs' controllers, activity or log messages.
 */
#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/character/FactionsManager.h"
#include "game/character/HeroTestKit.h"
#include "game/character/PlayerManager.h"
#include "game/core/SectorManager.h"
#include "game/core/TestProfileStore.h"
#include "game/economy/PlayerInfoManager.h"
#include "game/population/BaseNPC.h"
#include "game/population/HumanoidStatusNPC.h"
#include "game/population/SmartHumanoidController.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace
{
// A street of the game's own NPC templates in front of the hero: a coward, a citizen and a police
// officer in the open, and a citizen behind a wall; the camera stands behind the hero.
class NpcStreetSceneTest : public testing::Test
{
protected:
    void SetUp() override
    {
        GameObject& factionsObject = runner.GetScene().CreateGameObject("Factions");
        // Off while the relations are filled in, so that the manager finds them when its object is
        // switched on.
        factionsObject.SetActive(false);
        factionsObject.AddComponent<FactionsManager>().NpcRelationsList = {
            {Faction::Civilian, Faction::Police, Relations::Friendly}};
        factionsObject.SetActive(true);
        runner.GetScene().CreateGameObject("PlayerManager").AddComponent<PlayerManager>();
        runner.GetScene().CreateGameObject("PlayerInfo").AddComponent<PlayerInfoManager>();
        camera.SetTag(Camera::MainCameraTag);
        camera.AddComponent<Camera>();
        camera.GetTransform().SetPosition(Vector3(0, 3, -6));
        runner.GetScene().CreateGameObject("Sectors").AddComponent<SectorManager>();
        // The wall covers x from 4 to 8 at z = 8. A line from the origin to (6, 10) crosses it at
        // x = 4.8, while one to the officer at (3, 12) passes at x = 2, in the clear.
        MakeSolid(runner, "Wall", Vector3(6, 1.5f, 8), Vector3(4, 3, 0.5f), "SimpleStaticObject");
        runner.StepPhysics(1);

        victim = &Spawn("Citizen3", Vector3(0, 0, 6));   // a coward
        citizen = &Spawn("Citizen1", Vector3(-3, 0, 8)); // friendly with the victim's faction
        officer = &Spawn("PoliceOfficer", Vector3(3, 0, 12));
        hidden = &Spawn("Citizen2", Vector3(6, 0, 10)); // the wall stands between it and the hero
        runner.StepPhysics(5);
    }

    // Takes a copy from the pool, turned by 180 degrees to face back down the street. The template
    // is checked with EXPECT because ASSERT cannot be used in a function that returns a value.
    HumanoidStatusNPC& Spawn(const char* name, const Vector3& at)
    {
        Template* source = Templates::Find(name);
        EXPECT_NE(source, nullptr) << name;
        GameObject& copy = street.pools.GetFromPool(source->GetRoot(), at, Quaternion::Euler(0, 180, 0));
        return *copy.GetComponent<HumanoidStatusNPC>();
    }

    // Asks for the type of the current controller; without one the cast gives null and the answer
    // is false.
    static bool IsSmart(const HumanoidStatusNPC& npc)
    {
        return dynamic_cast<SmartHumanoidController*>(npc.GetBaseNPC()->CurrentController()) != nullptr;
    }

    // Declared before street and camera, which are built from it.
    HeadlessRunner runner;
    TestProfileStore store{"npc-street"};
    HeroOnGround street{runner};
    GameObject& camera = runner.GetScene().CreateGameObject("Camera");
    HumanoidStatusNPC* victim = nullptr;
    HumanoidStatusNPC* citizen = nullptr;
    HumanoidStatusNPC* officer = nullptr;
    HumanoidStatusNPC* hidden = nullptr;
};

TEST_F(NpcStreetSceneTest, TheHerosHitTurnsTheVictimAndTheNeighboursHeCanSeeSmart)
{
    for (const HumanoidStatusNPC* npc : {victim, citizen, officer, hidden})
        ASSERT_FALSE(IsSmart(*npc)) << npc->GetName() << " walks quietly at first";

    // The hit is given directly, with no weapon or animation, and the reactions are checked
    // without a step in between: the alarm must work within the call.
    victim->OnHit(DamageType::MeleeHit, &street.player, 10.0f, Vector3::Zero, Vector3::Forward);

    EXPECT_TRUE(IsSmart(*victim));
    EXPECT_TRUE(IsSmart(*citizen));
    EXPECT_TRUE(IsSmart(*officer));
    EXPECT_FALSE(IsSmart(*hidden)) << "behind the wall";
    auto* fighter = dynamic_cast<SmartHumanoidController*>(officer->GetBaseNPC()->CurrentController());
    // The police are friendly with the victim's faction by the relation set in SetUp, so the
    // officer takes the hero as his one target.
    ASSERT_EQ(fighter->GetPersonalTargets().size(), 1u);
    EXPECT_EQ(fighter->GetPersonalTargets()[0].Get(), &street.player);
}

TEST_F(NpcStreetSceneTest, AKillPaysExperienceDropsMoneyAndReturnsTheNpc)
{
    // Has to exist before the hit, because the message that proves the money drop is logged during
    // it.
    LogCapture log;

    victim->OnHit(DamageType::MeleeHit, &street.player, 500.0f, Vector3::Zero, Vector3::Forward);

    EXPECT_TRUE(victim->IsDead());
    EXPECT_EQ(PlayerInfoManager::Experience(), 100);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Pickup Money not assigned!"))
        << "the money drop was asked for";
    EXPECT_FALSE(victim->GetGameObject().IsActiveInHierarchy()) << "back in its pool";
    // Looked up by name: the ragdoll is a copy, so its template's name ends in "(Clone)".
    GameObject* body = runner.GetRuntime().Find("Citizen3Ragdoll(Clone)");
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->IsActiveInHierarchy()) << "its body lies in the street";
}

TEST_F(NpcStreetSceneTest, TakingTheCameraFarAwayReturnsTheRest)
{
    // About 420 m from the street, measured along the ground.
    camera.GetTransform().SetPosition(Vector3(300, 3, 300));

    // Several seconds are allowed, so the return need not happen on the very first step.
    runner.StepPhysics(200); // four seconds

    for (const HumanoidStatusNPC* npc : {victim, citizen, officer, hidden})
        EXPECT_FALSE(npc->GetGameObject().IsActiveInHierarchy()) << npc->GetName();
}
} // namespace
