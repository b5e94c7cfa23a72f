/*
 * Exercises the ways a seated DummyDriver gets out of a car: the timed exit started by
 * InitOutOfVehicle, the immediate fall through DropRagdoll, the car being pooled midway, sinking
 * in water, and death on the way out. The tests share a fixture with one driver seated in one car;
 * they call the driver directly or step the street's time, then check what is left behind. Three
 * pieces of shared state recur in the checks: the traffic manager's pedestrian count, the pools
 * that cars, drivers and NPCs return to, and the police relation, whose drop marks a crime.
 */
#include "game/vehicles/DummyDriver.h"

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/Rigidbody.h"
#include "game/population/BaseNPC.h"
#include "game/population/DriverStatus.h"
#include "game/population/HumanoidStatusNPC.h"
#include "game/population/RagdollDrowning.h"
#include "game/population/RagdollWakeUper.h"
#include "game/population/SmartHumanoidController.h"
#include "game/population/TrafficManager.h"
#include "game/vehicles/DriverTestKit.h"
#include "game/vehicles/VehicleStatus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Members are built in the order they are declared, and later ones use earlier ones: the street
// needs the runner, the car needs the street, the driver needs the car. Reordering them would use
// objects before they exist. The constructor's body runs last, with the driver already seated.
class DummyDriverExitTest : public testing::Test
{
protected:
    DummyDriverExitTest()
    {
        traffic.CancelInvoke(); // no road maps here: the pedestrian count is all it keeps
    }

    // World position, read from the car at each call, so it is right even after the car has moved.
    // The index is not checked here.
    Vector3 Entry(std::size_t index) const
    {
        return car.VehiclePoints.EnterFromPositions[index]->GetPosition();
    }
    // Tests compare this value before and after an act; a lower value afterwards means the act
    // counted as a crime.
    float PoliceRelation() const { return street.factions->GetPlayerRelationsValue(Faction::Police); }

    // The first collider that is neither a trigger nor the water sensor decides: the NPC is solid
    // if his rigidbody is then not kinematic. With no such collider he is not solid, whatever the
    // rigidbody says.
    static bool Solid(const BaseNPC& npc)
    {
        for (Collider* collider : npc.GetGameObject().GetComponentsInChildren<Collider>())
            if (!collider->IsTrigger() && collider->GetGameObject().GetName() != "WaterSensor")
                return !npc.NPCRigidbody->IsKinematic();
        return false;
    }

    HeadlessRunner runner;
    DriverStreet street{runner};
    TrafficManager& traffic = runner.GetScene().CreateGameObject("Traffic").AddComponent<TrafficManager>();
    DrivableVehicle& car = street.TakeCar();
    DummyDriver& driver = street.Seat(car);
    LogCapture log;
};

struct ExitCase
{
    const char* name;
    bool force;
    bool dead;
    // index into the car's EnterFromPositions where he is expected to stand
    std::size_t entry;
    float seconds; // the exit's length
    bool crime;
    int slots; // pedestrians counted once he is out
};

// The rows differ in entry point and length as well as in outcome. A living driver takes one
// pedestrian slot and a dead one takes none, and of these three exits the forced one alone costs
// police relation.
const ExitCase ExitCases[] = {
    {"DraggedOutByForce", true, false, 2, 3.0f, true, 1},
    {"CalledOutWithoutForce", false, false, 0, 2.8f, false, 1},
    {"KilledThenPulledOut", false, true, 4, 1.7f, false, 0},
};

class Exit : public DummyDriverExitTest, public testing::WithParamInterface<ExitCase>
{
};

