/*
 * Checks what a shot reports, using real colliders in a headless scene. The fixture builds the
 * factions, a camera, the aiming service and a gang shooter; each test then places its boxes and
 * casts along +z on the line x = 2. Most tests first move the shooter off that line, since his own
 * box would stop the ray. Expected positions are near faces of boxes, meaning the centre's z less
 * half the depth.
 */
#include "game/character/TargetManager.h"

#include "engine/core/Log.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/PhysicsTestKit.h"
#include "engine/render/Camera.h"
#include "game/character/FactionsManager.h"
#include "game/character/HitEntity.h"
#include "game/core/TestProfileStore.h"
#include "game/population/DriverStatus.h"
#include "game/vehicles/VehicleStatus.h"
#include "game/weapons/RangedWeapon.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
// A camera at the origin looking down +z with the aiming service, and a gang member who shoots along
// +z from its side.
class TargetManagerShotTest : public testing::Test
{
protected:
    void SetUp() override
    {
        store.emplace("target-shots");
        runner.SetScreenSize(1280, 720);
        runner.GetScene().CreateGameObject("Factions").AddComponent<FactionsManager>();
        GameObject& view = runner.GetScene().CreateGameObject("Camera");
        camera = &view.AddComponent<Camera>();
        // The miss test counts on this value, both for its ray length and for its aim point.
        camera->SetFarClipPlane(300.0f);
        aiming = &runner.GetScene().CreateGameObject("Aiming").AddComponent<TargetManager>();
        aiming->Camera = camera;
        // The box is 1 deep, so it spans z -1.5 to -0.5 on the line that ShootAlongZ uses.
        shooter = &Body("Shooter", Vector3(2, 0, -1), Faction::Gang);
    }

    HitEntity& Body(const char* name, const Vector3& position, Faction faction, const char* layer = "Default")
    {
        GameObject& object = MakeBox(runner, name, position, Vector3(1, 2, 1));
        object.SetLayer(LayerTable::Project().NameToLayer(layer));
        HitEntity& entity = object.AddComponent<HitEntity>();
        entity.Faction = faction;
        return entity;
    }

    // Steps the physics after the test has placed its objects and before the cast, so that the ray
    // meets them where they now stand. The result is the aiming service's own, and a second shot
    // would overwrite it.
    const CastResult& ShootAlongZ(float distance = 100.0f)
    {
        runner.StepPhysics();
        return aiming->ShootFromAt(shooter, Vector3(2, 0, -3), Vector3::Forward, distance);
    }

    // Members are destroyed in reverse order, so the runner outlives the log capture and the store
    // declared after it.
    HeadlessRunner runner;
    std::optional<TestProfileStore> store;
    LogCapture log;
    Camera* camera = nullptr;
    TargetManager* aiming = nullptr;
    HitEntity* shooter = nullptr;
};

// The ray starts at z -3, behind the shooter, and meets his back at -1.5, hence the length of 1.5.
// He appears as the object hit but not as an entity.
TEST_F(TargetManagerShotTest, TheShootersOwnColliderIsScenery)
{
    const CastResult& result = ShootAlongZ();
    EXPECT_EQ(result.TargetType, TargetType::Default);
    EXPECT_EQ(result.HitEntity.Get(), nullptr);
    EXPECT_EQ(result.TargetObject.Get(), &shooter->GetGameObject());
    EXPECT_NEAR(result.RayLength, 1.5f, 1e-3f);
}

struct RelationCase
{
    const char* name;
    Faction faction;
    TargetType expected;
};

// A neutral passer-by may be shot; a friend reports his entity but is no target.
const RelationCase RelationCases[] = {
    {"NeutralIsAnEnemy", Faction::Civilian, TargetType::Enemy},
    {"FriendIsScenery", Faction::Gang, TargetType::Default},
};

class TargetManagerRelations : public TargetManagerShotTest, public testing::WithParamInterface<RelationCase>
{
};

