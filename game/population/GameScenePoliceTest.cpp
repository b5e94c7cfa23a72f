#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Application.h"
#include "engine/ui/Slider.h"
#include "game/character/FactionsManager.h"
#include "game/character/Player.h"
#include "game/population/BaseNPC.h"
#include "game/population/BaseStatusNPC.h"
#include "game/population/SmartHumanoidController.h"
#include "game/weapons/MeleeWeapon.h"
#include "game/weapons/RangedWeapon.h"
#include "game/weapons/WeaponController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{
constexpr float Step = 0.02f;

// What the hero does next to the officer standing 5 m ahead of his start, and what it costs him with
// the police. Either way the officer is alarmed (any relation short of friendly alarms him) and shoots:
// the wanted level is the relation alone, and one crime is half a star, so the star bar stays empty.
struct PoliceCase
{
    const char* name;
    bool slapACitizen; // a fist on the nearest citizen; otherwise one swing at the air
    float police;      // the police relation afterwards
    float points;      // what the HUD's point bar holds
};

const PoliceCase PoliceCases[] = {
    {"OneSlapAtACitizenIsHalfAStar", true, -1.0f, 1.0f},
    {"ASwingAtTheAirIsNoCrime", false, 0.0f, 0.0f},
};

class GameScenePolice : public testing::TestWithParam<PoliceCase>
{
protected:
    void SetUp() override
    {
        Application::SetPersistentDataPath(folder.string());
        SceneManager::Get().LoadScene("Game");
        runner.Step(1, Step); // frame 0: the script's frames count from here
        hero = runner.GetScene().Find("Player")->GetComponent<Player>();
        factions = &FactionsManager::Instance();
        starBar = runner.GetScene().Find("UI/Canvas/Game/CopRelationSlider")->GetComponent<Slider>();
        pointBar = runner.GetScene().Find("UI/Canvas/Game/CopRelationSubSlider")->GetComponent<Slider>();
        Run(20); // the people at the markers ahead of him are out
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    void Run(int frames)
    {
        runner.Step(frames, Step);
        frame += frames;
    }

    BaseNPC* Nearest(Faction faction)
    {
        BaseNPC* nearest = nullptr;
        float best = 0.0f;
        for (BaseNPC* npc : runner.GetRuntime().FindObjectsOfType<BaseNPC>())
        {
            const float distance =
                Vector3::Distance(npc->GetTransform().GetPosition(), hero->GetTransform().GetPosition());
            if (npc->StatusNpc->Faction == faction && (!nearest || distance < best))
            {
                nearest = npc;
                best = distance;
            }
        }
        return nearest;
    }

    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("herocity-game-police-" + std::to_string(::getpid()));
    HeadlessRunner runner;
    ScriptedInput script{runner.GetRuntime()};
    int frame = 1;
    Player* hero = nullptr;
    FactionsManager* factions = nullptr;
    Slider* starBar = nullptr;
    Slider* pointBar = nullptr;
};

TEST_P(GameScenePolice, TheAlarmedOfficerShootsHimDeadWithNoStarOnTheHud)
{
    BaseNPC* officer = Nearest(Faction::Police);
    ASSERT_NE(officer, nullptr);
    ASSERT_LT(Vector3::Distance(officer->GetTransform().GetPosition(), hero->GetTransform().GetPosition()), 6.0f);
    if (GetParam().slapACitizen)
    {
        BaseNPC* citizen = Nearest(Faction::Civilian);
        ASSERT_NE(citizen, nullptr);
        // What the fist's trigger deals when it meets him.
        const Weapon* fists = hero->GetComponent<WeaponController>()->CurrentWeapon.Get();
        ASSERT_NE(dynamic_cast<const MeleeWeapon*>(fists), nullptr);
        citizen->StatusNpc->OnHit(DamageType::MeleeHit, hero, fists->Damage, Vector3::Zero, Vector3::Zero);
    }
    else
    {
        script.PressButton(frame, "Fire");
        script.ReleaseButton(frame + 1, "Fire");
        Run(2);
    }

    EXPECT_FLOAT_EQ(factions->GetPlayerRelationsValue(Faction::Police), GetParam().police);
    EXPECT_EQ(factions->CurrentStarsCount(), 0);
    EXPECT_FLOAT_EQ(starBar->GetValue(), 0.0f);
    EXPECT_FLOAT_EQ(pointBar->GetValue(), GetParam().points);

    // Every shot is the pistol's damage in full (no bullet defence at his first stat level), never
    // two closer than its attack delay; he falls at the shot that empties his health.
    std::vector<float> shots;
    float health = hero->Health->Current;
    const float start = Time::CurrentTime();
    for (int i = 0; i < 500 && !hero->IsDead(); ++i)
    {
        Run(1);
        if (hero->Health->Current < health - 1.0f)
        {
            EXPECT_EQ(hero->LastHitOwner.Get(), officer->StatusNpc.Get());
            EXPECT_EQ(hero->LastDamageType, DamageType::Bullet);
            shots.push_back(Time::CurrentTime());
        }
        health = hero->Health->Current;
    }
    ASSERT_TRUE(hero->IsDead()) << "10 s after the alarm";
    EXPECT_EQ(factions->CurrentStarsCount(), 0);

    const auto* smart = dynamic_cast<SmartHumanoidController*>(officer->CurrentController());
    ASSERT_NE(smart, nullptr);
    const auto* pistol = dynamic_cast<RangedWeapon*>(smart->WeaponController->CurrentWeapon());
    ASSERT_NE(pistol, nullptr);
    EXPECT_FLOAT_EQ(hero->LastDamage, pistol->Damage);
    ASSERT_EQ(shots.size(), static_cast<std::size_t>(std::ceil(hero->Health->Max / pistol->Damage)));
    for (std::size_t i = 1; i < shots.size(); ++i)
        EXPECT_GE(shots[i] - shots[i - 1], pistol->AttackDelay - 1e-4f) << "shot " << i;
    EXPECT_LT(shots.front() - start, 1.0f) << "he opens fire at once";
}

INSTANTIATE_TEST_SUITE_P(NextToTheOfficer, GameScenePolice, testing::ValuesIn(PoliceCases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