TEST_P(Exit, LandsAtItsEntryWhenTheExitIsOver)
{
    const ExitCase& param = GetParam();
    // He starts with 100 health, so 500 kills him in the seat while 30 leaves him wounded but
    // alive.
    if (param.dead)
        driver.DriverStatus->OnHit(DamageType::Bullet, nullptr, 500.0f, Vector3::Zero, Vector3::Forward);
    else
        driver.DriverStatus->OnHit(DamageType::Bullet, nullptr, 30.0f, Vector3::Zero, Vector3::Forward);
    int exits = 0;
    driver.DummyExitEvent.Add([&exits] { ++exits; });
    // Read after the hit, so a drop found later can come only from the exit.
    const float relationBefore = PoliceRelation();

    driver.InitOutOfVehicle(param.force, &street.hero, false);
    HumanoidStatusNPC* status = driver.InitedStatusNPC();
    ASSERT_NE(status, nullptr);
    BaseNPC& npc = *status->GetBaseNPC();
    // A living driver hands his wounds on to the NPC: 100 - 30 = 70. After a death in the seat the
    // NPC still shows a full 100.
    EXPECT_FLOAT_EQ(status->Health->Current, param.dead ? 100.0f : 70.0f);
    EXPECT_EQ(traffic.CurrentPedestrianCount(), param.slots);

    // The two steps bracket the end of the exit. With a length of 3.0 s, he must still be leaving
    // at 2.9 s and be out at 3.1 s, so a length wrong by more than 0.1 s fails.
    street.StepSeconds(param.seconds - 0.1f);
    EXPECT_TRUE(driver.IsExiting());
    EXPECT_EQ(exits, 0);
    EXPECT_NEAR(Vector3::Distance(npc.GetTransform().GetPosition(), Entry(param.entry)), 0.0f, 0.01f);
    // During the exit he hangs under the car and moves along with it; he is detached when it ends.
    EXPECT_EQ(npc.GetTransform().GetParent(), &car.GetTransform());
    street.StepSeconds(0.2f);

    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(driver.GetGameObject().IsActiveSelf()); // back in its pool
    EXPECT_EQ(car.DummyDriver.Get(), nullptr);
    // Equality of two booleans checks both directions: a crime must lower the relation, and any
    // other exit must not.
    EXPECT_EQ(PoliceRelation() < relationBefore, param.crime);
    if (param.dead)
    {
        GameObject* body = status->CurrentRagdoll();
        ASSERT_EQ(body, nullptr) << "the NPC went back once its body lay";
        EXPECT_FALSE(npc.GetGameObject().IsActiveSelf());
    }
    else
    {
        EXPECT_TRUE(npc.GetGameObject().IsActiveInHierarchy());
        EXPECT_EQ(npc.GetTransform().GetParent(), nullptr);
        EXPECT_TRUE(Solid(npc));
        EXPECT_EQ(npc.QuietControllerType, NPCControllerType::Pedestrian);
        // The margin is wider than the 0.01 used during the exit, because he has been on his own
        // for about 0.1 s.
        EXPECT_LT(Vector3::Distance(npc.GetTransform().GetPosition(), Entry(param.entry)), 0.3f);
        auto* smart = dynamic_cast<SmartHumanoidController*>(npc.CurrentController());
        if (param.force)
        {
            // The cast gives null for any other kind of controller, so this must hold before the
            // targets are read. Whoever dragged him out is expected to be the first target.
            ASSERT_NE(smart, nullptr);
            ASSERT_FALSE(smart->GetPersonalTargets().empty());
            EXPECT_EQ(smart->GetPersonalTargets().front().Target.Get(), &street.hero);
        }
    }
    // The same count as right after InitOutOfVehicle: the slot is taken when the exit starts, and
    // its end does not add another.
    EXPECT_EQ(traffic.CurrentPedestrianCount(), param.slots);
    street.StepSeconds(1.0f);
    EXPECT_EQ(exits, 1);
}

