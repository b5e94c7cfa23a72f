/*
 * Loads the project's vehicle templates and checks that they carry the parts, sounds and
 * references that driving, damage and wrecks rely on. VehicleTemplates picks the names by
 * searching the template text; three of the tests walk that list and make a copy of each in a
 * headless runner, and the last looks at the hero's driving stats instead. A failed EXPECT lets
 * the walk go on to the next template, while a failed ASSERT ends the whole test there.
 */
#include "engine/animation/Animator.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/AssetFiles.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/character/Player.h"
#include "game/character/WaterSensor.h"
#include "game/economy/StatsManager.h"
#include "game/vehicles/CarSpecific.h"
#include "game/vehicles/DestroyedCar.h"
#include "game/vehicles/DrivableCar.h"
#include "game/vehicles/VehicleController.h"
#include "game/vehicles/VehicleSound.h"
#include "game/vehicles/VehicleSource.h"
#include "game/vehicles/VehicleStatus.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
// The templates whose root is a drivable vehicle of some kind.
std::vector<std::string> VehicleTemplates()
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(AssetFiles::PathOf("templates")))
    {
        // The stem is the template's name as Instantiate takes it: "Car.json" gives "Car".
        const std::string name = entry.path().stem().string();
        const std::optional<std::string> text = AssetFiles::ReadText("templates/" + name + ".json");
        // A file that can't be read leaves all three positions at npos and is passed over below.
        const std::size_t components = text ? text->find("\"components\"") : std::string::npos;
        const std::size_t children = text ? text->find("\"children\"") : std::string::npos;
        const std::size_t drivable = text ? text->find("\"type\": \"Drivable") : std::string::npos;
        // The first drivable type must lie after the first component list opens and before the
        // first child list, which places it on the root. A template without children still
        // qualifies, because npos is larger than any position found; one without components fails,
        // because npos is not below the drivable's position.
        if (drivable != std::string::npos && components < drivable && drivable < children)
            names.push_back(name);
    }
    return names;
}

// An empty name counts as missing, so a sound field left unset fails the same way as one that
// names an absent file.
bool ClipExists(const std::string& clip)
{
    return !clip.empty() && std::filesystem::exists(AssetFiles::PathOf("audio/" + clip + ".wav"));
}

TEST(VehicleContentTest, EveryVehicleTemplateCarriesWhatDrivingItNeeds)
{
    const std::vector<std::string> templates = VehicleTemplates();
    // With no names the loop below would run zero times and the test would pass without checking
    // anything.
    ASSERT_FALSE(templates.empty());
    HeadlessRunner runner;
    for (const std::string& name : templates)
    {
        // Adds the template's name to each failure reported in this pass, since the checks
        // themselves don't say which vehicle they looked at.
        SCOPED_TRACE(name);
        GameObject* copy = Instantiate(name);
        ASSERT_NE(copy, nullptr);
        DrivableVehicle* vehicle = copy->GetComponent<DrivableVehicle>();
        ASSERT_NE(vehicle, nullptr);
        ASSERT_NE(vehicle->VehicleControllerPrefab.Get(), nullptr);
        EXPECT_NE(vehicle->VehicleControllerPrefab->GetComponent<VehicleController>(), nullptr);
        EXPECT_NE(vehicle->GetVehicleStatus(), nullptr);
        VehicleSource* source = vehicle->GetVehicleSource();
        ASSERT_NE(source, nullptr);
        EXPECT_NE(source->SourceCollider(), nullptr);
        EXPECT_NE(copy->GetComponentInChildren<WaterSensor>(true), nullptr);
        // Only the lower bound is fixed: a vehicle may list more than five points, but none of
        // them may be an empty reference.
        ASSERT_GE(vehicle->VehiclePoints.EnterFromPositions.size(), 5u);
        for (const Ref<Transform>& point : vehicle->VehiclePoints.EnterFromPositions)
            EXPECT_NE(point.Get(), nullptr);
        ASSERT_NE(vehicle->SoundsPrefab.Get(), nullptr);
        ASSERT_FALSE(vehicle->SoundsPrefab->EngineSounds.empty());
        // VehicleController::StartEngineSound stays silent when this first name is empty, even
        // though the clip it then plays comes from the car's own model.
        EXPECT_TRUE(ClipExists(vehicle->SoundsPrefab->EngineSounds.front()));
        // Other kinds of vehicle skip this block; a car must have a CarSpecific model, since both
        // its sounds and its door animation come from there.
        if (dynamic_cast<DrivableCar*>(vehicle))
        {
            auto* model = dynamic_cast<CarSpecific*>(vehicle->VehicleSpecificPrefab.Get());
            ASSERT_NE(model, nullptr);
            for (const std::string& clip : model->EngineSounds)
                EXPECT_TRUE(ClipExists(clip)) << clip;
            EXPECT_TRUE(ClipExists(model->GearShiftSound));
            EXPECT_TRUE(ClipExists(model->BrakeSound));
            // A door that waits for a parameter its animator lacks never swings.
            GameObject* shown = Instantiate(model->GetGameObject().GetName());
            ASSERT_NE(shown, nullptr);
            // The animator is taken from a fresh copy of the model, not from the prefab that the
            // vehicle refers to.
            const Animator* animator = shown->GetComponent<CarSpecific>()->CarAnimator.Get();
            ASSERT_NE(animator, nullptr);
            // Each parameter is looked up by its hash, so the failure message adds the readable
            // name.
            for (const char* parameter :
                 {CarSpecific::EnterInCarAnimatorBool, CarSpecific::LeftDoorOpenTrigger,
                  CarSpecific::RightDoorOpenTrigger})
                EXPECT_TRUE(animator->HasParameter(Animator::StringToHash(parameter))) << parameter;
        }
    }
}

