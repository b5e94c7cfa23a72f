/*
 * Tests the relation rules on a small hand-made table and then checks the table of the real game
 * scene. The fixture's Start builds the manager and its two sliders; a test that needs stored
 * relations writes them before calling it, because the manager reads the profile while it is
 * created. Wait moves game time in steps of one second, which the calming tests count on. The last
 * test has its own runner and loads the scene instead.
 */
#include "game/character/FactionsManager.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "game/character/HitEntity.h"
#include "game/core/BaseProfile.h"
#include "game/core/PoolManager.h"
#include "game/core/TestProfileStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{
// A manager with the game's own police table and its two wanted sliders.
class FactionsManagerTest : public testing::Test
{
protected:
    FactionsManager& Start(std::vector<PlayerRelations> defaults = {})
    {
        stars = &runner.GetScene().CreateGameObject("Stars").AddComponent<Slider>();
        points = &runner.GetScene().CreateGameObject("Points").AddComponent<Slider>();
        GameObject& object = runner.GetScene().CreateGameObject("FactionsManager");
        // Switched off while the component is added, so OnCreate waits until the object is
        // switched on below. By then the table, the defaults and the sliders are in place for it
        // to read.
        object.SetActive(false);
        FactionsManager& manager = object.AddComponent<FactionsManager>();
        manager.NpcRelationsList = {{Faction::Police, Faction::Police, Relations::Friendly},
                                    {Faction::Civilian, Faction::Police, Relations::Friendly},
                                    {Faction::Gang, Faction::Police, Relations::Hostile}};
        manager.PlayerDefaultRelations = std::move(defaults);
        manager.CopRelationSlider = stars;
        manager.CopRelationSubSlider = points;
        object.SetActive(true);
        return manager;
    }

    // Whole seconds of game time, one physics step a second.
    void Wait(int seconds) { runner.Step(seconds, 1.0f); }

    HeadlessRunner runner;
    TestProfileStore store{"factions"};
    // Both sliders belong to the scene's objects; the pointers are null until Start has run.
    Slider* stars = nullptr;
    Slider* points = nullptr;
};

TEST_F(FactionsManagerTest, InstanceWithoutAManagerIsAnError)
{
    try
    {
        // Start is not called in this test, so no manager is registered.
        FactionsManager::Instance();
        FAIL() << "no manager exists";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_EQ(std::string(error.what()), "FactionsManager is not initialized");
    }
}

TEST_F(FactionsManagerTest, RelationsSettleNoneSameFactionAndPlayerBeforeTheTable)
{
    FactionsManager& manager = Start({{Faction::Gang, -10.0f}});
    // The table is emptied so that an entry added by one of the next three queries would show.
    manager.NpcRelationsList.clear();

    EXPECT_EQ(manager.GetRelations(Faction::NoneFaction, Faction::Police), Relations::Neutral);
    EXPECT_EQ(manager.GetRelations(Faction::Police, Faction::Police), Relations::Friendly);
    // Gang comes first here, so the query goes through the branch where the player is the target;
    // the default of -10 makes the gang hostile.
    EXPECT_EQ(manager.GetRelations(Faction::Gang, Faction::Player), Relations::Hostile);
    EXPECT_TRUE(manager.NpcRelationsList.empty()) << "none of these reads the table";

    EXPECT_EQ(manager.GetRelations(Faction::Mafia, Faction::Yakuza), Relations::Neutral);
    ASSERT_EQ(manager.NpcRelationsList.size(), 1u) << "a missing pair is added as neutral";
    // The reversed query finds the entry made by the one before; if it did not, the list would
    // grow to 2.
    EXPECT_EQ(manager.GetRelations(Faction::Yakuza, Faction::Mafia), Relations::Neutral);
    EXPECT_EQ(manager.NpcRelationsList.size(), 1u) << "the pair matches in either order";
}