// The case's name becomes part of the test's name, so it must be unique in the table and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Exits, Exit, testing::ValuesIn(ExitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DummyDriverExitTest, NothingLeavesAnEmptySeatOrOneAlreadyLeaving)
{
    driver.InitOutOfVehicle(true, &street.hero, false);
    HumanoidStatusNPC* first = driver.InitedStatusNPC();
    // While the first exit runs, a second one and a ragdoll drop must both be ignored: same NPC,
    // and still one slot.
    driver.InitOutOfVehicle(true, &street.hero, false);
    driver.DropRagdoll(&street.hero, Vector3::Right, true, false, 0.0f);
    EXPECT_EQ(driver.InitedStatusNPC(), first);
    EXPECT_EQ(traffic.CurrentPedestrianCount(), 1);

    // Taken straight from the pool and never given a car, so nobody sits in this driver.
    DummyDriver& empty =
        *street.pools.GetFromPool(Templates::Find("Citizen2Driver")->GetRoot()).GetComponent<DummyDriver>();
    empty.InitOutOfVehicle(true, &street.hero, false);
    empty.DropRagdoll(&street.hero, Vector3::Right, true, false, 0.0f);
    EXPECT_EQ(empty.InitedStatusNPC(), nullptr);
    // With nobody to let out, the driver object is not sent back to its pool either.
    EXPECT_TRUE(empty.GetGameObject().IsActiveSelf());
    EXPECT_EQ(traffic.CurrentPedestrianCount(), 1);
}

TEST_F(DummyDriverExitTest, ACarPooledMidExitLeavesTheNpcStandingInTheStreet)
{
    int exits = 0;
    driver.DummyExitEvent.Add([&exits] { ++exits; });
    driver.InitOutOfVehicle(true, &street.hero, false);
    BaseNPC& npc = *driver.InitedStatusNPC()->GetBaseNPC();
    // A third of the 3.0 s a forced exit takes, so the car goes away in the middle of it.
    street.StepSeconds(1.0f);

    street.pools.ReturnToPool(&car.GetGameObject()); // blown up or despawned

    // Pooling the car ends the exit at once, with no further step, and the event still fires.
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(driver.GetGameObject().IsActiveSelf());
    // As a child of the car he would be switched off together with it.
    EXPECT_EQ(npc.GetTransform().GetParent(), nullptr);
    EXPECT_TRUE(npc.GetGameObject().IsActiveInHierarchy());
    EXPECT_TRUE(Solid(npc));
    // Written out rather than taken from Entry, which reads a car that is in its pool by now.
    EXPECT_LT(Vector3::Distance(npc.GetTransform().GetPosition(), Vector3(-2.2f, 0.0f, -0.4f)), 0.3f);
    // Runs past the moment the exit would have ended by itself, which must not raise the event
    // again.
    street.StepSeconds(3.0f);
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(npc.GetGameObject().IsActiveInHierarchy());
}

TEST_F(DummyDriverExitTest, ALivingExitHoldsOnePedestrianSlotUntilTheNpcGoesBack)
{
    driver.InitOutOfVehicle(false, nullptr, false);
    BaseNPC& npc = *driver.InitedStatusNPC()->GetBaseNPC();
    // Longer than the 2.8 s of an unforced exit, so he is already out.
    street.StepSeconds(3.0f);
    ASSERT_EQ(traffic.CurrentPedestrianCount(), 1);

    street.pools.ReturnToPool(&npc.GetGameObject());
    EXPECT_EQ(traffic.CurrentPedestrianCount(), 0);

    // Taken again by somebody else and given back: not this driver's slot any more.
    GameObject& again = street.pools.GetFromPool(Templates::Find("Citizen1")->GetRoot());
    ASSERT_EQ(&again, &npc.GetGameObject());
    street.pools.ReturnToPool(&again);
    // A release still tied to this NPC would be counted a second time here.
    EXPECT_EQ(traffic.CurrentPedestrianCount(), 0);
}

TEST_F(DummyDriverExitTest, AKnockedDownDriverWhoGotUpStillGivesHisSlotBack)
{
    driver.DropRagdoll(nullptr, Vector3::Right, true, false, 0.0f);
    ASSERT_EQ(traffic.CurrentPedestrianCount(), 1);
    // The query fills the places already in the vector and returns how many it used, hence the
    // size given first and the trim afterwards.
    std::vector<BaseNPC*> out(8);
    out.resize(static_cast<std::size_t>(street.pools.GetItemInUse<BaseNPC>(out)));
    ASSERT_EQ(out.size(), 1u);
    BaseNPC* npc = out.front();
    street.StepSeconds(12.0f); // lies, then gets up
    ASSERT_TRUE(npc->GetGameObject().IsActiveSelf());

    // The slot taken by the drop must come back even though he has lain as a ragdoll and got up
    // since.
    street.pools.ReturnToPool(npc);
    EXPECT_EQ(traffic.CurrentPedestrianCount(), 0);
}