// A status without health dies at its first scratch; without a smoke point or a smoke per stage the
// car never shows its damage; a wreck's wheel without a body stays stuck in the air where it came off.
TEST(VehicleContentTest, EveryStatusSmokesAndEveryWreckLosesItsWheels)
{
    HeadlessRunner runner;
    for (const std::string& name : VehicleTemplates())
    {
        SCOPED_TRACE(name);
        GameObject* copy = Instantiate(name);
        ASSERT_NE(copy, nullptr);
        VehicleStatus* status = copy->GetComponent<DrivableVehicle>()->GetVehicleStatus();
        ASSERT_NE(status, nullptr);
        EXPECT_GT(status->Health->Max, 0.0f);
        EXPECT_NE(status->SmokePoint.Get(), nullptr);
        // None is left out because an undamaged vehicle needs no smoke. The stage is printed as
        // its number, so a missing Medium shows as 2.
        for (SmokeState stage : {SmokeState::Low, SmokeState::Medium, SmokeState::Critical})
            EXPECT_NE(status->GetCurrentSmoke(stage), nullptr) << static_cast<int>(stage);
        EXPECT_NE(status->Explosion.Get(), nullptr);
        GameObject* wreck = status->DestroyReplace.Get();
        ASSERT_NE(wreck, nullptr);
        EXPECT_NE(wreck->GetComponent<Rigidbody>(), nullptr);
        const DestroyedCar* destroyed = wreck->GetComponent<DestroyedCar>();
        ASSERT_NE(destroyed, nullptr);
        EXPECT_FALSE(destroyed->LeftWheels.empty());
        EXPECT_FALSE(destroyed->RightWheels.empty());
        // Walks the two lists through pointers, which avoids copying them and gives both sides the
        // same check.
        for (const auto* side : {&destroyed->LeftWheels, &destroyed->RightWheels})
            for (const Ref<Rigidbody>& wheel : *side)
                EXPECT_NE(wheel.Get(), nullptr);
        // The suspension checks are for cars only; the smoke and wreck checks above hold for every
        // drivable template.
        if (dynamic_cast<DrivableCar*>(copy->GetComponent<DrivableVehicle>()))
            for (WheelCollider* wheel : copy->GetComponentsInChildren<WheelCollider>(true))
            {
                EXPECT_GT(wheel->GetSuspensionDistance(), 0.0f) << wheel->GetName();
                EXPECT_EQ(wheel->GetCenter(), Vector3::Zero) << wheel->GetName();
            }
    }
}

// A vehicle standing in the open, however it is turned, finds its doors free: the side rays start in
// its own body and must not take it for a wall beside it (the walk to the door went round and round).
TEST(VehicleContentTest, EveryVehicleStandingInTheOpenHasItsDoorsFreeHoweverItIsTurned)
{
    HeadlessRunner runner;
    // The layers come from the project's own table, so the test casts against the same named mask
    // that the project defines.
    const std::uint32_t mask = LayerTable::Project().NamedMask("DoorBlocking");
    for (const std::string& name : VehicleTemplates())
    {
        SCOPED_TRACE(name);
        GameObject* copy = Instantiate(name);
        ASSERT_NE(copy, nullptr);
        DrivableVehicle* vehicle = copy->GetComponent<DrivableVehicle>();
        Rigidbody* body = copy->GetComponent<Rigidbody>();
        ASSERT_NE(body, nullptr);
        // A kinematic body is not moved by gravity or contacts, so the vehicle stays exactly where
        // each turn puts it.
        body->SetKinematic(true);
        // Gathers every failing angle first, so one message shows whether a vehicle is blocked all
        // round or only at certain turns.
        std::vector<int> blockedAt;
        // Covers 0 to 355 degrees in steps of 5, which makes 72 poses for each vehicle.
        for (int yaw = 0; yaw < 360; yaw += 5)
        {
            // The place changes along with the turn: yaw 0 stands at x 0 and z 0, yaw 90 at about
            // x 33.3 and z -9.9. The result therefore can't hang on one spot near the origin.
            const Vector3 at(0.37f * static_cast<float>(yaw), 0.5f, -0.11f * static_cast<float>(yaw));
            copy->GetTransform().SetPositionAndRotation(at, Quaternion::Euler(0.0f, static_cast<float>(yaw), 0.0f));
            // No physics step runs inside this loop, so the moved colliders must be pushed to the
            // physics world by hand; otherwise the door check would meet them at the previous
            // pose.
            Physics::SyncTransforms();
            Vector3 offset;
            if (vehicle->IsDoorBlockedOffset(mask, &copy->GetTransform(), offset, true))
                blockedAt.push_back(yaw);
        }
        EXPECT_TRUE(blockedAt.empty()) << "blocked at yaw " << testing::PrintToString(blockedAt);
        // Every template begins at the same spot, so this copy is destroyed and a frame is run
        // before the next one is made. A body left behind could block the next vehicle's doors.
        Object::Destroy(*copy);
        runner.Step(1, 0.02f);
    }
}

TEST(VehicleContentTest, TheHerosTableListsBothDrivingStats)
{
    HeadlessRunner runner;
    GameObject* hero = Instantiate("Player");
    ASSERT_NE(hero, nullptr);
    const StatsManager* stats = hero->GetComponent<Player>()->stats.Get();
    ASSERT_NE(stats, nullptr);

    // An unlisted stat reads 0, and a car whose top speed is 0 never gets going.
    EXPECT_GT(stats->GetPlayerStat(StatsList::DrivingMaxSpeed), 0.0f);
    // Both stats are checked separately, as listing one in the hero's table says nothing about the
    // other.
    EXPECT_GT(stats->GetPlayerStat(StatsList::CarAcceleration), 0.0f);
}
} // namespace
