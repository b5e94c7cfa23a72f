/*
 * Runs VehicleStatus without a display on cars from a real pool, from the first smoke to the
 * wreck's return. The fixture builds templates for the car, its smokes, its wreck and its blast. A
 * test may alter the car's template first, then takes copies with TakeCar, hurts them with
 * HitDownTo and steps the runner to let time pass. Two tables drive the parameterised tests:
 * health against smoke stage, and whose car was hit against the hero's standing with the police.
 */
#include "game/vehicles/VehicleStatus.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/character/FactionsManager.h"
#include "game/character/PlayerInteractionsManager.h"
#include "game/population/DriverStatus.h"
#include "game/vehicles/DestroyedCar.h"
#include "game/vehicles/VehicleTestKit.h"
#include "game/weapons/Explosion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Seconds per frame: 50 steps make one second, the interval of the burn.
constexpr float Step = 0.02f;

// A car template with everything its status needs, the smokes, the wreck and the blast it uses, all
// taken from the real pool; a hero and a police officer nearby.
class VehicleStatusTest : public testing::Test
{
protected:
    VehicleStatusTest()
    {
        Log::SetConsoleEnabled(false);
        Scene& scene = runner.GetScene();
        pools = &scene.CreateGameObject("Pools").AddComponent<PoolManager>();
        scene.CreateGameObject("Events").AddComponent<GameEventManager>();
        factions = &scene.CreateGameObject("Factions").AddComponent<FactionsManager>();
        hero = &scene.CreateGameObject("Hero").AddComponent<Player>();
        hero->Faction = Faction::Player;
        // Far outside the blast's range of 6, so that cars blowing up near the origin leave him
        // alone.
        hero->GetTransform().SetPosition({0, 0, 40});

        controllerTemplate = &MakeTemplate(runner, "ControllerTemplate");
        controllerTemplate->AddComponent<VehicleController>();
        for (const char* name : {"SmokeLow", "SmokeMedium", "SmokeFire"})
        {
            GameObject& smoke = MakeTemplate(runner, name);
            smoke.AddComponent<ParticleSystem>().SetPlayOnAwake(false);
            smokes.push_back(&smoke);
        }
        wreckTemplate = &MakeTemplate(runner, "Wreck");
        Rigidbody& wreckBody = wreckTemplate->AddComponent<Rigidbody>();
        // Nothing is built here for bodies to rest on, so gravity is off for the wreck, its wheels
        // and the car.
        wreckBody.SetUseGravity(false);
        wreckBody.SetMass(1200.0f);
        wreckTemplate->AddComponent<BoxCollider>().SetSize({1.8f, 1.0f, 4.0f});
        DestroyedCar& destroyed = wreckTemplate->AddComponent<DestroyedCar>();
        // The left wheel is made first, at (-0.9, -0.3, 1.2); the death test expects it as the
        // first of the started transforms.
        for (float side : {-1.0f, 1.0f})
        {
            GameObject& wheel =
                MakeChild(runner, *wreckTemplate, side < 0 ? "WheelL" : "WheelR", {side * 0.9f, -0.3f, 1.2f});
            wheel.AddComponent<SphereCollider>().SetRadius(0.35f);
            Rigidbody& body = wheel.AddComponent<Rigidbody>();
            body.SetUseGravity(false);
            body.SetMass(20.0f);
            (side < 0 ? destroyed.LeftWheels : destroyed.RightWheels).push_back(&body);
        }
        blastTemplate = &MakeTemplate(runner, "Blast");
        Explosion& blast = blastTemplate->AddComponent<Explosion>();
        blast.AffectedLayerMask = "Dynamic";
        // Reaches the officer, who stands 3 away in the death test, but not the second car of the
        // fire test, 10 away.
        blast.ExplosionRange = 6.0f;
        blast.MaxDamage = 30.0f;

        carTemplate = &MakeTemplate(runner, "CarTemplate");
        carTemplate->AddComponent<Rigidbody>().SetUseGravity(false);
        MakeChild(runner, *carTemplate, "SimpleModel");
        GameObject& statusObject = MakeChild(runner, *carTemplate, "Status");
        statusObject.SetLayer(Layer("BigDynamic"));
        statusObject.AddComponent<BoxCollider>().SetSize({1.8f, 1.4f, 4.0f});
        VehicleStatus& status = statusObject.AddComponent<VehicleStatus>();
        // With a maximum of 100 the health figures in the tests read as percentages.
        status.Health->Setup(100.0f, 100.0f);
        status.SmokePoint = &MakeChild(runner, statusObject, "SmokePoint", {0, 1, 1.5f}).GetTransform();
        // There is no entry for None, so GetCurrentSmoke gives null for it and a healthy car shows
        // no smoke.
        status.CarSmokes = {
            {SmokeState::Low, smokes[0]}, {SmokeState::Medium, smokes[1]}, {SmokeState::Critical, smokes[2]}};
        status.DestroyReplace = wreckTemplate;
        status.DestroyOffset = {0, 0.5f, 0};
        status.Explosion = blastTemplate;
        DrivableVehicle& vehicle = carTemplate->AddComponent<DrivableVehicle>();
        vehicle.VehicleControllerPrefab = controllerTemplate;
        vehicle.SimpleModel = carTemplate->GetTransform().Find("SimpleModel")->GetGameObject();
    }

