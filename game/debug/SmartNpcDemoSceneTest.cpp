/*
 * Plays the smart NPC scene headless in fixed steps and checks how the gang fights, flees and
 * dies. The fixture loads the scene, records each damage event on the hero with its owner and
 * distance, and steps until the gang is out. The tests then advance time by counted steps and read
 * the controllers' states, the recorded blows and the captured log. Gangsters are addressed by
 * their place in the spawned list, counted from 0.
 */
#include "game/debug/SmartNpcDemo.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAreas.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/navigation/NavMeshSystem.h"
#include "engine/navigation/NavMeshWorld.h"
#include "game/character/Player.h"
#include "game/core/PoolManager.h"
#include "game/core/TestProfileStore.h"
#include "game/population/BaseNPC.h"
#include "game/character/HumanoidRagdoll.h"
#include "game/population/HumanoidStatusNPC.h"
#include "game/population/SmartHumanoidController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{
// Seconds per step, so 50 steps make one second in the counts below.
constexpr float Step = 0.02f;

// The demo the program shows with --scene SmartNpcDemo: the hero in a yard, a wall with a gap 8 m
// ahead, and a second in, the gang behind it: a pistol (Gangster1, never flees), a bat (Gangster2)
// and a second pistol (Gangster3).
class SmartNpcDemoSceneTest : public testing::Test
{
protected:
    void SetUp() override
    {
        runner.GetRuntime().GetService<SceneManager>().LoadScene("SmartNpcDemo");
        runner.Step(1, Step);
        hero = runner.GetScene().Find("Player")->GetComponent<Player>();
        demo = runner.GetScene().Find("SmartNpcDemo")->GetComponent<SmartNpcDemo>();
        // The distance is taken when the blow lands, since both sides may have moved by the time a
        // test reads it. The hero must already be found, because Where measures from him.
        hero->DamageEvent.Add([this](float damage, HitEntity* owner) { hits.push_back({owner, damage, Where(owner)}); });
        // The gang is due 1 s after the demo's start; 60 steps allow 1.2 s. If it has not come by
        // then the loop just ends, and the tests fail on the missing gangsters.
        for (int frame = 0; frame < 60 && demo->Spawned().size() < 3; ++frame)
            runner.Step(1, Step);
    }

    struct Blow
    {
        HitEntity* owner;
        float damage;
        float distance; // from the hero, m
    };

    float Where(const HitEntity* owner) const
    {
        // A blow without an owner gets -1, which no real distance can be.
        return owner ? Vector3::Distance(owner->GetTransform().GetPosition(), hero->GetTransform().GetPosition()) : -1.0f;
    }

    // The checked access throws on a missing gangster, so a short gang fails the test rather than
    // reading past the list.
    BaseNPC& Gangster(int index) const { return *demo->Spawned().at(index).Get(); }
    SmartHumanoidController* Smart(int index) const
    {
        // Null when the current controller is of another kind, which the tests assert against
        // before they use it.
        return dynamic_cast<SmartHumanoidController*>(Gangster(index).CurrentController());
    }
    HitEntity* Status(int index) const { return Gangster(index).StatusNpc.Get(); }
    bool Landed(int index) const
    {
        // Blows are matched by the owner's identity, so damage from anything else does not count
        // for this gangster.
        return std::any_of(hits.begin(), hits.end(), [&](const auto& hit) { return hit.owner == Status(index); });
    }

    // Of the drops only money has its template yet: the lines of the others are the only errors.
    void ExpectNoErrorButThePickups()
    {
        for (const LogEntry& entry : log.Entries())
        {
            if (entry.level == LogLevel::Error)
            {
                EXPECT_NE(entry.text.find("prefab not assigned!"), std::string::npos) << entry.text;
            }
        }
    }

    // Declared before the runner so that it captures from the runner's start and outlives it.
    LogCapture log;
    HeadlessRunner runner;
    // Opened after the runner, which closes the shared store as it starts. The process id in the
    // name keeps test processes running at the same time apart.
    TestProfileStore store{"smart-npc-demo-" + std::to_string(::getpid())};
    Player* hero = nullptr;
    SmartNpcDemo* demo = nullptr;
    std::vector<Blow> hits;
};