struct DropCase
{
    const char* name;
    bool disturber;
    // false means the body stays down, and no NPC is left in use
    bool canWakeUp;
    bool water;
    Faction seat; // whom the hero's attack is on
    bool crime;
};

// A fall without the hero is no crime here. The second and third rows both have the hero throw out
// a gangster, and only the one who cannot wake up makes it a crime.
const DropCase DropCases[] = {
    {"KickedOutCitizenGetsUpHostile", true, true, false, Faction::Civilian, true},
    {"KickedOutGangsterIsNoCrime", true, true, false, Faction::Gang, false},
    {"ThrownOutDeadByTheHero", true, false, false, Faction::Gang, true},
    {"FallsOutOnHisOwn", false, true, false, Faction::Civilian, false},
    {"DrownsWithHisCar", false, false, true, Faction::Civilian, false},
};

class Drop : public DummyDriverExitTest, public testing::WithParamInterface<DropCase>
{
};

TEST_P(Drop, TheRagdollFallsOutAlongTheDirection)
{
    const DropCase& param = GetParam();
    const float relationBefore = PoliceRelation();
    driver.DriverStatus->OnHit(DamageType::Bullet, nullptr, 40.0f, Vector3::Zero, Vector3::Forward);
    // Set before the drop, since the expected crime depends on the faction he has at that moment.
    driver.DriverStatus->Faction = param.seat;

    driver.DropRagdoll(param.disturber ? &street.hero : nullptr, Vector3::Left, param.canWakeUp, param.water,
                       3.0f);

    std::vector<HumanoidStatusNPC*> out(8);
    out.resize(static_cast<std::size_t>(street.pools.GetItemInUse<HumanoidStatusNPC>(out)));
    // Unlike the timed exit, the drop is complete when the call returns: no time has been stepped
    // yet.
    EXPECT_FALSE(driver.GetGameObject().IsActiveSelf());
    EXPECT_EQ(car.CurrentDriver.Get(), nullptr);
    EXPECT_EQ(PoliceRelation() < relationBefore, param.crime);
    std::vector<RagdollWakeUper*> wakers(8);
    wakers.resize(static_cast<std::size_t>(street.pools.GetItemInUse<RagdollWakeUper>(wakers)));
    EXPECT_EQ(wakers.size(), param.canWakeUp ? 1u : 0u);
    if (param.canWakeUp)
    {
        ASSERT_EQ(out.size(), 1u);
        HumanoidStatusNPC& status = *out.front();
        // The wound from the seat carries over: 100 - 40 = 60.
        EXPECT_FLOAT_EQ(status.Health->Current, 60.0f);
        EXPECT_EQ(status.GetBaseNPC()->QuietControllerType, NPCControllerType::Pedestrian);
        auto* smart = dynamic_cast<SmartHumanoidController*>(status.GetBaseNPC()->CurrentController());
        // A missing smart controller counts as having no targets, which is right for the cases
        // without the hero.
        EXPECT_EQ(smart && !smart->GetPersonalTargets().empty(), param.disturber);
        Transform* hips = status.GetRagdollHips();
        ASSERT_NE(hips, nullptr);
        const Vector3 start = hips->GetPosition();
        street.StepSeconds(0.3f);
        EXPECT_LT(hips->GetPosition().x - start.x, -0.5f); // pushed to the car's left
        EXPECT_EQ(traffic.CurrentPedestrianCount(), 1);
    }
    else
    {
        EXPECT_TRUE(out.empty()) << "a body that never gets up leaves no NPC behind";
        EXPECT_EQ(traffic.CurrentPedestrianCount(), 0);
    }
    std::vector<RagdollDrowning*> floats(8);
    floats.resize(static_cast<std::size_t>(street.pools.GetItemInUse<RagdollDrowning>(floats)));
    ASSERT_EQ(floats.size(), param.water ? 1u : 0u);
    if (param.water)
    {
        // The height passed to the drop was 3.0, so the body floats at 3.0 - 1.6 = 1.4.
        EXPECT_FLOAT_EQ(floats.front()->WaterHight(), 3.0f - 1.6f);
    }
}