    VehicleStatus& TakeCar(const Vector3& at = Vector3::Zero,
                           const Quaternion& rotation = Quaternion::Identity)
    {
        // The pool copies the template as it stands now; changes a test makes to the template must
        // come before this call.
        GameObject& car = pools->GetFromPool(*carTemplate, at, rotation);
        runner.Step(1, Step); // its first frame
        return *car.GetComponentInChildren<VehicleStatus>();
    }

    // An anonymous hit taking the status down to the health given.
    static void HitDownTo(VehicleStatus& status, float health, HitEntity* owner = nullptr)
    {
        // From 100 down to 60 this deals 40. Where the hit ignites the car, the first burn falls
        // within the same call, so asking for 21 leaves 11.
        status.OnHit(DamageType::Instant, owner, status.Health->Current - health, Vector3::Zero,
                     Vector3::Zero);
    }

    // Tells a pooled object in use from one lying in its pool, which is inactive.
    static bool IsOut(const GameObject& object) { return object.IsActiveInHierarchy(); }

    HeadlessRunner runner;
    PoolManager* pools = nullptr;
    FactionsManager* factions = nullptr;
    Player* hero = nullptr;
    GameObject* controllerTemplate = nullptr;
    std::vector<GameObject*> smokes;
    GameObject* wreckTemplate = nullptr;
    GameObject* blastTemplate = nullptr;
    GameObject* carTemplate = nullptr;
};

struct StageCase
{
    // What the hit leaves, before any burn.
    float health;
    SmokeState stage;
    const char* smoke; // the template of the smoke shown; null for none
};

class VehicleStatusStages : public VehicleStatusTest, public testing::WithParamInterface<StageCase>
{
};

// Expects the stage, the fire that goes with Critical, and the right smoke playing at the smoke
// point. The burn that follows ignition does not upset the stage: 25 drops to 15 and 21 to 11, and
// both shares stay at 0.2 or below.
TEST_P(VehicleStatusStages, FollowTheRoundedShareOfHealth)
{
    VehicleStatus& status = TakeCar();
    HitDownTo(status, GetParam().health);

    EXPECT_EQ(status.GetSmokeState(), GetParam().stage);
    EXPECT_EQ(status.IsBurning(), GetParam().stage == SmokeState::Critical);
    GameObject* smoke = status.GetSmokeObject();
    if (!GetParam().smoke)
    {
        EXPECT_EQ(smoke, nullptr);
        return;
    }
    ASSERT_NE(smoke, nullptr);
    // The smoke is a pooled copy, so it is traced back to its template by way of the pool.
    EXPECT_EQ(pools->PrefabOf(smoke)->GetName(), GetParam().smoke);
    EXPECT_EQ(&smoke->GetTransform().GetParent()->GetGameObject(), &status.SmokePoint.Get()->GetGameObject());
    EXPECT_EQ(smoke->GetTransform().GetLocalPosition(), Vector3::Zero);
    EXPECT_TRUE(smoke->GetComponent<ParticleSystem>()->IsPlaying());
}

// 0.7 is not above 0.7; 74 rounds to 0.7, 75 to 0.8; 35 / 100 lies just below 0.35 as a float.
const StageCase StageCases[] = {
    {75, SmokeState::None, nullptr},         {74, SmokeState::Low, "SmokeLow"},
    {71, SmokeState::Low, "SmokeLow"},       {70, SmokeState::Low, "SmokeLow"},
    {50, SmokeState::Medium, "SmokeMedium"}, {35, SmokeState::Medium, "SmokeMedium"},
    {25, SmokeState::Critical, "SmokeFire"}, {21, SmokeState::Critical, "SmokeFire"},
};

// The health becomes the test's suffix, so the values in the table must be whole and distinct to
// give unique names.
INSTANTIATE_TEST_SUITE_P(Health, VehicleStatusStages, testing::ValuesIn(StageCases),
                         [](const auto& info) { return std::to_string(int(info.param.health)); });

