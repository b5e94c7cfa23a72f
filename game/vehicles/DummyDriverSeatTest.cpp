/*
 * Checks how InitDriver puts a driver in his seat, what his death there does to the car, and how
 * poses are copied between skeletons. The seating tests take a car from a small street, prepare
 * it, seat the driver and compare his model with the seat's skeleton through ExpectPosedLike,
 * using the dead skeleton after a kill. The pose tests need neither street nor car: they build
 * bare rigs and call the static CopyTransformRecurse on them directly.
 */
#include "game/vehicles/DummyDriver.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/Log.h"
#include "engine/physics/WheelCollider.h"
#include "game/population/DriverStatus.h"
#include "game/population/HumanoidStatusNPC.h"
#include "game/population/TrafficDriver.h"
#include "game/vehicles/Autopilot.h"
#include "game/vehicles/DriverTestKit.h"
#include "game/vehicles/VehicleSpecific.h"
#include "game/vehicles/VehicleStatus.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// Every bone of the model that the ideal also has, by path, posed as the ideal poses it.
void ExpectPosedLike(const Transform& ideal, const Transform& model, const std::string& path = "")
{
    // The angle between the rotations is compared, not their components, because a quaternion and
    // its negation describe the same rotation.
    EXPECT_NEAR(Quaternion::Angle(ideal.GetLocalRotation(), model.GetLocalRotation()), 0.0f, 0.01f) << path;
    EXPECT_NEAR(Vector3::Distance(ideal.GetLocalPosition(), model.GetLocalPosition()), 0.0f, 1e-5f) << path;
    // A child the ideal lacks is skipped with everything below it and does not fail the test. The
    // path serves only to name the bone in a failure message.
    for (std::size_t i = 0; i < model.GetChildCount(); ++i)
        if (const Transform* namesake = ideal.Find(model.GetChild(i).GetName()))
            ExpectPosedLike(*namesake, model.GetChild(i), path + "/" + model.GetChild(i).GetName());
}

// Records that the seated driver's death told it to let its crew out.
class RecordingAutopilot : public Autopilot
{
public:
    int drops = 0;
    // The base class is not called, so the order is counted but nobody is actually let out.
    void DropPassangers() override { ++drops; }
};
// Initialized as the program starts, so the type is registered before a test adds the component.
const bool recordingAutopilotType = ComponentTypes::Register<RecordingAutopilot>("RecordingAutopilot");

// The car is left without a driver, so that a test can change the car or the driver's template
// before seating him.
class DummyDriverSeatTest : public testing::Test
{
protected:
    HeadlessRunner runner;
    DriverStreet street{runner};
    DrivableVehicle& car = street.TakeCar();
    LogCapture log;
};

struct SeatCase
{
    const char* name;
    bool armoured;
};

const SeatCase SeatCases[] = {
    {"OrdinaryCarLeavesTheDriverVulnerable", false},
    {"ArmouredCarShieldsHim", true},
};

class Seating : public DummyDriverSeatTest, public testing::WithParamInterface<SeatCase>
{
};