TEST_F(FactionsManagerTest, TenCrimesMakeTheGangHostileAndTheEleventhOnlyRestartsTheClock)
{
    FactionsManager& manager = Start();
    // Ten crimes of one point each bring the police from 0 to -10, the value at which they count
    // as hostile.
    for (int i = 0; i < 10; ++i)
        manager.CommitedACrime();

    EXPECT_FLOAT_EQ(manager.GetPlayerRelationsValue(Faction::Police), -10.0f);
    EXPECT_FLOAT_EQ(manager.GetPlayerRelationsValue(Faction::Civilian), -10.0f) << "the police's friends too";
    EXPECT_EQ(manager.GetPlayerRelations(Faction::Police), Relations::Hostile);
    EXPECT_EQ(manager.CurrentStarsCount(), 5);
    EXPECT_FLOAT_EQ(stars->GetValue(), 5.0f);
    EXPECT_FLOAT_EQ(points->GetValue(), 10.0f);

    Wait(15);
    // The police are hostile by now, so this crime takes no point off; it only sets the time of
    // the last crime to 15 s.
    manager.CommitedACrime();
    EXPECT_FLOAT_EQ(manager.GetPlayerRelationsValue(Faction::Police), -10.0f);

    Wait(15); // 30 s after the first ten, 15 after the eleventh
    EXPECT_FLOAT_EQ(manager.GetPlayerRelationsValue(Faction::Police), -10.0f) << "still on the police's mind";
    // At 40 s the last crime is 25 s back, past the limit of 20, so the warming has begun.
    Wait(10);
    EXPECT_GT(manager.GetPlayerRelationsValue(Faction::Police), -10.0f);
}

TEST_F(FactionsManagerTest, PoliceCalmDownHalfAPointASecondUntilZero)
{
    FactionsManager& manager = Start();
    manager.CommitedACrime();

    // Whole seconds are exact in a float, so this lands right on the limit, where the comparison
    // still says no.
    Wait(20);
    EXPECT_FLOAT_EQ(manager.GetPlayerRelationsValue(Faction::Police), -1.0f)
        << "20 s are not yet more than 20";
    Wait(1);
    EXPECT_FLOAT_EQ(manager.GetPlayerRelationsValue(Faction::Police), -0.5f);
    Wait(1);
    EXPECT_FLOAT_EQ(manager.GetPlayerRelationsValue(Faction::Police), 0.0f);
    EXPECT_FLOAT_EQ(manager.GetPlayerRelationsValue(Faction::Civilian), 0.0f);
    // Five more checks would reach 2.5 if the warming did not stop at zero.
    Wait(5);
    EXPECT_FLOAT_EQ(manager.GetPlayerRelationsValue(Faction::Police), 0.0f) << "warming stops at zero";
}

struct StarsCase
{
    const char* name;
    // Applied as a change to a new record at 0, so it is also the police value that results.
    float police;
    int stars;
    float points;
};

// A crime costs one point, half a star: the first crime shows on the point bar alone. A positive
// police relation is good standing, never a wanted level.
const StarsCase StarsCases[] = {
    {"OneCrimeIsNoStarYet", -1.0f, 0, 1.0f},
    {"TwoCrimesMakeTheFirstStar", -2.0f, 1, 2.0f},
    {"HalfWayToTheSecond", -3.5f, 1, 3.5f},
    {"TwoStars", -4.0f, 2, 4.0f},
    {"PositiveIsNotWanted", 2.0f, 0, 0.0f},
    {"FiveStars", -10.0f, 5, 10.0f},
};

// Each case gets a fresh fixture, so no police value carries over from one case to the next.
class FactionsManagerStars : public FactionsManagerTest, public testing::WithParamInterface<StarsCase>
{
};

