/*
 * Runs the DriverDemo scene headless and plays the hero through scripted keys, checking what
 * becomes of the driver, his car and the siren. The fixture loads the scene and lets it run three
 * frames; a test then usually places the hero beside a car, since the keys act on the nearest one,
 * presses a key and steps on until the exit should be over. The places where drivers end up are
 * measured against the car's own entry points, and every test ends by requiring that no error was
 * logged.
 */
#include "engine/app/HeadlessRunner.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/FactionsManager.h"
#include "game/character/HumanoidRagdoll.h"
#include "game/character/Player.h"
#include "game/character/TargetManager.h"
#include "game/core/PoolManager.h"
#include "game/debug/SeatDriverDemo.h"
#include "game/population/BaseNPC.h"
#include "game/population/DriverStatus.h"
#include "game/population/HumanoidStatusNPC.h"
#include "game/population/SmartHumanoidController.h"
#include "game/population/TrafficManager.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/DummyDriver.h"
#include "game/vehicles/PoliceSiren.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Seconds per frame, so 50 frames make a second; the frame counts in the tests depend on it.
constexpr float Step = 0.02f;

class DriverDemoSceneTest : public testing::Test
{
protected:
    DriverDemoSceneTest()
    {
        // This runs in the constructor's body, when the members already exist, so errors logged
        // while the scene loads are captured and counted too.
        runner.GetRuntime().GetService<SceneManager>().LoadScene("DriverDemo");
        runner.Step(3, Step);
    }

    const SeatDriverDemo& Seats()
    {
        return *runner.GetScene().Find("SeatDriverDemo")->GetComponent<SeatDriverDemo>();
    }
    DrivableVehicle& Car(std::size_t index) { return *Seats().Cars().at(index).Get(); }
    Player& Hero() { return *runner.GetScene().Find("Player")->GetComponent<Player>(); }
    Vector3 Entry(const DrivableVehicle& car, std::size_t index) const
    {
        // A living driver is expected at point 0 when called out and at point 2 when dragged out,
        // a dead one near point 4.
        return car.VehiclePoints.EnterFromPositions[index]->GetPosition();
    }

    // The hero on the car's right, 2.5 m out, facing it: the car is the one nearest him.
    void StandBeside(const DrivableVehicle& car)
    {
        const Transform& body = car.GetTransform();
        // He looks along the car's left, so anything sent along his forward crosses the car to its
        // far side.
        Hero().GetTransform().SetPositionAndRotation(body.GetPosition() + body.GetRight() * 2.5f,
                                                     Quaternion::LookRotation(-body.GetRight()));
        runner.Step(2, Step);
    }

    void Press(KeyCode key)
    {
        // The key goes down in the next frame and up in the one after, and both are run here. On
        // return the press has been handled and the key is free for another press.
        const int frame = runner.GetRuntime().GetTime().frameCount;
        script.PressKey(frame + 1, key);
        script.ReleaseKey(frame + 2, key);
        runner.Step(2, Step);
    }

    // Adding 0.5 rounds to the nearest frame: 1.6 s over 0.02 s may come out just under 80, and a
    // plain cast would then drop a frame.
    void StepSeconds(float seconds) { runner.Step(static_cast<int>(seconds / Step + 0.5f), Step); }

    // The ragdolls out of their pool whose hips lie within the radius of the point.
    std::vector<Transform*> RagdollHipsNear(const Vector3& point, float radius) const
    {
        // The vector is sized beforehand as room for the pool to fill; the returned count then
        // cuts off the unused entries, so the loop meets no null ones.
        std::vector<HumanoidRagdoll*> ragdolls(32);
        ragdolls.resize(
            static_cast<std::size_t>(PoolManager::Instance().GetItemInUse<HumanoidRagdoll>(ragdolls)));
        std::vector<Transform*> near;
        // A ragdoll is measured at its hips because these move with the body, while its root
        // object may stay behind. One without hips, or inactive, is passed over.
        for (HumanoidRagdoll* ragdoll : ragdolls)
            if (Transform* hips = ragdoll->GetTransform().Find(HumanoidStatusNPC::HipsPath);
                hips && ragdoll->GetGameObject().IsActiveInHierarchy() &&
                Vector3::Distance(hips->GetPosition(), point) < radius)
                near.push_back(hips);
        return near;
    }