TEST_P(Seating, PutsTheStatusAtTheHipsAndPosesTheModelLikeTheSeat)
{
    // Must come before seating: the driver's status is expected to show the car's armour as soon
    // as he sits.
    car.GetVehicleStatus()->IsArmored = GetParam().armoured;
    DummyDriver& driver = street.Seat(car);

    ASSERT_TRUE(driver.HaveDriver());
    GameObject* status = driver.driverStatusGO.Get();
    ASSERT_NE(status, nullptr);
    const Transform& hips = *driver.initedDriverModel->GetTransform().Find(HumanoidStatusNPC::HipsPath);
    // The status hangs on the hips bone, not on the model's root, so it follows the pose of the
    // body.
    EXPECT_EQ(status->GetTransform().GetParent(), &hips);
    // The expected offset and skeleton come from the car's own prefab, so the test holds for
    // whatever values that prefab has.
    const VehicleSpecific& seat = *car.VehicleSpecificPrefab.Get();
    EXPECT_NEAR(Vector3::Distance(status->GetTransform().GetLocalPosition(), seat.DriverStatusPosition), 0.0f,
                1e-5f);
    EXPECT_EQ(driver.DriverStatus->InArmoredVehicle, GetParam().armoured);
    EXPECT_EQ(car.CurrentDriver.Get(), driver.DriverStatus.Get());
    EXPECT_EQ(car.DummyDriver.Get(), &driver);
    EXPECT_FLOAT_EQ(driver.DriverStatus->Health->Current, 100.0f);
    ExpectPosedLike(*seat.Skeleton.Get(), driver.initedDriverModel->GetTransform());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Cars, Seating, testing::ValuesIn(SeatCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DummyDriverSeatTest, WithoutAModelTemplateNobodySits)
{
    DummyDriver& driver =
        *street.pools.GetFromPool(Templates::Find("Citizen1Driver")->GetRoot()).GetComponent<DummyDriver>();
    // Cleared on the instance just taken, before InitDriver would use it.
    driver.DriverModel = nullptr;

    driver.InitDriver(car);

    EXPECT_FALSE(driver.HaveDriver());
    EXPECT_EQ(driver.driverStatusGO.Get(), nullptr);
    // A failed seating must leave no link on the car either, or the car would seem to have a
    // driver.
    EXPECT_EQ(car.DummyDriver.Get(), nullptr);
    EXPECT_EQ(car.CurrentDriver.Get(), nullptr);
}

TEST_F(DummyDriverSeatTest, DeathInTheSeatSlumpsHimStopsTheCarAndSendsTheTrafficAIHome)
{
    // Added before the driver is seated, so the autopilot is in place by the time he dies.
    RecordingAutopilot& autopilot = car.GetGameObject().AddComponent<RecordingAutopilot>();
    DummyDriver& driver = street.Seat(car);
    GameObject& trafficTemplate = runner.GetScene().CreateGameObject("TrafficAI");
    // The template itself stays inactive; the instance drawn from the pool is the one that is put
    // to work.
    trafficTemplate.SetActive(false);
    trafficTemplate.AddComponent<TrafficDriver>();
    GameObject& traffic = street.pools.GetFromPool(trafficTemplate);
    // The traffic AI goes under the car, and after the driver's death it is expected to be
    // switched off there.
    traffic.GetTransform().SetParent(&car.GetTransform(), false);
    // Brakes are released first, so the torque found after the kill can only have been set by it.
    // The true argument includes inactive wheels.
    for (WheelCollider* wheel : car.GetGameObject().GetComponentsInChildren<WheelCollider>(true))
        wheel->brakeTorque = 0.0f;

    // 500 damage against the 100 health of a freshly seated driver kills in one hit.
    driver.DriverStatus->OnHit(DamageType::Bullet, &street.hero, 500.0f, Vector3::Zero, Vector3::Forward);

    EXPECT_TRUE(driver.DriverDead);
    ExpectPosedLike(*car.VehicleSpecificPrefab->SkeletonDead.Get(), driver.initedDriverModel->GetTransform());
    EXPECT_FALSE(traffic.IsActiveSelf());
    EXPECT_EQ(autopilot.drops, 1);
    for (WheelCollider* wheel : car.GetGameObject().GetComponentsInChildren<WheelCollider>(true))
        EXPECT_EQ(wheel->brakeTorque, DrivableVehicle::BrakeTorqueOnStart);
    EXPECT_TRUE(driver.HaveDriver()); // he stays in the seat, dead
}

// Pose copies over rigs that do not match bone for bone.
struct CopyCase
{
    const char* name;
    // false passes a null model to the copy
    bool model;
    // false passes a null ideal
    bool ideal;
    std::vector<std::string> idealBones; // below the root, by path
    std::vector<std::string> modelBones;
    std::vector<std::string> posed; // the model's bones that take the ideal's pose
    std::vector<std::string> untouched;
};

// The fourth case has a spine in both rigs, but directly under the root in the ideal and under the
// hips in the model; the equal name alone must not be enough. The last two cases pass null for one
// side, which the copy must accept without touching the other.
const CopyCase CopyCases[] = {
    {"MatchingRigs", true, true, {"hips", "hips/spine"}, {"hips", "hips/spine"}, {"hips", "hips/spine"}, {}},
    {"ExtraBonesOfTheIdealAreSkipped",
     true,
     true,
     {"hips", "hips/spine", "hips/tail"},
     {"hips", "hips/spine"},
     {"hips", "hips/spine"},
     {}},
    {"ExtraBonesOfTheModelKeepTheirPose",
     true,
     true,
     {"hips"},
     {"hips", "hips/spine", "arm"},
     {"hips"},
     {"hips/spine", "arm"}},
    {"NamesakesMatchOnlyUnderTheirParent",
     true,
     true,
     {"hips", "spine"},
     {"hips", "hips/spine"},
     {"hips"},
     {"hips/spine"}},
    {"NoModel", false, true, {"hips"}, {}, {}, {}},
    {"NoIdeal", true, false, {}, {"hips"}, {}, {"hips"}},
};

class PoseCopy : public testing::TestWithParam<CopyCase>
{
protected:
    // Builds a rig from paths. The offset marks whose pose a bone has: the ideal's (0, 1, 0) also
    // turns it 30 degrees about y, the model's (1, 0, 0) 30 degrees about x.
    Transform& Rig(const char* name, const std::vector<std::string>& bones, const Vector3& offset)
    {
        GameObject& root = runner.GetScene().CreateGameObject(name);
        for (const std::string& path : bones)
        {
            // For "hips/spine" the slash is at 4, so the parent is looked up as "hips". A parent
            // must therefore be listed before its children.
            std::size_t slash = path.rfind('/');
            Transform* parent = slash == std::string::npos ? &root.GetTransform()
                                                           : root.GetTransform().Find(path.substr(0, slash));
            // Without a slash the position is npos, and npos + 1 wraps round to 0, so the whole
            // path is the name.
            GameObject& bone = runner.GetScene().CreateGameObject(path.substr(slash + 1));
            bone.GetTransform().SetParent(parent, false);
            bone.GetTransform().SetLocalPosition(offset);
            bone.GetTransform().SetLocalRotation(Quaternion::Euler(offset * 30.0f));
        }
        return root.GetTransform();
    }

    HeadlessRunner runner;
};

TEST_P(PoseCopy, PosesOnlyTheBonesWithANamesake)
{
    const CopyCase& param = GetParam();
    Transform& ideal = Rig("Ideal", param.idealBones, Vector3(0, 1, 0));
    Transform& model = Rig("Model", param.modelBones, Vector3(1, 0, 0));

    DummyDriver::CopyTransformRecurse(param.ideal ? &ideal : nullptr, param.model ? &model : nullptr);

    for (const std::string& bone : param.posed)
    {
        EXPECT_EQ(model.Find(bone)->GetLocalPosition(), Vector3(0, 1, 0)) << bone;
        EXPECT_NEAR(Quaternion::Angle(model.Find(bone)->GetLocalRotation(), Quaternion::Euler(0, 30, 0)),
                    0.0f, 0.01f)
            << bone;
    }
    for (const std::string& bone : param.untouched)
        EXPECT_EQ(model.Find(bone)->GetLocalPosition(), Vector3(1, 0, 0)) << bone;
    // With no model there are no bones to list as posed or untouched, so the ideal is checked
    // instead: the copy must not write to it.
    if (!param.model)
    {
        for (const std::string& bone : param.idealBones)
            EXPECT_EQ(ideal.Find(bone)->GetLocalPosition(), Vector3(0, 1, 0)) << bone;
    }
}

INSTANTIATE_TEST_SUITE_P(Rigs, PoseCopy, testing::ValuesIn(CopyCases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
