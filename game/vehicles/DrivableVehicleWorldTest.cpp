/*
 * Checks what contacts, water and passing time do to a vehicle in a running headless world. The
 * contact tests build a Collision by hand, pass it to OnContact and then read the sounds playing,
 * the health lost and the number of calls that reached the kind's own rules. The water and despawn
 * tests step the clock instead, with step counts that stop just before and just after a timed
 * check. The remaining tests cover when a dummy driver lets go of its seat, how a body is painted
 * and where the centre of mass ends up.
 */
#include "game/vehicles/DrivableVehicle.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/character/WaterSensor.h"
#include "game/core/GameManager.h"
#include "game/core/SectorManager.h"
#include "game/core/SoundTestKit.h"
#include "game/core/TestProfileStore.h"
#include "game/population/TrafficDriver.h"
#include "game/vehicles/DummyDriver.h"
#include "game/vehicles/VehicleTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Seconds per step: 50 steps make one second, so 24 steps are 0.48 s and 26 are 0.52 s, either
// side of a half-second check.
constexpr float Step = 0.02f;

// Counts the contacts that went on to the kind's own rules.
class ContactCountingVehicle : public DrivableVehicle
{
public:
    int specific = 0;
    // Replaces the kind's own rules altogether, so a contact that gets this far changes nothing
    // but the count.
    void OnCollisionSpecific(const Collision&) override { ++specific; }
};
// Registers the type while the program starts, before a test adds the component. The constant
// exists only to make that call happen.
const bool countingType = ComponentTypes::Register<ContactCountingVehicle>("ContactCountingVehicle");

// A seat that counts the drowning it is told of.
class DrowningSeat : public DriverStatus
{
public:
    int drownings = 0;
    float lastWaterHeight = 0.0f;
    // Does not call the base, so the seat takes no harm and can be told again on each step.
    void Drowning(float waterHeight, float) override
    {
        ++drownings;
        lastWaterHeight = waterHeight;
    }
};

class DrivableVehicleWorldTest : public testing::Test
{
protected:
    // The other side of a contact: a collider on a layer, with a body of the mass given (none at 0).
    Collider& Other(const char* layer, float mass = 0.0f, const char* tag = nullptr)
    {
        GameObject& object = runner.GetScene().CreateGameObject(layer);
        object.SetLayer(Layer(layer));
        // Far above the vehicle, so that stepping the world brings no real contact on top of the
        // one built by hand.
        object.GetTransform().SetPosition({0, 50, 0});
        if (tag)
            object.SetTag(tag);
        Collider& collider = object.AddComponent<BoxCollider>();
        // Without a mass there is no Rigidbody, and Contact then hands on a null body, which is
        // how a fixed object looks to the vehicle.
        if (mass > 0.0f)
        {
            Rigidbody& body = object.AddComponent<Rigidbody>();
            body.SetUseGravity(false);
            body.SetMass(mass);
        }
        return collider;
    }

    // A contact at the speed given along the normal, approaching.
    static Collision Contact(Collider& other, float speed, float normalSign = 1.0f)
    {
        Collision collision;
        collision.collider = &other;
        collision.rigidbody = other.GetComponent<Rigidbody>();
        // Velocity and normal share the z axis, so the speed along the normal is exactly the speed
        // given, with its sign set by normalSign.
        collision.relativeVelocity = Vector3(0, 0, speed);
        collision.contacts.push_back({{0, 1, 2}, Vector3(0, 0, normalSign)});
        return collision;
    }

    // 26 steps are 0.52 s, which takes the timer from 1 to 1 - 1.04 = -0.04.
    void LetTheHitTimerRunOut() { runner.Step(26, Step); } // 1 at 2 a second: below 0 after 0.5 s