    // The runner has to be declared before the script, which takes its runtime when it is
    // constructed.
    HeadlessRunner runner;
    LogCapture log;
    ScriptedInput script{runner.GetRuntime()};
};

TEST_F(DriverDemoSceneTest, ThePoliceSirenSoundsUntilTheHeroDragsTheOfficerOut)
{
    ASSERT_EQ(Seats().Cars().size(), 4u);
    DrivableVehicle& police = Car(0);
    PoliceSiren& siren = *police.GetComponent<PoliceSiren>();
    std::vector<bool> red;
    // 75 frames are 1.5 s. With a change every half second that holds two or three changes, so at
    // least two are asked for, whatever the phase at the start.
    for (int i = 0; i < 75; ++i)
    {
        runner.Step(1, Step);
        red.push_back(siren.RedLight->IsActiveSelf());
    }
    ASSERT_TRUE(siren.IsWorking());
    EXPECT_TRUE(siren.SirenAudioSource->IsPlaying());
    int changes = 0;
    for (std::size_t i = 1; i < red.size(); ++i)
        changes += red[i] != red[i - 1];
    EXPECT_GE(changes, 2) << "the lights change every half second";

    StandBeside(police);
    DummyDriver& officer = *police.DummyDriver.Get();
    Press(KeyCode::Y);
    ASSERT_TRUE(officer.IsExiting());
    // Fetched after the key press, since it is the exit that sets up the person who leaves the
    // car.
    HumanoidStatusNPC& status = *officer.InitedStatusNPC();
    BaseNPC& npc = *status.GetBaseNPC();
    StepSeconds(3.0f);

    EXPECT_LT(Vector3::Distance(npc.GetTransform().GetPosition(), Entry(police, 2)), 0.3f);
    EXPECT_EQ(npc.CurrentControllerType(), NPCControllerType::Smart);
    // The drag must leave the officer hostile: his smart controller holds the hero as first
    // personal target, and the police's relation to the hero has dropped below zero.
    const auto* smart = dynamic_cast<const SmartHumanoidController*>(npc.CurrentController());
    ASSERT_NE(smart, nullptr);
    ASSERT_FALSE(smart->GetPersonalTargets().empty());
    EXPECT_EQ(smart->GetPersonalTargets().front().Target.Get(), &Hero());
    EXPECT_LT(FactionsManager::Instance().GetPlayerRelationsValue(Faction::Police), 0.0f) << "a crime booked";
    EXPECT_FALSE(siren.IsWorking());
    EXPECT_FALSE(siren.SirenAudioSource->IsPlaying());
    for (const Ref<GameObject>& light : {siren.RedLight, siren.BlueLight, siren.RedMark, siren.BlueMark})
        EXPECT_FALSE(light->IsActiveSelf());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(DriverDemoSceneTest, ADriverShotDeadInHisSeatFallsOutAsABodyThatStaysDown)
{
    DrivableVehicle& car = Car(1);
    StandBeside(car);
    Press(KeyCode::K);
    DummyDriver& driver = *car.DummyDriver.Get();
    ASSERT_TRUE(driver.DriverDead);
    // A second is given for the car to come to rest before the body is pulled out, so that it
    // lands beside a standing car.
    StepSeconds(1.0f);
    EXPECT_LT(car.GetMainRigidbody()->GetVelocity().Magnitude(), 0.1f) << "the car stands";

    Press(KeyCode::Y);
    // The two checks bracket the length of the exit: still going 80 frames after the press, over
    // 10 frames later.
    StepSeconds(1.6f);
    EXPECT_TRUE(driver.IsExiting());
    StepSeconds(0.2f);
    EXPECT_FALSE(driver.IsExiting());
    EXPECT_EQ(RagdollHipsNear(Entry(car, 4), 1.5f).size(), 1u);
    // The long wait shows that the body is neither returned to the pool nor gets up. The radius
    // grows from 1.5 to 2 m to allow for some settling.
    StepSeconds(9.0f);
    EXPECT_EQ(RagdollHipsNear(Entry(car, 4), 2.0f).size(), 1u) << "still lying";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(DriverDemoSceneTest, ADriverCalledOutStandsAtTheRightDoorAsOneMorePedestrian)
{
    DrivableVehicle& car = Car(2);
    StandBeside(car);
    // Counted before the key press, because the driver called out must add exactly one to it.
    const int pedestrians = TrafficManager::Instance().CurrentPedestrianCount();
    DummyDriver& driver = *car.DummyDriver.Get();
    Press(KeyCode::I);
    BaseNPC& npc = *driver.InitedStatusNPC()->GetBaseNPC();
    StepSeconds(2.8f);

    EXPECT_FALSE(driver.IsExiting());
    EXPECT_LT(Vector3::Distance(npc.GetTransform().GetPosition(), Entry(car, 0)), 0.3f);
    EXPECT_EQ(npc.QuietControllerType, NPCControllerType::Pedestrian);
    EXPECT_EQ(TrafficManager::Instance().CurrentPedestrianCount(), pedestrians + 1);
    // No parent means that he is detached from the car and would not be carried along when it
    // drives off.
    EXPECT_EQ(npc.GetTransform().GetParent(), nullptr);
    EXPECT_FALSE(npc.NPCRigidbody->IsKinematic()) << "on his own feet";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(DriverDemoSceneTest, AKickedOutDriverFliesOutOnTheSideAwayFromTheHero)
{
    DrivableVehicle& car = Car(3);
    StandBeside(car);
    Press(KeyCode::H);
    StepSeconds(1.5f);

    const Transform& body = car.GetTransform();
    // The wide radius finds the body wherever it flew, and the single hit also shows that no other
    // ragdoll lies about.
    std::vector<Transform*> hips = RagdollHipsNear(body.GetPosition(), 12.0f);
    ASSERT_EQ(hips.size(), 1u);
    // The projection on the car's right is negative on its left. The hero stands at +2.5, so a
    // value below -2 puts the body beyond the far side of the car.
    EXPECT_LT(Vector3::Dot(hips.front()->GetPosition() - body.GetPosition(), body.GetRight()), -2.0f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Whoever sits at the wheel, of a police car or a citizen's car, is shot through its windows: a shot
// from either side or from ahead, aimed at his seat, hurts him and not the car.
TEST_F(DriverDemoSceneTest, AShotThroughTheWindowsOfEveryCarReachesItsDriver)
{
    TargetManager* aiming = TargetManager::Instance();
    ASSERT_NE(aiming, nullptr);
    ASSERT_EQ(Seats().Cars().size(), 4u);
    for (std::size_t index = 0; index < Seats().Cars().size(); ++index)
    {
        DrivableVehicle& car = Car(index);
        ASSERT_NE(car.DummyDriver.Get(), nullptr) << car.GetName();
        DriverStatus* seat = car.DummyDriver->DriverStatus.Get();
        ASSERT_NE(seat, nullptr) << car.GetName();
        const Transform& body = car.GetTransform();
        const Vector3 at = seat->GetTransform().GetPosition();
        // Three starting points, each 3 m from the seat: right, left and ahead. With four cars
        // that makes twelve shots.
        for (const Vector3& from :
             {at + body.GetRight() * 3.0f, at - body.GetRight() * 3.0f, at + body.GetForward() * 3.0f})
        {
            // Physics is stepped before each shot so that the cast meets colliders at their
            // current places.
            runner.StepPhysics();
            const CastResult& shot = aiming->ShootFromAt(&Hero(), from, at - from, 10.0f);
            EXPECT_EQ(shot.HitEntity.Get(), seat)
                << car.GetName() << " " << index << " from " << (from - at).x << "," << (from - at).z << ": "
                << (shot.TargetObject ? shot.TargetObject->GetName() : std::string("nothing"));
        }
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}
} // namespace