// The shooter is a gang member, so the same faction makes a friend and a civilian a neutral. Both
// report the entity at 5 - 0.5 = 4.5; only the type differs. The count of logged errors shows that
// the relation came from the FactionsManager and not from the fallback.
TEST_P(TargetManagerRelations, TheRelationDecidesTheTarget)
{
    shooter->GetTransform().SetPosition(Vector3(-5, 0, 0)); // out of the way
    HitEntity& other = Body("Other", Vector3(2, 0, 5), GetParam().faction);
    const CastResult& result = ShootAlongZ();
    EXPECT_EQ(result.TargetType, GetParam().expected);
    EXPECT_EQ(result.HitEntity.Get(), &other);
    EXPECT_NEAR(result.HitPosition.z, 4.5f, 1e-3f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Shots, TargetManagerRelations, testing::ValuesIn(RelationCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The gun stands 1 to the right of the camera and nothing is in the way, so the aim point is (0,
// 0, 300). The shot must lean slightly left toward it instead of running parallel to the camera's
// ray.
TEST_F(TargetManagerShotTest, AMissFromTheCameraAimsAtTheFarClip)
{
    shooter->GetTransform().SetPosition(Vector3(-5, 0, 0));
    GameObject& gunObject = runner.GetScene().CreateGameObject("Gun");
    gunObject.GetTransform().SetPosition(Vector3(1, 0, 0));
    RangedWeapon& gun = gunObject.AddComponent<RangedWeapon>();
    gun.Muzzle = &gunObject.GetTransform();
    runner.StepPhysics();

    Vector3 direction;
    const CastResult& result = aiming->ShootFromCamera(nullptr, Vector3::Zero, direction, 0.0f, &gun, false);

    EXPECT_EQ(result.TargetType, TargetType::None);
    EXPECT_FLOAT_EQ(result.RayLength, 300.0f) << "a distance of 0 reaches the far clip";
    const Vector3 expected = (Vector3(0, 0, 300) - Vector3(1, 0, 0)).Normalized();
    EXPECT_NEAR(direction.x, expected.x, 1e-4f);
    EXPECT_NEAR(direction.z, expected.z, 1e-4f);
}

// The reach is measured from the car's near face to the person's near face, which is half a metre
// before the centre given here.
struct PierceCase
{
    const char* name;
    float personZ; // the person's centre; the car's near face is at z 4
    bool reached;
};

// Behind the car's skin the shot reaches 4 m on: the driver, or someone just behind the car.
const PierceCase PierceCases[] = {
    {"PersonBehindTheCarIsHit", 7.0f, true},
    {"PersonFarBehindIsNot", 9.0f, false},
};

class TargetManagerPierce : public TargetManagerShotTest, public testing::WithParamInterface<PierceCase>
{
};

TEST_P(TargetManagerPierce, AShotIntoACarReachesThePersonBehindItsSkin)
{
    shooter->GetTransform().SetPosition(Vector3(-5, 0, 0));
    GameObject& car = MakeBox(runner, "Car", Vector3(2, 0, 5), Vector3(2, 2, 2));
    VehicleStatus& status = car.AddComponent<VehicleStatus>();
    // A civilian car is neutral to the gang shooter. A friendly one would end the cast before the
    // search for people behind the skin.
    status.Faction = Faction::Civilian;
    HitEntity& person = Body("Person", Vector3(2, 0, GetParam().personZ), Faction::Civilian, "Character");

    const CastResult& result = ShootAlongZ();

    EXPECT_EQ(result.TargetType, TargetType::Enemy);
    // When the person is out of reach, the report stays with the car and its near face at z 4.
    EXPECT_EQ(result.HitEntity.Get(), GetParam().reached ? &person : static_cast<HitEntity*>(&status));
    EXPECT_NEAR(result.HitPosition.z, GetParam().reached ? GetParam().personZ - 0.5f : 4.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Shots, TargetManagerPierce, testing::ValuesIn(PierceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The two cases reach the seat by different ways: with a car the second cast from the skin has to
// find it, and without one the first cast does.
struct SeatCase
{
    const char* name;
    bool carSkin; // the seat sits behind a car's body; else behind an open window
};

const SeatCase SeatCases[] = {
    {"BehindTheCarsSkin", true},
    {"BehindAnOpenWindow", false},
};

class TargetManagerSeat : public TargetManagerShotTest, public testing::WithParamInterface<SeatCase>
{
};

// A seat is a trigger, as is the sensor a shot crosses before it: the shot passes the sensor and
// hurts whoever sits in the seat, through the car's skin or through the window.
TEST_P(TargetManagerSeat, AShotReachesTheSeatPastTheSensorsBeforeIt)
{
    shooter->GetTransform().SetPosition(Vector3(-5, 0, 0));
    if (GetParam().carSkin)
        MakeBox(runner, "Car", Vector3(2, 0, 5), Vector3(2, 2, 2)).AddComponent<VehicleStatus>().Faction =
            Faction::Civilian;
    // The sensor spans z 4.35 to 4.85, ahead of the seat at 5.15 to 5.65 and, in the first case,
    // behind the car's skin at 4. It shares the seat's layer, so the layer mask alone could not
    // tell the two apart.
    GameObject& sensor = MakeBox(runner, "Sensor", Vector3(2, 0, 4.6f), Vector3(0.5f, 0.5f, 0.5f));
    sensor.GetComponent<BoxCollider>()->SetTrigger(true);
    sensor.SetLayer(LayerTable::Project().NameToLayer("Character"));
    GameObject& seatObject = MakeBox(runner, "Seat", Vector3(2, 0, 5.4f), Vector3(0.5f, 0.5f, 0.5f));
    seatObject.GetComponent<BoxCollider>()->SetTrigger(true);
    seatObject.SetLayer(LayerTable::Project().NameToLayer("Character"));
    DriverStatus& seat = seatObject.AddComponent<DriverStatus>();
    seat.Faction = Faction::Civilian;

    const CastResult& result = ShootAlongZ();

    EXPECT_EQ(result.TargetType, TargetType::Enemy);
    EXPECT_EQ(result.HitEntity.Get(), &seat);
    // The near face of the seat, 5.4 - 0.25. A shot stopped by the sensor would report 4.35 and
    // one stopped by the skin 4.
    EXPECT_NEAR(result.HitPosition.z, 5.15f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Shots, TargetManagerSeat, testing::ValuesIn(SeatCases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