TEST_P(FactionsManagerStars, FollowOnlyTheNegativePoliceValue)
{
    FactionsManager& manager = Start();

    manager.ChangePlayerRelations(Faction::Police, GetParam().police);

    EXPECT_EQ(manager.CurrentStarsCount(), GetParam().stars);
    EXPECT_FLOAT_EQ(stars->GetValue(), static_cast<float>(GetParam().stars));
    EXPECT_FLOAT_EQ(points->GetValue(), GetParam().points);
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(PoliceValues, FactionsManagerStars, testing::ValuesIn(StarsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FactionsManagerTest, SpreadingSkipsPairsOfOneFactionAndAppliesDuplicatesTwice)
{
    FactionsManager& manager = Start();
    // The same friendship listed twice, once in each order. The spreading walks entries, not
    // factions, so the military gets -1 from each and ends at -2.
    manager.NpcRelationsList.push_back({Faction::Police, Faction::Military, Relations::Friendly});
    manager.NpcRelationsList.push_back({Faction::Military, Faction::Police, Relations::Friendly});

    manager.ChangeFriendlyFactionsRelation(Faction::Police, -1.0f);

    EXPECT_FLOAT_EQ(manager.GetPlayerRelationsValue(Faction::Military), -2.0f);
    EXPECT_FLOAT_EQ(manager.GetPlayerRelationsValue(Faction::Civilian), -1.0f);
    EXPECT_FLOAT_EQ(manager.GetPlayerRelationsValue(Faction::Police), 0.0f) << "Police-Police is skipped";
    EXPECT_FLOAT_EQ(manager.GetPlayerRelationsValue(Faction::Gang), 0.0f) << "hostile pairs do not spread";

    // This call takes the overload that sets a state instead of adding an amount.
    manager.ChangeFriendlyFactionsRelation(Faction::Police, Relations::Friendly);
    EXPECT_EQ(manager.GetPlayerRelations(Faction::Civilian), Relations::Friendly);
}

TEST_F(FactionsManagerTest, AVictimIsBookedOncePerLife)
{
    FactionsManager& manager = Start();
    // The pool manager has to exist before the first attack, or PlayerAttackHuman asks for no
    // notice when the victim is returned.
    PoolManager& pools = runner.GetScene().CreateGameObject("PoolManager").AddComponent<PoolManager>();
    GameObject& pedestrian = runner.GetScene().CreateGameObject("Pedestrian");
    pedestrian.AddComponent<HitEntity>().Faction = Faction::Civilian;
    // This object is only the template; the attacks below go to copies taken from the pool.
    pedestrian.SetActive(false);
    HitEntity& gangster = runner.GetScene().CreateGameObject("Gangster").AddComponent<HitEntity>();
    gangster.Faction = Faction::Gang;

    HitEntity* copy = pools.GetFromPool(pedestrian).GetComponent<HitEntity>();
    manager.PlayerAttackHuman(copy);
    manager.PlayerAttackHuman(copy);
    // The table lists the gang as hostile to the police, so this attack is neither a crime nor
    // entered in the victims list.
    manager.PlayerAttackHuman(&gangster);
    EXPECT_FLOAT_EQ(manager.GetPlayerRelationsValue(Faction::Police), -1.0f)
        << "once, and never for a gangster";

    // Returning the copy makes the manager forget it. Without that, a pool handing out the same
    // object again would leave the value at -1.
    pools.ReturnToPool(copy);
    copy = pools.GetFromPool(pedestrian).GetComponent<HitEntity>();
    manager.PlayerAttackHuman(copy);
    EXPECT_FLOAT_EQ(manager.GetPlayerRelationsValue(Faction::Police), -2.0f)
        << "its next life is booked anew";
}

TEST_F(FactionsManagerTest, SavingAndLoadingSkipPoliceAndCivilians)
{
    // The numbers stand for Police, Gang and Civilian, so only the gang's -4 is taken over on
    // loading.
    BaseProfile::StoreArray(std::vector<std::int32_t>{4, 3, 2},
                            FactionsManager::PlayerRelationsFactionsArrayName);
    BaseProfile::StoreArray(std::vector<float>{-8.0f, -4.0f, -6.0f},
                            FactionsManager::PlayerRelationsValuesArrayName);

    FactionsManager& manager = Start({{Faction::Gang, -10.0f}, {Faction::Mafia, -10.0f}});
    EXPECT_FLOAT_EQ(manager.GetPlayerRelationsValue(Faction::Police), 0.0f);
    EXPECT_FLOAT_EQ(manager.GetPlayerRelationsValue(Faction::Civilian), 0.0f);
    EXPECT_FLOAT_EQ(manager.GetPlayerRelationsValue(Faction::Gang), -4.0f)
        << "the stored value beats the default";
    EXPECT_FLOAT_EQ(manager.GetPlayerRelationsValue(Faction::Mafia), -10.0f);

    // Gives the civilians a value other than zero, so their absence below comes from the saving
    // rule.
    manager.ChangePlayerRelations(Faction::Civilian, -3.0f);
    manager.SavePlayerRelations();
    // Gang comes before Mafia because stored records enter the list ahead of the defaults. The
    // police and civilian records made by the queries above are left out.
    EXPECT_EQ(BaseProfile::ResolveArray<std::int32_t>(FactionsManager::PlayerRelationsFactionsArrayName),
              (std::vector<std::int32_t>{3, 7}));
    EXPECT_EQ(BaseProfile::ResolveArray<float>(FactionsManager::PlayerRelationsValuesArrayName),
              (std::vector<float>{-4.0f, -10.0f}));
}

TEST_F(FactionsManagerTest, AnInterruptedSavePairsWhatItCanAndLogs)
{
    // Gang, Rednecks and Mafia are stored with only two values, so the third faction has no
    // partner.
    BaseProfile::StoreArray(std::vector<std::int32_t>{3, 6, 7},
                            FactionsManager::PlayerRelationsFactionsArrayName);
    BaseProfile::StoreArray(std::vector<float>{-2.0f, -3.0f},
                            FactionsManager::PlayerRelationsValuesArrayName);
    // Set up before Start, because the error is logged while the manager is being created.
    LogCapture log;

    FactionsManager& manager = Start({{Faction::Mafia, -10.0f}});

    EXPECT_FLOAT_EQ(manager.GetPlayerRelationsValue(Faction::Gang), -2.0f);
    EXPECT_FLOAT_EQ(manager.GetPlayerRelationsValue(Faction::Rednecks), -3.0f);
    EXPECT_FLOAT_EQ(manager.GetPlayerRelationsValue(Faction::Mafia), -10.0f)
        << "the unpaired one takes its default";
    // A length mismatch is reported once as a whole, not once for each unpaired faction.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "3 stored factions but 2 relation values"));
}
} // namespace

namespace
{
// The game's own table: hits on civilians, soldiers and officers are crimes; the gangs are the
// police's enemies, and the player starts hated by them and by the boss.
TEST(FactionsContentTest, TheGameSceneProtectsCiviliansSoldiersAndOfficers)
{
    // The process id in the name keeps test processes running at the same time out of each other's
    // folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("factions-content-" + std::to_string(::getpid()));
    HeadlessRunner runner;
    Application::SetPersistentDataPath(folder.string()); // the city writes its map picture there
    // Set up before the scene loads, because the manager reads the stored relations as soon as it
    // is created.
    TestProfileStore store{"factions-content"};
    runner.GetRuntime().GetService<SceneManager>().LoadScene("Game");
    runner.Step(1, 0.02f);
    FactionsManager& manager = FactionsManager::Instance();

    for (Faction protectedFaction : {Faction::Police, Faction::Civilian, Faction::Military})
        EXPECT_EQ(manager.GetNpcRelations(protectedFaction, Faction::Police), Relations::Friendly)
            << static_cast<int>(protectedFaction);
    for (Faction gang : {Faction::Gang, Faction::Rednecks, Faction::Mafia, Faction::Yakuza})
    {
        EXPECT_EQ(manager.GetNpcRelations(gang, Faction::Police), Relations::Hostile)
            << static_cast<int>(gang);
        EXPECT_EQ(manager.GetPlayerRelations(gang), Relations::Hostile) << static_cast<int>(gang);
    }
    EXPECT_EQ(manager.GetPlayerRelations(Faction::Boss), Relations::Hostile);
    EXPECT_EQ(manager.GetPlayerRelations(Faction::Civilian), Relations::Neutral);
    // The checks above are EXPECT, not ASSERT, so a failed one still lets the test get here and
    // remove the folder.
    std::filesystem::remove_all(folder);
}
} // namespace