TEST_F(SmartNpcDemoSceneTest, TheGangTargetsTheHeroTheBatGoesRoundTheWallAndTheGunsHitFromRange)
{
    ASSERT_EQ(demo->Spawned().size(), 3u);
    // 75 steps are 1.5 s, the time the gang gets to pick its target.
    runner.Step(75, Step);
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_NE(Smart(i), nullptr) << i;
        EXPECT_EQ(Smart(i)->GetEnemyTarget(), hero) << "gangster " << i << " within 1.5 s";
    }

    const NavMeshWorld& mesh = NavMeshSystem::Current().GetWorld();
    const Transform& bat = Gangster(1).GetTransform();
    float nearest = 1000.0f;
    // Allows up to 20 s (1000 steps) but stops as soon as all three have landed a blow. The path
    // checks inside therefore cover the bat's way only up to that moment.
    for (int frame = 0; frame < 1000 && !(Landed(1) && Landed(0) && Landed(2)); ++frame)
    {
        runner.Step(1, Step);
        const Vector3 at = bat.GetPosition();
        NavMeshHit onMesh;
        // The position may lie up to 0.5 m from the mesh.
        ASSERT_TRUE(mesh.SamplePosition(at, onMesh, 0.5f, NavMeshAreas::AllAreas)) << "off the mesh at frame " << frame;
        // The wall runs along z = 8 (±0.25) but for its gap from x = 4 to 7.
        const bool inWall = std::abs(at.z - 8.0f) < 0.25f && (at.x < 4.0f || at.x > 7.0f) && at.y < 3.0f;
        // For example, (5.5, 8.0) is in the gap and passes, while (2.0, 8.1) is within 0.25 m of
        // the wall's middle line and fails.
        ASSERT_FALSE(inWall) << "inside the wall at (" << at.x << ", " << at.z << ")";
        nearest = std::min(nearest, Vector3::Distance(at, hero->GetTransform().GetPosition()));
    }
    // This is the closest approach over the whole run, not the distance at the end, so the bat may
    // have moved away again.
    EXPECT_LE(nearest, 3.4f);
    EXPECT_TRUE(Landed(1)) << "the bat lands";
    for (int gunman : {0, 2})
    {
        EXPECT_TRUE(Landed(gunman)) << "gunman " << gunman;
        for (const auto& hit : hits)
        {
            // Every recorded shot of this gunman has to be within range, not only his first.
            if (hit.owner == Status(gunman))
            {
                EXPECT_LE(hit.distance, 30.0f);
            }
        }
    }
    ExpectNoErrorButThePickups();
}

TEST_F(SmartNpcDemoSceneTest, HurtBySeventyFiveTheNeutralGunmanRunsAndTheAggressiveOneFightsOn)
{
    runner.Step(75, Step);
    // Kept from before the hit, so the distance checked further down covers the whole flight: 25
    // and 150 steps, 3.5 s in all.
    const Vector3 stood = Gangster(2).GetTransform().GetPosition();
    for (int i : {0, 2})
        Status(i)->OnHit(DamageType::Bullet, hero, 75.0f, Vector3::Zero, Vector3::Zero);
    runner.Step(25, Step);
    // The state is read through this pointer, so a lost smart controller stops the test here.
    ASSERT_NE(Smart(2), nullptr);
    EXPECT_EQ(Smart(2)->GetActionState(), ActionState::RunOut) << "Gangster3 within 0.5 s";
    EXPECT_EQ(Smart(0)->GetActionState(), ActionState::Enemy) << "Gangster1 never runs";
    runner.Step(150, Step);
    EXPECT_GE(Vector3::Distance(Gangster(2).GetTransform().GetPosition(), stood), 10.0f) << "3 s later";
    // Checked a second time so that a brief change of state, undone within the 3 s, does not pass.
    EXPECT_EQ(Smart(2)->GetActionState(), ActionState::RunOut);
    EXPECT_EQ(Smart(0)->GetActionState(), ActionState::Enemy);
    ExpectNoErrorButThePickups();
}

TEST_F(SmartNpcDemoSceneTest, AKilledGunmanFallsAsARagdollAsksForHisBulletsAndGoesBackToHisPool)
{
    runner.Step(75, Step);
    // A cast to a reference throws on a wrong type, so the test cannot go on with another kind of
    // status.
    auto& status = dynamic_cast<HumanoidStatusNPC&>(*Status(0));
    // Taken before the kill, because the checks below need this same object once he is dead.
    GameObject& body = Gangster(0).GetGameObject();
    // The hero is named as the owner of a blow meant to exceed any health the gunman has.
    status.OnHit(DamageType::Bullet, hero, 10000.0f, Vector3::Zero, Vector3::Zero);
    runner.Step(2, Step);
    const auto bodies = runner.GetRuntime().FindObjectsOfType<HumanoidRagdoll>();
    EXPECT_EQ(bodies.size(), 1u) << "he lies as a ragdoll";
    // This expected error contains the text that the final log check lets through, so the two do
    // not conflict.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Bullets prefab not assigned!")) << "his bullets are asked for";
    EXPECT_FALSE(body.IsActiveSelf());
    EXPECT_EQ(PoolManager::Instance().PrefabOf(&body), nullptr) << "his copy lies in its pool";
    ExpectNoErrorButThePickups();
}
} // namespace
