#include "game/debug/VehicleDemoDriver.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"
#include "game/character/HeroTestKit.h"
#include "game/character/Player.h"
#include "game/character/PlayerInteractionsManager.h"
#include "game/core/TestProfileStore.h"
#include "game/vehicles/DrivableBike.h"
#include "game/vehicles/DrivableVehicle.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{
// What one stand-in saw of the hero over the round.
struct Ride
{
    int ins = 0;
    int outs = 0;
    bool inWater = false;   // he sat in it while its water sensor reported water
    float lowestUp = 1.0f;  // its up axis against the world's while he sat in it
    bool heroShown = false; // his model showed while he sat in it
    bool posed = false;     // his own skeleton sat on the vehicle's rider skeleton, bone on bone
};

// On a bicycle his skeleton is handed to the bicycle's rig: his hips on the rider skeleton's, on the
// saddle, and his legs bent as the rider's are.
bool SitsOnTheRiderSkeleton(const PlayerInteractionsManager& interactions, const DrivableBike& bike)
{
    const Transform* skeleton = interactions.SkeletonOfCharacter();
    const Transform* rider = bike.metarig.Get();
    if (!skeleton || !rider || skeleton->GetParent() != rider->GetParent())
        return false;
    for (const char* bone : {"hips", "hips/thigh.L", "hips/thigh.L/shin.L", "hips/thigh.R",
                             "hips/spine/chest/shoulder.R/upper_arm.R"})
    {
        const Transform* his = skeleton->Find(bone);
        const Transform* partner = rider->Find(bone);
        if (!his || !partner || Vector3::Distance(his->GetPosition(), partner->GetPosition()) > 0.05f ||
            Quaternion::Angle(his->GetRotation(), partner->GetRotation()) > 5.0f)
            return false;
    }
    return true;
}

// Left alone, the demo takes the hero into each stand-in and out: the car, the fallen motorbike stood
// up, the bicycle and the tank, which hides him; the helicopter refuses him while it stands in the
// pool and takes him once it stands on the bank.
TEST(VehicleDemoSceneTest, LeftAloneHeGetsIntoEachVehicleAndOutButNotIntoTheHelicopterInThePool)
{
    HeadlessRunner runner;
    TestProfileStore store{"vehicle-demo"};
    LogCapture log;
    SceneManager::Get().LoadScene("VehicleDemo");
    runner.Step(2, 0.02f);
    const VehicleDemoDriver& driver = *runner.GetRuntime().FindObjectOfType<VehicleDemoDriver>();
    PlayerInteractionsManager& interactions = PlayerInteractionsManager::Instance();
    const Player& hero = *interactions.Player();
    std::map<std::string, Ride> rides;
    std::string riding;
    for (int frame = 0; frame < 12000 && driver.StopsDone() < 5; ++frame)
    {
        runner.Step(1, 0.02f);
        DrivableVehicle* vehicle = interactions.LastDrivableVehicle.Get();
        if (interactions.inVehicle && vehicle && riding.empty())
        {
            riding = vehicle->GetName();
            ++rides[riding].ins;
        }
        if (!interactions.inVehicle && !riding.empty())
        {
            ++rides[riding].outs;
            riding.clear();
        }
        if (riding.empty() || !vehicle)
            continue;
        Ride& ride = rides[riding];
        const WaterSensor* water = vehicle->GetWaterSensor();
        ride.inWater = ride.inWater || (water && water->InWater());
        ride.lowestUp = std::min(ride.lowestUp, vehicle->GetTransform().GetUp().y);
        const GameObject* model = hero.rootModel.Get();
        ride.heroShown = ride.heroShown || (model && model->IsActiveInHierarchy());
        if (const auto* bike = dynamic_cast<const DrivableBike*>(vehicle))
            ride.posed = ride.posed || SitsOnTheRiderSkeleton(interactions, *bike);
    }

    EXPECT_EQ(driver.StopsDone(), 5) << "the helicopter in the pool is the one stop that refuses him";
    for (const char* name : {"Car", "DemoMotorbike", "DemoBicycle", "DemoTank", "DemoHelicopter"})
    {
        const Ride& ride = rides[name];
        EXPECT_EQ(ride.ins, 1) << name;
        EXPECT_EQ(ride.outs, 1) << name;
        EXPECT_GT(ride.lowestUp, 0.9f) << name << " stood upright under him";
    }
    EXPECT_FALSE(rides["DemoHelicopter"].inWater) << "never taken in the pool";
    EXPECT_FALSE(rides["DemoTank"].heroShown) << "the tank hides him";
    EXPECT_TRUE(rides["Car"].heroShown);
    EXPECT_TRUE(rides["DemoBicycle"].posed) << "seated on the saddle by the bicycle's animator";
    const GameObject* model = hero.rootModel.Get();
    const Transform* skeleton = interactions.SkeletonOfCharacter();
    ASSERT_NE(skeleton, nullptr);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(skeleton->GetParent(), &model->GetTransform()) << "his skeleton came back to him";
    EXPECT_NEAR(skeleton->Find("hips")->GetLocalPosition().y, 0.95f, 0.1f) << "and he stands on it";
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << ErrorsOf(log);
}
} // namespace