    // Members are built in this order and destroyed in reverse: the clips are on disk before the
    // runner starts, the rig and the sounds need the runner, and the vehicle reference can be
    // bound only once the rig exists.
    TestAudioFolder audio{"vehicle-world-audio", PointSoundRig::Clips()};
    HeadlessRunner runner;
    TestProfileStore store{"vehicle-world"};
    VehicleRig<ContactCountingVehicle> rig{runner};
    PointSoundRig sounds{runner};
    ContactCountingVehicle& vehicle = *rig.vehicle;
};

// One contact and the sounds it should start. A mass of 0 means no body, and an empty list means
// silence.
struct SoundCase
{
    const char* name;
    const char* layer;
    float mass;
    float speed; // m/s along the normal
    // Tags the other side as the player and marks the rig's player as a transformer.
    bool transformerHero;
    std::vector<TypeOfSound> heard;
};

// The 7 m/s threshold for people and cars is exclusive: 7 is silent, 7.01 is heard. The 30 m/s
// threshold on static objects is inclusive: 29.9 gives CarHit and 30 gives StrongCarHit. For small
// props the mass decides: 4.9 thuds, 5 is silent, and a prop without a body sounds like a wall.
const SoundCase SoundCases[] = {
    {"PersonAtSevenIsSilent", "Character", 70, 7.0f, false, {}},
    {"PersonJustAboveSeven", "Character", 70, 7.01f, false, {TypeOfSound::CarHitHuman}},
    {"TheRobotHeroClanks", "Character", 70, 7.01f, true, {TypeOfSound::CarHitCar}},
    {"WallBelowStrong", "SimpleStaticObject", 0, 29.9f, false, {TypeOfSound::CarHit}},
    {"WallAtStrong", "ComplexStaticObject", 0, 30.0f, false, {TypeOfSound::StrongCarHit}},
    {"SlowCarIsSilent", "BigDynamic", 1500, 7.0f, false, {}},
    {"CarJustAboveSeven", "BigDynamic", 1500, 7.01f, false, {TypeOfSound::CarHitCar}},
    {"AnythingOnDefault", "Default", 0, 0.5f, false, {TypeOfSound::CarHitCar}},
    {"LightPropThuds", "SmallDynamic", 4.9f, 2.5f, false, {TypeOfSound::CarHitHuman}},
    {"HeavyPropIsSilent", "SmallDynamic", 5.0f, 2.5f, false, {}},
    {"FixedProp", "SmallDynamic", 0, 2.5f, false, {TypeOfSound::CarHit}},
    {"TerrainNever", "Terrain", 0, 40.0f, false, {}},
};

class ContactSounds : public DrivableVehicleWorldTest, public testing::WithParamInterface<SoundCase>
{
};

TEST_P(ContactSounds, FollowTheLayerAndTheSpeed)
{
    const SoundCase& row = GetParam();
    Collider& other = Other(row.layer, row.mass, row.transformerHero ? "Player" : nullptr);
    rig.player.IsTransformer = row.transformerHero;
    // The light prop's thud waits until the hit timer is below 0, so without this its row would
    // stay silent.
    LetTheHitTimerRunOut();

    vehicle.OnContact(Contact(other, row.speed));

    std::vector<std::string> expected;
    for (TypeOfSound kind : row.heard)
        expected.push_back(PointSoundRig::ClipOf(kind));
    // The whole list is compared, so an extra sound fails as well as a missing one.
    EXPECT_EQ(sounds.Playing(rig.pools), expected);
}