INSTANTIATE_TEST_SUITE_P(Drops, Drop, testing::ValuesIn(DropCases),
                         [](const auto& info) { return std::string(info.param.name); });
TEST_F(DummyDriverExitTest, ACarSinkingDeepDropsItsDriverToFloatBelowTheSurface)
{
    GameObject& water = runner.GetScene().CreateGameObject("Water");
    water.SetLayer(LayerTable::Project().NameToLayer("Water"));
    water.GetTransform().SetPosition(Vector3(0, 1.5f, 0)); // over the 0.8 m the car wades
    BoxCollider& volume = water.AddComponent<BoxCollider>();
    volume.SetTrigger(true);
    // The box is 10 high and centred 5 below the object, so its top lies exactly at the object's
    // height of 1.5 and its bottom at -8.5.
    volume.SetCenter(Vector3(0, -5, 0));
    volume.SetSize(Vector3(30, 10, 30));

    // Nobody calls DropRagdoll here; the car must notice the water and drop its driver within this
    // second.
    street.StepSeconds(1.0f);

    EXPECT_FALSE(driver.GetGameObject().IsActiveSelf());
    EXPECT_EQ(car.CurrentDriver.Get(), nullptr);
    std::vector<RagdollDrowning*> floats(8);
    floats.resize(static_cast<std::size_t>(street.pools.GetItemInUse<RagdollDrowning>(floats)));
    ASSERT_EQ(floats.size(), 1u);
    // The surface at 1.5 puts the floating height at -0.1, the same 1.6 below as in a direct drop.
    EXPECT_FLOAT_EQ(floats.front()->WaterHight(), 1.5f - 1.6f);
    std::vector<RagdollWakeUper*> wakers(8);
    EXPECT_EQ(street.pools.GetItemInUse<RagdollWakeUper>(wakers), 0) << "a drowned driver never gets up";
    EXPECT_EQ(traffic.CurrentPedestrianCount(), 0);
}
TEST_F(DummyDriverExitTest, ADriverKilledOnHisWayOutIsLeftInHisPool)
{
    int exits = 0;
    driver.DummyExitEvent.Add([&exits] { ++exits; });
    driver.InitOutOfVehicle(true, &street.hero, false);
    HumanoidStatusNPC& status = *driver.InitedStatusNPC();
    GameObject& npc = status.GetGameObject();
    street.StepSeconds(1.0f);

    status.OnHit(DamageType::Bullet, &street.hero, 500.0f, Vector3::Zero, Vector3::Forward);
    ASSERT_FALSE(npc.IsActiveSelf()); // back in his pool, his body lying
    // Together with the first second this makes 3.5 s, past the 3.0 s of the forced exit, so its
    // end has been reached with the NPC already pooled.
    street.StepSeconds(2.5f);

    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(driver.GetGameObject().IsActiveSelf());
    EXPECT_FALSE(npc.IsActiveSelf()) << "the finished exit must not wake a pooled NPC";
    // The end of an exit detaches a living NPC from the car; a pooled one must stay under the
    // pool.
    EXPECT_TRUE(npc.GetTransform().IsChildOf(street.pools.GetTransform()));
    // The death itself says what this small street lacks (sectors, the game's managers); the exit says
    // nothing.
    EXPECT_FALSE(log.Contains(LogLevel::Error, "DummyDriver"));
    EXPECT_FALSE(log.Contains(LogLevel::Error, "StartRoutine"));
}
} // namespace