namespace
{
bool ShownAt(const char* path)
{
    const GameObject* object = Runtime::Current().Find(path);
    return object && object->IsActiveInHierarchy();
}
} // namespace

// On the bicycle its own panel shows its get-out button after the 3 s get-in, before the HUD's comes
// back; a tap on it gets him off, and it lies clear of the wanted bars.
TEST(VehicleDemoSceneTest, TheBicyclePanelsGetOutButtonGetsHimOffBeforeTheHudsShows)
{
    HeadlessRunner runner;
    TestProfileStore store{"vehicle-demo-panel"};
    LogCapture log;
    ScriptedInput script(runner.GetRuntime());
    SceneManager::Get().LoadScene("VehicleDemo");
    runner.Step(2, 0.02f);
    PlayerInteractionsManager& interactions = PlayerInteractionsManager::Instance();
    script.PressKey(Time::FrameCount(), KeyCode::Alpha3); // to the bicycle's stop
    script.ReleaseKey(Time::FrameCount() + 1, KeyCode::Alpha3);
    runner.Step(2, 0.02f);
    for (int frame = 0; frame < 500 && !ShownAt("UI/Canvas/Game/GetInVehicleButton"); ++frame)
        runner.Step(1, 0.02f);
    script.PressKey(Time::FrameCount(), KeyCode::R);
    script.ReleaseKey(Time::FrameCount() + 1, KeyCode::R);
    const char* const panelButton = "UI/Canvas/Game/Controls/Bike/GetOutButton";
    for (int frame = 0; frame < 1000 && !ShownAt(panelButton); ++frame)
        runner.Step(1, 0.02f);
    ASSERT_TRUE(interactions.inVehicle);
    ASSERT_EQ(interactions.LastDrivableVehicle->GetName(), "DemoBicycle");
    ASSERT_TRUE(ShownAt(panelButton));
    ASSERT_FALSE(ShownAt("UI/Canvas/Game/GetOutVehicleButton")) << "the HUD's still waits its 5 s";

    const Rect box = Runtime::Current().Find(panelButton)->GetComponent<RectTransform>()->GetScreenRect();
    const GameObject* wanted = Runtime::Current().Find("UI/Canvas/Game/CopRelationSlider");
    ASSERT_NE(wanted, nullptr);
    const Rect bars = wanted->GetComponent<RectTransform>()->GetScreenRect();
    EXPECT_FALSE(box.Overlaps(bars)) << "the button covers the wanted bars";
    script.Touch(Time::FrameCount(), 0, {box.x + box.width / 2.0f, box.y + box.height / 2.0f});
    script.EndTouch(Time::FrameCount() + 1, 0);
    runner.Step(3, 0.02f);
    EXPECT_FALSE(interactions.inVehicle);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << ErrorsOf(log);
}
