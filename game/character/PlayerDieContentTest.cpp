/*
 * Loads the shipped game scene once and checks what PlayerDieManager needs from it: the links to
 * the dead screen, its starting look, the respawn markers and the ragdolls for special deaths. No
 * death is played; the test sets the player's last damage type and asks the manager directly where
 * he would stand, and asks by damage type which body he would leave.
 */
#include "game/character/PlayerDieManager.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "game/character/Player.h"
#include "game/core/TestProfileStore.h"

#include <gtest/gtest.h>

#include <string>

// The game's city as shipped: its death manager's dead screen, respawn points and ragdolls.
TEST(PlayerDieContentTest, TheGameSceneHasTheDeadScreenTheRespawnPointsAndTheDeathsRagdolls)
{
    HeadlessRunner runner;
    TestProfileStore store{"player-die-content"};
    SceneManager::Get().LoadScene("Game");
    // A few frames let the loaded scene's objects start, so that Instance() and the HUD's first
    // panel are there to look at.
    runner.Step(3, 0.02f);
    PlayerDieManager* deaths = PlayerDieManager::Instance();
    ASSERT_NE(deaths, nullptr);

    const UILinks& links = deaths->Links;
    ASSERT_NE(links.MenuManager.Get(), nullptr);
    ASSERT_NE(links.DeadPanel.Get(), nullptr);
    ASSERT_NE(links.BlackScreen.Get(), nullptr);
    ASSERT_NE(links.DeadMessageText.Get(), nullptr);
    EXPECT_EQ(links.MenuManager->GetCurrentPanel()->GetName(), "Game") << "the HUD opens first";
    EXPECT_FALSE(links.DeadPanel->GetGameObject().IsActiveSelf());
    EXPECT_EQ(links.BlackScreen->GetColor().a, 0.0f);
    EXPECT_EQ(links.DeadMessageText->GetFontSize(), 64);
    EXPECT_FLOAT_EQ(deaths->BlackScreenLevel, 0.85f);
    EXPECT_EQ(deaths->DeadMessage, "Knocked out");

    // The city's markers, found by name as a first death finds them.
    GameObject* hero = runner.GetRuntime().FindWithTag("Player");
    ASSERT_NE(hero, nullptr);
    Player& player = *hero->GetComponent<Player>();
    // RespawnFor goes by the last damage type, so setting the field is enough to get the answer
    // for a death by bullet and, further down, by drowning.
    player.LastDamageType = DamageType::Bullet;
    const PlayerDieManager::Respawn ordinary = deaths->RespawnFor(player);
    ASSERT_NE(ordinary.point, nullptr);
    EXPECT_EQ(ordinary.point->GetName(), "HospitalRessurectPoint");
    player.LastDamageType = DamageType::Water;
    const PlayerDieManager::Respawn drowned = deaths->RespawnFor(player);
    ASSERT_NE(drowned.point, nullptr);
    // Searching backwards from position 0 can match just at the start, so this tests how the name
    // begins: Port2 gives 0, while a name such as AirPort gives npos.
    EXPECT_EQ(drowned.point->GetName().rfind("Port", 0), 0u) << drowned.point->GetName();
    EXPECT_NE(runner.GetRuntime().Find("PoliceRessurectPoint"), nullptr);
    EXPECT_FALSE(deaths->Ports.empty());
    for (const Ref<GameObject>& port : deaths->Ports)
        EXPECT_EQ(port->GetName().rfind("Port", 0), 0u);

    GameObject* charred = deaths->GetSpecificRagdoll(DamageType::Explosion);
    GameObject* ash = deaths->GetSpecificRagdoll(DamageType::Energy);
    ASSERT_NE(charred, nullptr);
    ASSERT_NE(ash, nullptr);
    EXPECT_EQ(charred->GetName(), "CharredRagdoll");
    EXPECT_EQ(ash->GetName(), "AshRagdoll");
}