// At 60 the share 0.6 is above 0.5 and gives Low; at 40 the share 0.4 is above 0.2 alone and gives
// Medium.
TEST_F(VehicleStatusTest, ANewStageReturnsTheOldSmokeAndNoShareKeepsTheStage)
{
    VehicleStatus& status = TakeCar();
    HitDownTo(status, 60);
    GameObject* low = status.GetSmokeObject();
    ASSERT_NE(low, nullptr);
    // Held from before the change: the pool keeps the object, so its system can still be asked
    // afterwards.
    ParticleSystem* lowSystem = low->GetComponent<ParticleSystem>();

    HitDownTo(status, 40);

    EXPECT_FALSE(IsOut(*low));
    EXPECT_FALSE(lowSystem->IsPlaying());
    ASSERT_NE(status.GetSmokeObject(), nullptr);
    EXPECT_NE(status.GetSmokeObject(), low);
    EXPECT_TRUE(status.GetSmokeObject()->GetComponent<ParticleSystem>()->IsPlaying());
    EXPECT_EQ(status.CalculateSmokeState(0.0), SmokeState::Medium); // nothing below 0: the stage stays
    EXPECT_EQ(status.HealthProcent(), 0.4);
}

TEST_F(VehicleStatusTest, WithoutASmokePointItNeitherSmokesNorIgnites)
{
    // Changed on the template, which the next car is copied from; true lets the search find the
    // status on an inactive object too.
    carTemplate->GetComponentInChildren<VehicleStatus>(true)->SmokePoint = nullptr;
    VehicleStatus& status = TakeCar();
    // With a smoke point this health would mean the critical stage and a fire.
    HitDownTo(status, 21);

    EXPECT_EQ(status.GetSmokeState(), SmokeState::None);
    EXPECT_FALSE(status.IsBurning());
    EXPECT_EQ(status.GetSmokeObject(), nullptr);
}

TEST_F(VehicleStatusTest, FireBurnsTenASecondUntilDeathAndRepairPutsItOut)
{
    VehicleStatus& status = TakeCar();
    HitDownTo(status, 21);
    EXPECT_FLOAT_EQ(status.Health->Current, 11.0f); // the first burn comes with the ignition
    // 51 steps are 1.02 s, one more than the full second, because a wait ends a frame late. The
    // second burn takes 11 to 1.
    runner.Step(51, Step);
    EXPECT_FLOAT_EQ(status.Health->Current, 1.0f);

    // Stands 10 away, beyond the blast of the first car, which blows up later in this test; its
    // health must show its own burn and repair alone.
    VehicleStatus& other = TakeCar({10, 0, 0});
    DrivableVehicle& otherCar = *other.GetRootVehicle();
    // Driving gives the car a controller, without which there is no engine to look at.
    otherCar.Drive(*hero);
    ASSERT_NE(otherCar.GetController(), nullptr);
    // The hit leaves 25 and the first burn 15; the repair of 50 then makes the 65 checked at the
    // end.
    HitDownTo(other, 25);
    EXPECT_FALSE(otherCar.GetController()->IsEngineEnabled());
    other.Repair(50);
    EXPECT_FALSE(other.IsBurning());
    EXPECT_TRUE(otherCar.GetController()->IsEngineEnabled());

    GameObject& burnt = status.GetRootVehicle()->GetGameObject();
    // With the 51 steps before and the one in TakeCar this makes 107, or 2.14 s since the
    // ignition. The burn due after two seconds takes the last point of health and the car dies.
    runner.Step(55, Step); // the second second's burn, a frame or two late as every wait is
    EXPECT_NE(status.GetDestroyedObject(), nullptr);
    EXPECT_FALSE(IsOut(burnt));
    EXPECT_FLOAT_EQ(other.Health->Current, 65.0f);
    EXPECT_EQ(other.GetSmokeState(), SmokeState::Low);
}

// Two ways for a fire not to be: an inactive status refuses to ignite, and a burning car given
// back to the pool must not go on burning in its next life.
TEST_F(VehicleStatusTest, NeitherAnInactiveStatusNorAPooledCarBurns)
{
    VehicleStatus& status = TakeCar();
    status.GetGameObject().SetActive(false);
    status.IgniteCar();
    EXPECT_FALSE(status.IsBurning());
    status.GetGameObject().SetActive(true);

    HitDownTo(status, 21);
    ASSERT_TRUE(status.IsBurning());
    GameObject& car = status.GetRootVehicle()->GetGameObject();
    pools->ReturnToPool(&car);
    EXPECT_FALSE(status.IsBurning());
    EXPECT_FLOAT_EQ(status.Health->Current, 100.0f);
    EXPECT_EQ(status.GetSmokeState(), SmokeState::None);

    VehicleStatus& again = TakeCar();
    // The pool has to hand out the very same car, or the wait below would say nothing about a burn
    // left over from its last life.
    ASSERT_EQ(&again, &status);
    // 120 steps are 2.4 s, long enough for a surviving burn to show in the health.
    runner.Step(120, Step);
    EXPECT_FLOAT_EQ(again.Health->Current, 100.0f);
}