INSTANTIATE_TEST_SUITE_P(Layers, ContactSounds, testing::ValuesIn(SoundCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrivableVehicleWorldTest, ALightPropThudsOncePerHitTimerCycle)
{
    Collider& prop = Other("SmallDynamic", 4.9f);
    LetTheHitTimerRunOut();

    // The first contact thuds and starts the timer at 1 again, which mutes the second at the same
    // moment.
    vehicle.OnContact(Contact(prop, 3.0f));
    vehicle.OnContact(Contact(prop, 3.0f));
    // After 24 steps the timer stands at 1 - 0.96 = 0.04, so the third contact is still muted. The
    // two further steps below take it to -0.04.
    runner.Step(24, Step); // 0.48 s: the timer is still above 0
    vehicle.OnContact(Contact(prop, 3.0f));
    EXPECT_EQ(sounds.Playing(rig.pools).size(), 1u);

    runner.Step(2, Step);
    vehicle.OnContact(Contact(prop, 3.0f));
    EXPECT_EQ(sounds.Playing(rig.pools).size(), 2u);
}

// One impact and its cost in health to each side; specific is the expected number of calls to the
// kind's own rules.
struct DamageCase
{
    const char* name;
    const char* layer;
    float speed;
    float normalSign;
    float ownLoss;
    float otherLoss;
    int specific;
};

// A crash never heals, whichever way the engine's normal points across the pair.
const DamageCase DamageCases[] = {
    {"WallHead", "SimpleStaticObject", 8, 1, 80, 0, 1},
    {"WallFlippedNormal", "SimpleStaticObject", 8, -1, 80, 0, 1},
    {"WallAtSeven", "ComplexStaticObject", 7, 1, 70, 0, 1},
    {"WallBelowSeven", "SimpleStaticObject", 6.9f, 1, 0, 0, 0},
    {"Ground", "Terrain", 9, -1, 90, 0, 1},
    {"OtherCar", "BigDynamic", 8, 1, 0, 80, 1},
    {"OtherCarFlippedNormal", "BigDynamic", 8, -1, 0, 80, 1},
    {"OtherCarBelowSeven", "BigDynamic", 6.9f, -1, 0, 0, 0},
};

class CollisionDamage : public DrivableVehicleWorldTest, public testing::WithParamInterface<DamageCase>
{
};

// An impact of 8 m/s costs 80. At 7 the damage applies (70); at 6.9 nothing is lost and the kind's
// own rules are not called. Against a BigDynamic object the other side pays and the vehicle itself
// loses nothing. Flipping the normal changes neither the amount nor who pays.
TEST_P(CollisionDamage, TakesTenPerMetrePerSecondOfImpact)
{
    const DamageCase& row = GetParam();
    Collider& other = Other(row.layer);
    // Even a wall gets a status here, so an otherLoss of 0 shows that the vehicle left it alone,
    // not that there was nothing to damage.
    VehicleStatus& otherStatus = other.GetGameObject().AddComponent<VehicleStatus>();
    otherStatus.Health->Setup(1000.0f, 1000.0f);

    vehicle.OnContact(Contact(other, row.speed, row.normalSign));

    EXPECT_NEAR(1000.0f - rig.status->Health->Current, row.ownLoss, 1e-3f);
    EXPECT_NEAR(1000.0f - otherStatus.Health->Current, row.otherLoss, 1e-3f);
    EXPECT_EQ(vehicle.specific, row.specific);
}

INSTANTIATE_TEST_SUITE_P(Impacts, CollisionDamage, testing::ValuesIn(DamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

class WaterTest : public DrivableVehicleWorldTest
{
protected:
    // The base fixture is complete by now, so the rig's vehicle is there to carry the sensor. The
    // sensor sits on a child object and is handed to the vehicle explicitly.
    WaterTest()
    {
        GameObject& sensorObject = MakeChild(runner, rig.object, "WaterSensor");
        sensorObject.AddComponent<SphereCollider>().SetTrigger(true);
        sensor = &sensorObject.AddComponent<WaterSensor>();
        vehicle.SetWaterSensor(sensor);
    }

    // A pool whose surface stands at the height given, round the vehicle at y = 1.
    void Flood(float surface)
    {
        GameObject& water = runner.GetScene().CreateGameObject("Water");
        water.SetLayer(Layer("Water"));
        water.GetTransform().SetPosition({0, surface, 0});
        BoxCollider& volume = water.AddComponent<BoxCollider>();
        // A trigger reports the overlap without pushing the vehicle out of the water.
        volume.SetTrigger(true);
        // The box is 10 m high and centred 5 m below its object, which puts its top face at the
        // object's own height. For a surface at 1.9 it reaches from -8.1 to 1.9.
        volume.SetCenter({0, -5, 0});
        volume.SetSize({20, 10, 20});
    }

    WaterSensor* sensor = nullptr;
};

TEST_F(WaterTest, DeepWaterIsFoundByTheHalfSecondCheck)
{
    Flood(1.9f); // 0.9 m over the origin, above the 0.8 m the car wades
    runner.Step(24, Step);
    // The sensor is checked first: the vehicle is not yet deep because its own check is still to
    // come, not because the water went unnoticed.
    ASSERT_TRUE(sensor->InWater());
    EXPECT_FALSE(vehicle.DeepInWater);

    runner.Step(2, Step);
    EXPECT_TRUE(vehicle.DeepInWater);
}

TEST_F(WaterTest, WadingWaterIsNotDeep)
{
    // 0.7 m over the origin, below the 0.8 m limit.
    Flood(1.7f);
    // 1.2 s, long enough for the half-second check to come round twice.
    runner.Step(60, Step);
    ASSERT_TRUE(sensor->InWater());
    EXPECT_FALSE(vehicle.DeepInWater);
}

TEST_F(WaterTest, ADriverDeepInWaterDrownsEveryStep)
{
    DrowningSeat& seat = MakeChild(runner, rig.object, "Seat").AddComponent<DrowningSeat>();
    vehicle.CurrentDriver = &seat;
    Flood(3.0f);
    runner.Step(26, Step);
    ASSERT_TRUE(vehicle.DeepInWater);
    // How often the seat was told up to here is left open; only the ten steps that follow are
    // counted, at one call each.
    const int before = seat.drownings;

    runner.Step(10, Step);

    EXPECT_EQ(seat.drownings - before, 10);
    // The height passed on is that of the surface in the world, 3, not the depth of 2 over the
    // vehicle's origin.
    EXPECT_FLOAT_EQ(seat.lastWaterHeight, 3.0f);
}

TEST_F(WaterTest, ASeatedDummyDriverFallsOutDeepInWater)
{
    GameObject& dummyTemplate = MakeTemplate(runner, "Dummy");
    dummyTemplate.AddComponent<DummyDriver>();
    DummyDriver* dummy = rig.pools.GetFromPool(dummyTemplate).GetComponent<DummyDriver>();
    // The dummy drops out only if it has a model and is marked as sitting, so both are set by
    // hand.
    dummy->initedDriverModel = &MakeChild(runner, dummy->GetGameObject(), "Model");
    dummy->driverOnVehicle = true;
    dummy->DriverStatus = &MakeChild(runner, dummy->GetGameObject(), "Status").AddComponent<DriverStatus>();
    vehicle.SetDummyDriver(dummy);
    rig.status->Faction = Faction::Civilian;
    // Seating the dummy also makes its status the current driver; the checks at the end show that
    // both links and the faction are cleared again.
    ASSERT_EQ(vehicle.CurrentDriver.Get(), dummy->DriverStatus.Get());

    Flood(3.0f);
    runner.Step(26, Step);

    EXPECT_FALSE(dummy->GetGameObject().IsActiveSelf()); // back in its pool
    EXPECT_EQ(vehicle.DummyDriver.Get(), nullptr);
    EXPECT_EQ(vehicle.CurrentDriver.Get(), nullptr);
    EXPECT_EQ(rig.status->Faction, Faction::NoneFaction);
}

// Takes the conditions one at a time: no model, then a model but not seated, then both. Only the
// last call sends the driver back to its pool, seen by its object going inactive.
TEST(DummyDriverTest, DropRagdollDoesNothingUnlessTheDriverSits)
{
    HeadlessRunner runner;
    PoolManager& pools = runner.GetScene().CreateGameObject("Pools").AddComponent<PoolManager>();
    GameObject& dummyTemplate = MakeTemplate(runner, "Dummy");
    dummyTemplate.AddComponent<DummyDriver>();
    DummyDriver* dummy = pools.GetFromPool(dummyTemplate).GetComponent<DummyDriver>();

    dummy->DropRagdoll(nullptr, Vector3::Zero, false, false, 0.0f);
    EXPECT_TRUE(dummy->GetGameObject().IsActiveSelf());
    dummy->initedDriverModel = &MakeChild(runner, dummy->GetGameObject(), "Model");
    dummy->DropRagdoll(nullptr, Vector3::Zero, false, false, 0.0f); // leaving already
    EXPECT_TRUE(dummy->GetGameObject().IsActiveSelf());

    dummy->driverOnVehicle = true;
    dummy->DropRagdoll(nullptr, Vector3::Zero, false, false, 0.0f);
    EXPECT_FALSE(dummy->GetGameObject().IsActiveSelf());
}

// Where the car comes from, who is in it, where it stands and how it should end. A returned car is
// inactive but still exists; a destroyed one is gone.
struct DespawnCase
{
    const char* name;
    bool pooled;
    bool trafficDriver;
    bool outside;
    bool returned;
    bool destroyed;
};

const DespawnCase DespawnCases[] = {
    {"InsideTheActiveSectorsStays", true, false, false, false, false},
    {"OutsideGoesBackToItsPool", true, false, true, true, false},
    {"OutsideWithATrafficDriverStays", true, true, true, false, false},
    {"OutsideAndRefusedByThePoolIsDestroyed", false, false, true, false, true},
};

class Despawn : public testing::TestWithParam<DespawnCase>
{
protected:
    // The flag is static and would outlive the test. TearDown also runs after a failed assertion,
    // so the next test finds it off.
    void TearDown() override { GameManager::ShowDebugs = false; }

    HeadlessRunner runner;
    VehicleRig<> rig{runner};
};

TEST_P(Despawn, AtTheTenSecondCheck)
{
    const DespawnCase& row = GetParam();
    GameManager::ShowDebugs = true;
    GameObject& viewer = runner.GetScene().CreateGameObject("Viewer");
    viewer.SetTag(Camera::MainCameraTag);
    viewer.AddComponent<Camera>();
    runner.GetScene().CreateGameObject("Sectors").AddComponent<SectorManager>();
    GameObject& carTemplate = MakeTemplate(runner, "PooledCar");
    carTemplate.AddComponent<Rigidbody>().SetUseGravity(false);
    carTemplate.AddComponent<DrivableVehicle>().VehicleControllerPrefab = &rig.controllerTemplate;
    // The rig's own object did not come out of the pool, so the pool refuses it and the vehicle is
    // destroyed instead.
    GameObject& car = row.pooled ? rig.pools.GetFromPool(carTemplate) : rig.object;
    if (row.trafficDriver)
        MakeChild(runner, car, "Driver").AddComponent<TrafficDriver>();
    runner.Step(1, Step); // the first check runs at the first step, inside
    if (row.outside)
        car.GetTransform().SetPosition({2000, 0, 2000});
    // The Ref turns null when its object is destroyed, so it can still be asked after the car
    // itself is gone.
    Ref<GameObject> watched = &car;
    LogCapture log;

    runner.Step(490, Step);
    EXPECT_TRUE(watched->IsActiveSelf()); // 9.8 s: not yet
    // Together with the 490 steps this makes 502 since the first check, or 10.04 s, just past the
    // second check.
    runner.Step(12, Step);

    EXPECT_EQ(!watched.Get(), row.destroyed);
    // A destroyed car must not be dereferenced, so its active state is read only in the other
    // rows.
    if (!row.destroyed)
    {
        EXPECT_EQ(!watched->IsActiveSelf(), row.returned);
    }
    EXPECT_EQ(log.Contains("Shouldn't happen: Vehicle Destroy on DrivableVehicle"), row.destroyed);
}

INSTANTIATE_TEST_SUITE_P(Sectors, Despawn, testing::ValuesIn(DespawnCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DrivableVehicleBodyTest, ThePaintIsDrawnOnceAndReplacesTheBodyMaterialOnly)
{
    HeadlessRunner runner;
    VehicleRig<> rig{runner};
    DrivableVehicle& vehicle = *rig.vehicle;
    vehicle.Tuning = true;
    vehicle.BodyMaterials = {{"BodyRed", "Diffuse", {1, 0, 0, 1}},
                             {"BodyBlue", "Diffuse", {0, 0, 1, 1}},
                             {"BodyGreen", "Diffuse", {0, 1, 0, 1}}};
    // The three materials share a shader and differ in name, so in the list below it is the name
    // that marks Body_Old as the one to replace.
    Material glass("Diffuse"), body("Diffuse"), chrome("Diffuse");
    glass.SetName("Glass");
    body.SetName("Body_Old");
    chrome.SetName("Chrome");
    // This renderer is never given a material and is painted all the same.
    MeshRenderer& single = MakeChild(runner, rig.object, "Single").AddComponent<MeshRenderer>();
    MeshRenderer& several = MakeChild(runner, rig.object, "Several").AddComponent<MeshRenderer>();
    several.SetSharedMaterials({&glass, &body, &chrome});
    MeshRenderer& noBody = MakeChild(runner, rig.object, "NoBody").AddComponent<MeshRenderer>();
    noBody.SetSharedMaterials({&glass, &chrome});
    // A fixed seed makes the draw repeatable; the test accepts whichever of the three paints comes
    // up.
    Random::Global().SetSeed(7);

    vehicle.ChangeBodyColor({&single, &several, &noBody});
    const int index = vehicle.GetBodyMaterialIndex();
    // Both bounds are asserted because the index is used to read BodyMaterials next.
    ASSERT_GE(index, 0);
    ASSERT_LT(index, 3);
    const std::string paint = vehicle.BodyMaterials[static_cast<std::size_t>(index)].Name;
    for (int draw = 0; draw < 10; ++draw) // a reused copy keeps its paint however often it is painted
        vehicle.ChangeBodyColor({&single});

    EXPECT_EQ(vehicle.GetBodyMaterialIndex(), index);
    EXPECT_EQ(single.GetSharedMaterial()->GetName(), paint);
    ASSERT_EQ(several.GetSharedMaterials().size(), 3u);
    EXPECT_EQ(several.GetSharedMaterials()[0], &glass);
    EXPECT_EQ(several.GetSharedMaterials()[1]->GetName(), paint);
    EXPECT_EQ(several.GetSharedMaterials()[2], &chrome);
    EXPECT_EQ(noBody.GetSharedMaterials()[0], &glass);
    EXPECT_EQ(noBody.GetSharedMaterials()[1], &chrome);

    vehicle.Tuning = false;
    // With tuning off and no paints to choose from, a call has to leave the renderer as it is.
    vehicle.BodyMaterials.clear();
    MeshRenderer& untouched = MakeChild(runner, rig.object, "Untouched").AddComponent<MeshRenderer>();
    untouched.SetSharedMaterial(&glass);
    vehicle.ChangeBodyColor({&untouched});
    EXPECT_EQ(untouched.GetSharedMaterial(), &glass);
}

TEST(DrivableVehicleBodyTest, TheCentreOfMassScalesWithTheVehicle)
{
    HeadlessRunner runner;
    VehicleRig<> rig{runner};
    rig.object.GetTransform().SetLocalScale({2, 1, 0.5f});
    Transform& point = MakeChild(runner, rig.object, "CenterOfMass", {0.5f, 0.2f, 1.0f}).GetTransform();
    Rigidbody& body = *rig.vehicle->GetMainRigidbody();

    // The point's local position is multiplied by the scale axis by axis: 0.5 x 2, 0.2 x 1 and 1 x
    // 0.5.
    rig.vehicle->ApplyCenterOfMass(&point);

    EXPECT_EQ(body.GetCenterOfMass(), Vector3(1.0f, 0.2f, 0.5f));
}
} // namespace
