/*
 * Runs the traffic service on simulated time and checks when, where and how its walkers appear.
 * Each test writes its map and adds a manager, then steps past the ten-second start, after which
 * spawning follows the half-second rhythm. The tests trace the pedestrian count and the spawned
 * list through spawning, return to the pool and slots taken by drivers. The last one places weight
 * markers on the sector grid and checks the mix each sector ends up with.
 */
#include "game/population/TrafficTestKit.h"

#include <gtest/gtest.h>

namespace
{
using TrafficSpawnTest = TrafficFixture;

// A row beyond the camera's sector, and one within its dynamic sector size that is never used.
const TrafficFixture::Row FarRow = {{150, 0, 120}, {150, 0, 160}, {150, 0, 190}};
// From the origin the farthest of these points is about 63 m away, while the nearest point of
// FarRow is about 192 m away.
const TrafficFixture::Row NearRow = {{20, 0, 20}, {40, 0, 20}, {60, 0, 20}};

TEST_F(TrafficSpawnTest, NothingBeforeTenSecondsThenOneWalkerEachHalfSecondUpToTheMaximum)
{
    WriteSidewalks({NearRow, FarRow});
    TrafficManager& traffic = AddManager(3);

    StepSeconds(9.9f);
    EXPECT_EQ(traffic.CurrentPedestrianCount(), 0);
    EXPECT_EQ(pools.GetItemInUseCount(), 0);

    // Brings the clock to 10.1 s, just past the start, so exactly one slow step has run; each
    // later 0.5 s adds one more.
    StepSeconds(0.2f);
    EXPECT_EQ(traffic.CurrentPedestrianCount(), 1) << "the first step runs at the start";
    StepSeconds(0.5f);
    EXPECT_EQ(traffic.CurrentPedestrianCount(), 2);
    StepSeconds(0.5f);
    EXPECT_EQ(traffic.CurrentPedestrianCount(), 3);
    StepSeconds(2.0f);
    EXPECT_EQ(traffic.CurrentPedestrianCount(), 3) << "held at the maximum";

    ASSERT_EQ(traffic.SpawnedNpcs().size(), 3u);
    for (const Ref<BaseNPC>& spawned : traffic.SpawnedNpcs())
    {
        const Vector3 at = spawned->GetTransform().GetPosition();
        EXPECT_GT(Vector3::Distance(at, Vector3::Zero), sectors.DynamicSectorSize()) << "never the near row";
        EXPECT_EQ(spawned->GetTransform().GetParent(), &traffic.GetTransform());
        EXPECT_EQ(spawned->QuietControllerType, NPCControllerType::Pedestrian);
        auto* walk = dynamic_cast<PedestrianHumanoidController*>(spawned->CurrentController());
        ASSERT_NE(walk, nullptr);
        ASSERT_NE(walk->CurrentFromPoint(), nullptr);
        // Every point of FarRow has x = 150 and no point of NearRow does, so x alone tells which
        // row the walker came from.
        EXPECT_EQ(walk->CurrentFromPoint()->Point.x, 150.0f);
        EXPECT_GE(walk->CurrentLine(), 1);
        EXPECT_LE(walk->CurrentLine(), 2);
    }

    // A walker going back to its pool frees its place for the next step.
    pools.ReturnToPool(traffic.SpawnedNpcs()[0].Get());
    // The count and the list drop during the return itself, before any further step; the next slow
    // step then fills the gap.
    EXPECT_EQ(traffic.CurrentPedestrianCount(), 2);
    EXPECT_EQ(traffic.SpawnedNpcs().size(), 2u);
    StepSeconds(0.5f);
    EXPECT_EQ(traffic.CurrentPedestrianCount(), 3);
}

TEST_F(TrafficSpawnTest, OnlyNearPointsSpawnNothingAndTheSearchStaysItsSize)
{
    WriteSidewalks({NearRow});
    TrafficManager& traffic = AddManager(3);
    // Two seconds past the start leave room for several slow steps, so a sector list that was only
    // appended to would be several times too long by now.
    StepSeconds(12.0f);
    ASSERT_TRUE(traffic.IsAwaked());
    EXPECT_EQ(traffic.CurrentPedestrianCount(), 0);
    EXPECT_EQ(pools.GetItemInUseCount(), 0);
    EXPECT_EQ(traffic.ActiveSectorsSearched(), sectors.GetAllActiveSectors().size())
        << "the sector list is refilled, not grown, at each step";
}

TEST_F(TrafficSpawnTest, AHostileWalkerComesOutSmartAfterThePlayer)
{
    // Faction and relations are set before time is stepped, so they already hold when the walker
    // spawns.
    status.Faction = Faction::Gang;
    factions->ChangePlayerRelations(Faction::Gang, Relations::Hostile);
    WriteSidewalks({FarRow});
    TrafficManager& traffic = AddManager(1);
    StepSeconds(10.2f);

    ASSERT_EQ(traffic.SpawnedNpcs().size(), 1u);
    auto* fighter = dynamic_cast<SmartHumanoidController*>(traffic.SpawnedNpcs()[0]->CurrentController());
    ASSERT_NE(fighter, nullptr);
    // Checked before the element is read below; the player must be the only target.
    ASSERT_EQ(fighter->GetTargets().size(), 1u);
    EXPECT_EQ(fighter->GetTargets()[0].Get(), &player);
    EXPECT_TRUE(fighter->IsBackToDummyLogic());
}

TEST_F(TrafficSpawnTest, ADriversNpcTakesAndFreesASlotAndANegativeCountIsReset)
{
    WriteSidewalks({FarRow});
    TrafficManager& traffic = AddManager(0);
    BaseNPC& driver = *pools.GetFromPool(walker).GetComponent<BaseNPC>();

    traffic.TakePedestrianSlot(&driver);
    EXPECT_EQ(traffic.CurrentPedestrianCount(), 1);
    ASSERT_EQ(traffic.SpawnedNpcs().size(), 1u);
    pools.ReturnToPool(&driver);
    EXPECT_TRUE(traffic.SpawnedNpcs().empty());
    EXPECT_EQ(traffic.CurrentPedestrianCount(), 1) << "the driver frees the slot himself";
    traffic.FreePedestrianSlot();
    traffic.FreePedestrianSlot();
    // A null NPC still takes a slot. The count runs 1, 0, -1 over the two frees above the null
    // take, then 0 here and -1 after the last free.
    traffic.TakePedestrianSlot(nullptr);
    traffic.FreePedestrianSlot();
    EXPECT_EQ(traffic.CurrentPedestrianCount(), -1);

    // The maximum is zero, so no walker can spawn and hide the result: the count reaches 0 only by
    // being reset.
    StepSeconds(10.2f);
    EXPECT_EQ(traffic.CurrentPedestrianCount(), 0) << "set back at the slow step";
}

// A search draws where it starts, so a step that tries nothing leaves the random source as it was.
TEST_F(TrafficSpawnTest, AtTheVehicleMaximumNoCarIsTriedButWalkersAre)
{
    WriteSidewalks({FarRow});
    WriteSidewalks({FarRow}, "Roads.json");
    TrafficManager& traffic = AddManager(0);
    // Can still be set after the manager is added, because the maps are not read until the
    // deferred start.
    traffic.SerializedMapForVehicle = "Roads.json";
    traffic.MaxCountVehicles = 0;
    StepSeconds(10.2f);
    ASSERT_TRUE(traffic.IsAwaked());
    ASSERT_FALSE(traffic.GetRoadPoints().empty());
    // Reports whether one slow step drew from the random source. The numbers compared come from
    // copies taken before and after the step, so the check does not advance the source itself.
    auto stepDraws = [&] {
        Random before = random;
        traffic.SlowUpdate();
        Random after = random;
        return before.NextUInt() != after.NextUInt();
    };

    EXPECT_FALSE(stepDraws()) << "both counts at their maxima: nothing tried";
    traffic.MaxCountVehicles = 1;
    EXPECT_TRUE(stepDraws()) << "below the car maximum a car is tried";
    // The draw shows that a search was made, not that it succeeded: no car came out of it.
    EXPECT_EQ(traffic.CurrentVehicleCount(), 0);

    traffic.MaxCountVehicles = 0;
    traffic.MaxCountPedestrians = 1;
    traffic.SlowUpdate();
    EXPECT_EQ(traffic.CurrentPedestrianCount(), 1) << "walkers are still tried at the car maximum";
    EXPECT_EQ(traffic.CurrentVehicleCount(), 0);
}

TEST_F(TrafficSpawnTest, DensityTruncatesIntoBothMaxima)
{
    WriteSidewalks({FarRow});
    TrafficManager& traffic = AddManager(3);
    // 7.9 tells truncation from rounding, which would give 8.
    traffic.ChangeTrafficDensity(7.9f);
    EXPECT_EQ(traffic.MaxCountPedestrians, 7);
    EXPECT_EQ(traffic.MaxCountVehicles, 7);
}

// Markers by grid cell: the sector's centre.
Vector3 CellCentre(int x, int z)
{
    // Cells are 100 m wide and cell 0 is centred at -450, so cell (1, 2) gives (-350, 0, -250) and
    // cell (5, 5) gives (50, 0, 50).
    return {x * 100.0f - 450.0f, 0.0f, z * 100.0f - 450.0f};
}

TEST_F(TrafficSpawnTest, SectorMixesBlendTheMarkersAroundThemOrTheNearest)
{
    GameObject& second = Template<BaseNPC>("Citizen2").GetGameObject();
    GameObject& third = Template<BaseNPC>("Citizen3").GetGameObject();
    // Has no BaseNPC, so it is the unsuitable prefab that the error names, yet it keeps its share
    // in the mix.
    GameObject& bench = runner.GetScene().CreateGameObject("Bench");
    bench.SetActive(false);
    weights.GetTransform().SetPosition(CellCentre(1, 1));
    weight.Distribution.Chances = {{&walker, 1.0f}, {&second, 3.0f}};
    auto marker = [&](const char* name, int x, int z, std::vector<PrefabDistribution::Chance> chances) {
        GameObject& object = runner.GetScene().CreateGameObject(name);
        object.GetTransform().SetParent(&weights.GetTransform());
        object.GetTransform().SetPosition(CellCentre(x, z));
        object.AddComponent<CivilianWeightObject>().Distribution.Chances = std::move(chances);
    };
    marker("Bench marker", 2, 1, {{&walker, 1.0f}, {&bench, 1.0f}});
    marker("North", 5, 8, {{&third, 1.0f}});
    marker("East", 8, 5, {{&second, 1.0f}});
    marker("West", 2, 5, {{&walker, 1.0f}});
    marker("South", 5, 2, {{&third, 1.0f}});
    WriteSidewalks({{CellCentre(1, 2), CellCentre(5, 5), CellCentre(9, 9)}});
    // Must exist before time is stepped, since the error is logged while the mixes are built at
    // the start.
    LogCapture log;
    AddManager(0);
    StepSeconds(10.2f);

    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "Weight object 'Bench marker' contains not suitable prefab = Bench"));
    // Cell (1, 2) borders the markers in (1, 1) and (2, 1). Their raw chances add up to walker 1 +
    // 1, second 3 and bench 1, six in all, which gives 33.33, 50 and 16.67 percent.
    const int nextToTwo = sectors.GetSector(CellCentre(1, 2));
    const PrefabDistribution* summed = manager->PedestrianDistribution(nextToTwo);
    ASSERT_NE(summed, nullptr);
    ASSERT_EQ(summed->Chances.size(), 3u) << "the template without an NPC stays";
    EXPECT_FLOAT_EQ(summed->Chances[0].Percent, 33.33f);
    EXPECT_FLOAT_EQ(summed->Chances[1].Percent, 50.0f);
    EXPECT_EQ(summed->Chances[2].Prefab.Get(), &bench);
    EXPECT_FLOAT_EQ(summed->Chances[2].Percent, 16.67f);

    // Four markers 3 cells off tie for the third nearest; the two in the far corner are left out.
    const PrefabDistribution* blended = manager->PedestrianDistribution(sectors.GetSector(CellCentre(5, 5)));
    ASSERT_NE(blended, nullptr);
    // North and South both bring the third template and East and West one each of the others, so
    // the shares are 2, 1 and 1 out of 4.
    ASSERT_EQ(blended->Chances.size(), 3u);
    for (const PrefabDistribution::Chance& chance : blended->Chances)
        EXPECT_FLOAT_EQ(chance.Percent, chance.Prefab.Get() == &third ? 50.0f : 25.0f)
            << chance.Prefab->GetName();

    const PrefabDistribution* corner = manager->PedestrianDistribution(sectors.GetSector(CellCentre(9, 9)));
    ASSERT_NE(corner, nullptr) << "every sector with sidewalks gets a mix";
    EXPECT_FALSE(corner->Chances.empty());
    // No sidewalk point was written in cell (3, 3), so no mix is built for it and the lookup gives
    // null.
    EXPECT_EQ(manager->PedestrianDistribution(sectors.GetSector(CellCentre(3, 3))), nullptr);
}
} // namespace