// The hero's hit on a car someone drives is an attack on the driver; his own car is his business.
struct RelationCase
{
    // Becomes the test's suffix, so it has to be unique and free of spaces.
    const char* name;
    bool herosOwnCar;
    bool transformer;
    bool booked;
    SmokeState stage; // after a hit down to 60
};

class VehicleStatusHits : public VehicleStatusTest, public testing::WithParamInterface<RelationCase>
{
};

// The hit itself is the same in each case. Only the hero's part changes: whether he sits in the
// car, and whether the car is his own other form.
TEST_P(VehicleStatusHits, BookAnAttackOnAnotherDriver)
{
    VehicleStatus& status = TakeCar();
    DrivableVehicle& car = *status.GetRootVehicle();
    DriverStatus& driver = MakeChild(runner, car.GetGameObject(), "Seat").AddComponent<DriverStatus>();
    driver.Faction = Faction::Civilian;
    // The driver is a civilian while the check reads the police's view of the hero; this
    // friendship ties the two factions together.
    factions->NpcRelationsList.push_back({Faction::Civilian, Faction::Police, Relations::Friendly});
    car.CurrentDriver = &driver;
    hero->IsTransformer = GetParam().transformer;
    PlayerInteractionsManager& interactions = PlayerInteractionsManager::Instance();
    interactions.inVehicle = GetParam().herosOwnCar;
    // Set in each case, so inVehicle alone decides whether the car counts as the hero's.
    interactions.LastDrivableVehicle = &car;

    HitDownTo(status, 60, hero);

    EXPECT_EQ(factions->GetPlayerRelationsValue(Faction::Police) < 0.0f, GetParam().booked);
    // The transformer's car is at 60 like the others, yet its stage stays None because OnHit
    // leaves before the smoke is updated.
    EXPECT_EQ(status.GetSmokeState(), GetParam().stage);
}

const RelationCase RelationCases[] = {
    {"SomeoneElsesCar", false, false, true, SmokeState::Low},
    {"HisOwnCar", true, false, false, SmokeState::Low},
    {"HisTransformerForm", true, true, false, SmokeState::None},
};

