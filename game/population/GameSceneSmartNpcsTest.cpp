/*
 * Strikes the citizens near the hero once each and watches how they react over six simulated
 * seconds. The fixture loads the scene, then the test lets walkers come out, picks its targets,
 * hits them and samples them frame by frame into one Watched record per NPC. Verdicts wait until
 * the sampling ends, because a fight or a flight counts if it shows in a single frame.
 */
#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAreas.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/navigation/NavMeshSystem.h"
#include "engine/navigation/NavMeshWorld.h"
#include "engine/platform/Application.h"
#include "game/character/Player.h"
#include "game/core/QualityManager.h"
#include "game/population/BaseNPC.h"
#include "game/population/BaseStatusNPC.h"
#include "game/population/SmartHumanoidController.h"
#include "game/population/SpecificNPCLinks.h"
#include "game/weapons/MeleeWeapon.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{
// The city as it starts: the hero slaps every citizen within 60 m of his start, the walkers and those
// standing at their markers.
class GameSceneSmartNpcsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Application::SetPersistentDataPath(folder.string());
        SceneManager::Get().LoadScene("Game");
        runner.Step();
        // Set after the load and the first step, since the scene's quality level sets its own
        // counts as it starts and would replace this one.
        QualityManager::SetCountPedestrians(10);
        hero = runner.GetScene().Find("Player")->GetComponent<Player>();
        hero->Immortal = true; // the police shoot back; the walkers' fight is what is watched
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("herocity-smart-city-" + std::to_string(::getpid()));
    HeadlessRunner runner;
    Player* hero = nullptr;
};

// Flags gathered over the whole watch: once set, a later frame cannot clear them.
struct Watched
{
    bool fought = false; // in a fight with his fists in hand
    bool ran = false;
    bool offMesh = false;
};

TEST_F(GameSceneSmartNpcsTest, HitCitizensTurnSmartNeutralsFightWithFistsTheCowardRunsAndNoneLeavesTheMesh)
{
    runner.Step(150, 0.02f); // the walkers come out
    std::vector<BaseNPC*> hit;
    // Only NPCs still on a quiet controller qualify, and the weapon set is tested for null before
    // its name is read.
    for (BaseNPC* npc : runner.GetRuntime().FindObjectsOfType<BaseNPC>())
        if ((npc->CurrentControllerType() == NPCControllerType::Pedestrian ||
             npc->CurrentControllerType() == NPCControllerType::Simple) &&
            Vector3::Distance(npc->GetTransform().GetPosition(), hero->GetTransform().GetPosition()) < 60.0f &&
            npc->SpecificNpcLinks->UsingWeapons.Get() && npc->SpecificNpcLinks->UsingWeapons->GetName() == "FistsSet")
            hit.push_back(npc);
    ASSERT_FALSE(hit.empty());
    for (BaseNPC* npc : hit)
    {
        // No frame is stepped between the hit and the check, so the switch to the smart controller
        // has to happen inside OnHit.
        npc->StatusNpc->OnHit(DamageType::MeleeHit, hero, 1.0f, Vector3::Zero, Vector3::Zero);
        EXPECT_EQ(npc->CurrentControllerType(), NPCControllerType::Smart) << npc->GetGameObject().GetName();
    }

    const NavMeshWorld& mesh = NavMeshSystem::Current().GetWorld();
    std::map<BaseNPC*, Watched> seen;
    // 300 frames of 0.02 s make 6 s.
    for (int frame = 0; frame < 300; ++frame)
    {
        runner.Step(1, 0.02f);
        for (BaseNPC* npc : hit)
        {
            const auto* smart = dynamic_cast<SmartHumanoidController*>(npc->CurrentController());
            // A pooled or calmed NPC adds nothing in this frame but keeps the flags it has already
            // earned.
            if (!npc->GetGameObject().IsActiveSelf() || !smart)
                continue;
            Watched& watched = seen[npc];
            const bool fists = dynamic_cast<MeleeWeapon*>(smart->WeaponController->CurrentWeapon()) != nullptr;
            // Both conditions must hold in the same frame.
            watched.fought |= smart->GetActionState() == ActionState::Enemy && fists;
            watched.ran |= smart->GetActionState() == ActionState::RunOut;
            NavMeshHit onMesh;
            // Off the mesh means no mesh point within 0.5 of the NPC's position.
            watched.offMesh |= !mesh.SamplePosition(npc->GetTransform().GetPosition(), onMesh, 0.5f, NavMeshAreas::AllAreas);
        }
    }
    int neutrals = 0;
    int cowards = 0;
    for (BaseNPC* npc : hit)
    {
        // An NPC that was never sampled gets a default record here, so a neutral one fails the
        // fight check below.
        const Watched& watched = seen[npc];
        const ActionType temperament = npc->SpecificNpcLinks->SmartActionType;
        const std::string name = npc->GetGameObject().GetName();
        EXPECT_FALSE(watched.offMesh) << name;
        if (temperament == ActionType::Neutral)
        {
            ++neutrals;
            EXPECT_TRUE(watched.fought) << name;
        }
        if (temperament == ActionType::Coward)
        {
            ++cowards;
            EXPECT_TRUE(watched.ran) << name;
            EXPECT_FALSE(watched.fought) << name;
        }
    }
    // Without these two counts, a crowd lacking either temperament would pass unchecked.
    EXPECT_GT(neutrals, 0);
    EXPECT_GT(cowards, 0);
}
} // namespace