// The suffix comes from the case's name, so a failure tells which relation broke.
INSTANTIATE_TEST_SUITE_P(Drivers, VehicleStatusHits, testing::ValuesIn(RelationCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A police officer standing by the car, who hears the blast.
HitEntity& Bystander(HeadlessRunner& runner, const Vector3& at)
{
    GameObject& object = runner.GetScene().CreateGameObject("Officer");
    object.SetLayer(Layer("Character"));
    object.GetTransform().SetPosition(at);
    // Gives the blast a body to find; 100 health makes a loss show.
    object.AddComponent<BoxCollider>().SetSize({0.6f, 1.8f, 0.6f});
    HitEntity& officer = object.AddComponent<HitEntity>();
    officer.Health->Setup(100.0f, 100.0f);
    return officer;
}

// Follows one fatal hit through its whole chain: driver, crime, wreck, blast, pooled car and, five
// seconds later, the wreck's own return.
TEST_F(VehicleStatusTest, DeathKillsTheDriverLeavesAWreckSetsOffTheBlastAndPoolsTheCar)
{
    const Quaternion turned = Quaternion::Euler(0, 30, 0);
    VehicleStatus& status = TakeCar({5, 0, 2}, turned);
    DrivableVehicle& car = *status.GetRootVehicle();
    DriverStatus& driver = MakeChild(runner, car.GetGameObject(), "Seat").AddComponent<DriverStatus>();
    driver.Faction = Faction::Civilian;
    car.CurrentDriver = &driver;
    HitEntity& officer = Bystander(runner, {8, 0, 2});

    // 500 against a health of 100 kills at once, so the car never burns first.
    status.OnHit(DamageType::Bullet, hero, 500, Vector3::Zero, Vector3(1, 0, 0));

    EXPECT_TRUE(driver.IsDead());
    EXPECT_EQ(driver.LastHitOwner.Get(), hero);
    EXPECT_LT(factions->GetPlayerRelationsValue(Faction::Police), 0.0f) << "the hero's kill is a crime";
    GameObject* wreck = status.GetDestroyedObject();
    ASSERT_NE(wreck, nullptr);
    // No step has run since the hit, so the forces on the wreck have not moved it yet. The
    // template's offset is added unturned although the car is turned by 30 degrees.
    EXPECT_LT(Vector3::Distance(wreck->GetTransform().GetPosition(), {5, 0.5f, 2}), 1e-4f);
    // A dot product near 1 means the two rotations agree.
    EXPECT_GT(Quaternion::Dot(wreck->GetTransform().GetRotation(), turned), 0.9999f);
    EXPECT_LT(officer.Health->Current, 100.0f);
    // The blast goes off in the name of the one who destroyed the car.
    EXPECT_EQ(officer.LastHitOwner.Get(), hero);
    EXPECT_FALSE(IsOut(car.GetGameObject()));
    EXPECT_EQ(car.GetController(), nullptr);
    // Back in its pool the status is whole again for the next take.
    EXPECT_FALSE(status.IsDead());
    EXPECT_FLOAT_EQ(status.Health->Current, 100.0f);

    DestroyedCar& destroyed = *wreck->GetComponent<DestroyedCar>();
    ASSERT_EQ(destroyed.StartedTranforms().size(), 2u);
    for (const StartedTranform& started : destroyed.StartedTranforms())
        EXPECT_EQ(started.Object->GetTransform().GetParent(), nullptr) << "thrown off";
    // 240 steps are 4.8 s, short of the wreck's 5 s; the 20 after them make 5.2 s and pass it.
    runner.Step(240, Step);
    EXPECT_TRUE(IsOut(*wreck));
    runner.Step(20, Step);
    EXPECT_FALSE(IsOut(*wreck));
    // The wheels must be back in their places under the wreck, or its next take from the pool
    // would come without them.
    for (const StartedTranform& started : destroyed.StartedTranforms())
    {
        const Transform& wheel = started.Object->GetTransform();
        EXPECT_EQ(wheel.GetParent(), &wreck->GetTransform());
        EXPECT_EQ(wheel.GetLocalPosition(), started.LocalPosition);
    }
    EXPECT_EQ(destroyed.StartedTranforms()[0].LocalPosition, Vector3(-0.9f, -0.3f, 1.2f));
}

TEST_F(VehicleStatusTest, WithoutAWreckOrABlastTheCarStaysDeadInPlace)
{
    // The first round has a blast but no wreck, the second a wreck but no blast; either lack alone
    // stops the death before the pooling.
    for (bool withWreck : {false, true})
    {
        VehicleStatus& templateStatus = *carTemplate->GetComponentInChildren<VehicleStatus>(true);
        templateStatus.DestroyReplace = withWreck ? wreckTemplate : nullptr;
        templateStatus.Explosion = withWreck ? nullptr : blastTemplate;
        // The second car is set 20 away, as the first one stays where it died.
        VehicleStatus& status = TakeCar({withWreck ? 20.0f : 0.0f, 0, 0});
        status.Die();
        EXPECT_TRUE(status.IsDead()) << withWreck;
        EXPECT_TRUE(IsOut(status.GetRootVehicle()->GetGameObject())) << withWreck;
        EXPECT_EQ(status.GetDestroyedObject(), nullptr) << withWreck;
    }
}

TEST_F(VehicleStatusTest, TheHeroInsideDiesOutsideItAndItsDoubleDeInitIsHarmless)
{
    VehicleStatus& status = TakeCar();
    DrivableVehicle& car = *status.GetRootVehicle();
    // Under the car, where the status looks for a player inside; his place among the children
    // decides it, not the flags set below.
    hero->GetTransform().SetParent(&car.GetTransform(), false);
    hero->GetTransform().SetLocalPosition(Vector3::Zero);
    PlayerInteractionsManager& interactions = PlayerInteractionsManager::Instance();
    interactions.LastDrivableVehicle = &car;
    car.Drive(*hero);
    interactions.inVehicle = true;
    interactions.sitInVehicle = true;

    // The hero is named as the killer too, so he is both the one inside and the one to blame.
    status.Die(hero);

    EXPECT_TRUE(hero->IsDead());
    // Unparented before the car was pooled, so he did not go into the pool with it.
    EXPECT_EQ(hero->GetTransform().GetParent(), nullptr);
    EXPECT_FALSE(interactions.inVehicle);
    EXPECT_FALSE(interactions.sitInVehicle);
    EXPECT_FALSE(IsOut(car.GetGameObject()));
    car.DeInit(); // once more, as the pool already did
    EXPECT_EQ(car.GetController(), nullptr);
}

} // namespace
