/*
 * Plays the climb and rope demo headless through scripted keys and checks where the hero, the
 * rope, the view and the pulled objects end up. The fixture loads the scene, keeps pointers into
 * it and counts the frames it steps; key events are scheduled by that count. Sight and FacadeAhead
 * cast rays with the driver's own layer masks, so a test can wait until a target is really in
 * front of him before it presses a key. Most waits are bounded by a number of frames, so a missed
 * event fails the test and does not hang it.
 */
#include "engine/animation/Animator.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraManager.h"
#include "game/camera/Config.h"
#include "game/character/AnimationController.h"
#include "game/character/Player.h"
#include "game/character/Rope.h"
#include "game/character/TargetManager.h"
#include "game/city/CityBuilder.h"
#include "game/core/TestProfileStore.h"
#include "game/economy/StatsManager.h"
#include "game/population/HumanoidStatusNPC.h"
#include "game/vehicles/DrivableCar.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace
{
constexpr float Step = 0.02f;

// The demo the program shows with --scene ClimbRopeDemo: the street's hero put up against the tall
// building nearest his start, with wall climbing and the rope on.
class ClimbRopeDemoSceneTest : public testing::Test
{
protected:
    void SetUp() override
    {
        runner.GetRuntime().GetService<SceneManager>().LoadScene("ClimbRopeDemo");
        // Stepped through Frames and not through the runner, so the frame count is already right
        // when a test schedules its first key.
        Frames(1);
        hero = runner.GetScene().Find("Player");
        driver = hero->GetComponent<AnimationController>();
        body = hero->GetComponent<Rigidbody>();
        // Points at the live stat, so reading Current before and after a shot gives what the shot
        // cost.
        stamina = &hero->GetComponent<Player>()->stats->stamina;
    }

    // Holds a key from the next frame until the condition holds, at most `frames` frames; the key
    // is let go in the frame after it held.
    bool HoldUntil(KeyCode key, const std::function<bool()>& condition, int frames)
    {
        // StepUntil advances the frame count, so the press and the release get different frames
        // unless the condition already holds. The release is scheduled after a timeout too, so a
        // failed wait does not leave the key down.
        script.PressKey(frame, key);
        const bool held = StepUntil(condition, frames);
        script.ReleaseKey(frame, key);
        return held;
    }

    // Only schedules the two events; nothing happens until the caller steps. With the count at 100
    // the key goes down at 100 and up at 102.
    void Tap(KeyCode key)
    {
        script.PressKey(frame, key);
        script.ReleaseKey(frame + 2, key);
    }

    // What the rope sight sees: the nearest hit on the rope's layers within its reach.
    std::optional<RaycastHit> Sight() const
    {
        const Camera* view = CameraManager::Instance().GetCamera();
        const TargetManager* targets = TargetManager::Instance();
        if (!view || !targets)
            return std::nullopt;
        // The ray starts at the camera, while its length comes from the driver and depends on the
        // direction.
        const Ray ray = view->ScreenPointToRay(targets->RopeAimPosition());
        const LayerTable& layers = LayerTable::Project();
        // All three layer sets go into one mask, so something draggable or blocking in front of a
        // wall is returned in place of the wall behind it.
        const std::uint32_t mask = layers.NamedMask(driver->WallsLayerMask) | layers.NamedMask(driver->DragLayerMask) |
                                   layers.NamedMask(driver->DoNotShootThroughThisLayerMask);
        RaycastHit hit;
        if (!Physics::Raycast(ray.origin, ray.direction, hit, driver->RopeRange(ray.direction), mask, false))
            return std::nullopt;
        return hit;
    }

    // The climbable face straight ahead of his chest, within reach of a hand.
    std::optional<RaycastHit> FacadeAhead() const
    {
        RaycastHit hit;
        // The body's position is lifted by 1.2 m to chest height. The 3 m cast is longer than a
        // grab needs, so a caller that wants him at the wall compares the distance itself.
        const Vector3 chest = body->GetPosition() + Vector3(0, 1.2f, 0);
        if (!Physics::Raycast(chest, hero->GetTransform().GetForward(), hit, 3.0f,
                              LayerTable::Project().NamedMask(driver->WallsLayerMask), false))
            return std::nullopt;
        return hit;
    }

    // Compares x and z only, so a point on the roof and one on the ground below it give the same
    // building. Edges count as inside, and open street gives null. The pointer goes into the
    // city's layout, so two results can be compared to tell whether they are the same building.
    const Building* BuildingUnder(const Vector3& point)
    {
        const CityBuilder& city = *runner.GetScene().Find("City")->GetComponent<CityBuilder>();
        for (const Building& building : city.GetLayout().buildings)
        {
            const GroundRect& rect = building.footprint;
            if (point.x >= rect.minX && point.x <= rect.maxX && point.z >= rect.minZ && point.z <= rect.maxZ)
                return &building;
        }
        return nullptr;
    }

    // Gives an empty string when there is no mode or configuration, so a comparison with a set's
    // name fails in the test and no null pointer is followed.
    std::string ViewSet() const
    {
        const CameraMode* mode = CameraManager::Instance().GetCurrentCameraMode();
        return mode && mode->Configuration() ? mode->Configuration()->GetCurrentMode() : "";
    }

    // Puts him on the street at a spot, facing a point, the view held behind him again.
    void StandAt(const Vector3& at, const Vector3& facing)
    {
        Vector3 ahead = facing - at;
        // The height difference is dropped to keep him upright. The two points must differ in x or
        // z, or no heading is left to normalize.
        ahead.y = 0.0f;
        body->SetPosition(at);
        body->SetRotation(Quaternion::LookRotation(ahead.Normalized(), Vector3::Up));
        body->SetVelocity(Vector3::Zero);
        // The driver and the view are reset after the move, so they start from the new pose; the
        // 60 frames that follow give them 1.2 s to settle.
        driver->Reset();
        CameraManager::Instance().GetCurrentCameraMode()->Reset();
        Frames(60);
    }

    // Steps the runner and the count together. Stepping the runner directly would leave the count
    // behind, and later keys would be scheduled for frames already gone.
    void Frames(int count)
    {
        runner.Step(count, Step);
        frame += count;
    }

    // Tests the condition before each step and once more after the last, so one that already holds
    // costs no frame and one that comes true on the final step still counts. The condition can run
    // up to frames + 1 times.
    bool StepUntil(const std::function<bool()>& condition, int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            if (condition())
                return true;
            Frames(1);
        }
        return condition();
    }

    // Declared before the runner, so it is built first and destroyed last and covers the runner's
    // whole life. The script below takes the runner's runtime and so must stay after it.
    LogCapture log;
    HeadlessRunner runner;
    TestProfileStore store{"climb-rope-demo"};
    ScriptedInput script{runner.GetRuntime()};
    GameObject* hero = nullptr;
    AnimationController* driver = nullptr;
    Rigidbody* body = nullptr;
    CharacterStat* stamina = nullptr;
    int frame = 0;
};

TEST_F(ClimbRopeDemoSceneTest, HeGrabsTheFacadeAtOnceAndSpaceTakesHimOffIt)
{
    ASSERT_TRUE(driver->EnableClimbWalls && driver->useRope);
    EXPECT_TRUE(StepUntil([&] { return driver->IsWallClimbing(); }, 25)) << "within half a second";
    Frames(30); // against the facade
    // Checked again 0.6 s later, so a grab that slips off at once fails here.
    ASSERT_TRUE(driver->IsWallClimbing());
    EXPECT_GT(body->GetPosition().y, 1.0f);
    // The view stands back from the wall behind and above him, so the player sees him and the wall.
    EXPECT_EQ(ViewSet(), "WallClimb");
    const Vector3 eye = CameraManager::Instance().GetCamera()->GetTransform().GetPosition();
    EXPECT_GT(Vector3::Distance(eye, body->GetPosition()), 4.5f);
    EXPECT_GT(eye.y, body->GetPosition().y + 1.5f);

    script.PressKey(frame, KeyCode::Space);
    script.ReleaseKey(frame + 3, KeyCode::Space);
    EXPECT_TRUE(StepUntil([&] { return !driver->IsWallClimbing(); }, 10)) << "off the wall";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Each leg starts where the one before left him, so the waits between them are assertions: once
// one fails, the later measurements would mean nothing.
TEST_F(ClimbRopeDemoSceneTest, HeGrabsAgainClimbsOntoTheRoofAndRopesAcrossToAnotherFacade)
{
    ASSERT_TRUE(StepUntil([&] { return driver->IsWallClimbing(); }, 25));
    Frames(30);
    Tap(KeyCode::Space);
    ASSERT_TRUE(StepUntil([&] { return !driver->IsWallClimbing(); }, 10));
    ASSERT_TRUE(StepUntil([&] { return driver->AnimOnGround(); }, 150)) << "down on the street";

    // Back to the foot of the facade, a jump there grabs it.
    script.PressKey(frame, KeyCode::W);
    // W stays down from here until he stands on the roof: it walks him to the wall first and then
    // climbs it.
    ASSERT_TRUE(StepUntil([&] { return FacadeAhead() && FacadeAhead()->distance < 0.9f; }, 200));
    Tap(KeyCode::Space);
    ASSERT_TRUE(StepUntil([&] { return driver->IsWallClimbing(); }, 40)) << "grabbed";
    // Kept as a fixed reference for the wall's plane, while he moves up along it.
    const RaycastHit wall = *FacadeAhead();

    // W held climbs at the animator's pace, about 2 m/s for each unit of its "Forward", close on the face.
    Frames(25);
    // Measured only after half a second on the wall, so the grab's own movement stays out of the
    // climbing speed.
    const float fromY = body->GetPosition().y;
    const float fromTime = Time::CurrentTime();
    float farthest = 0.0f;
    for (int i = 0; i < 50; ++i)
    {
        Frames(1);
        // The dot product with the unit normal is his distance out from the wall's plane, however
        // far he has climbed. The largest value is kept, so a brief swing away from the wall is
        // caught too.
        farthest = std::max(farthest, Vector3::Dot(body->GetPosition() - wall.point, wall.normal));
    }
    const float forward = hero->GetComponent<Animator>()->GetFloat("Forward");
    EXPECT_GT(forward, 0.5f);
    // The 50 frames last 1 s, so a Forward of 1 must lift him between 1.7 and 2.3 m.
    EXPECT_NEAR((body->GetPosition().y - fromY) / (Time::CurrentTime() - fromTime), 2.0f * forward, 0.3f);
    EXPECT_LT(farthest, 0.6f) << "within reach of the facade";

    // On up and over the top edge: standing on the roof with the street's view.
    ASSERT_TRUE(StepUntil([&] { return driver->AnimOnGround() && !driver->IsWallClimbing(); }, 5000));
    // Released before he is measured, or W would keep moving him across the roof.
    script.ReleaseKey(frame, KeyCode::W);
    Frames(20);
    const Building* roof = BuildingUnder(body->GetPosition());
    ASSERT_NE(roof, nullptr) << "on the building, not back on the street";
    EXPECT_NEAR(body->GetPosition().y, roof->height, 0.2f);
    EXPECT_EQ(driver->CurAnimState(), AnimState::Move);
    EXPECT_EQ(ViewSet(), "Default");

    // The view turned until the sight meets another facade 20 to 80 m off, T flies him across.
    std::optional<RaycastHit> aimed;
    // Stores each hit in aimed as it tests it, so the hit that ended the wait can be used
    // afterwards.
    const auto facadeInSight = [&] {
        aimed = Sight();
        // One metre against the normal lies inside the building that was hit and off its edge, so
        // the lookup names that building, and the one he stands on can be refused.
        if (!aimed || !driver->IsClimbAngle(aimed->normal) || BuildingUnder(aimed->point - aimed->normal) == roof)
            return false;
        const float off = Vector3::Distance(aimed->point, body->GetPosition());
        // The sight also sees drag and blocking layers, so the wall layer is checked by itself.
        // The shift turns a layer number into its mask bit: layer 3 becomes 8.
        return off > 20.0f && off < 80.0f &&
               (LayerTable::Project().NamedMask(driver->WallsLayerMask) & (1u << aimed->collider->GetGameObject().GetLayer()));
    };
    ASSERT_TRUE(HoldUntil(KeyCode::LeftArrow, facadeInSight, 1500)) << "no facade across the roofs";
    const RaycastHit target = *aimed;
    const float before = stamina->Current;
    const float shotAt = Time::CurrentTime();
    Tap(KeyCode::T);
    ASSERT_TRUE(StepUntil([&] { return driver->GetRopeState() == AnimationController::RopeShootState::FlyStarting; }, 3));
    EXPECT_NEAR(before - stamina->Current, 10.0f + hero->GetComponent<Player>()->StaminaPerJump, 0.2f)
        << "the shot and its leap off the roof";
    ASSERT_TRUE(StepUntil([&] { return driver->GetRopeState() == AnimationController::RopeShootState::Flying; }, 40));
    // The expected 0.42 s is 21 steps of 0.02 s; anything from 0.37 to 0.47 s passes.
    EXPECT_NEAR(Time::CurrentTime() - shotAt, 0.4f + 0.02f, 0.05f) << "the take-off after the throw";
    ASSERT_TRUE(StepUntil([&] { return driver->IsWallClimbing(); }, 300)) << "on the far facade";
    Frames(5);
    EXPECT_LT(Vector3::Dot(body->GetPosition() - target.point, target.normal), 0.6f);
    // For a point aimed at 30 m up, he must hang between 28.4 and 29.6 m.
    EXPECT_NEAR(body->GetPosition().y, target.point.y - 1.0f, 0.6f) << "a metre below the aimed point";
    EXPECT_FALSE(driver->rope->RopeEnabled());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(ClimbRopeDemoSceneTest, OnTheStreetHeYanksAPasserByAndTheCarAndAShotAtTheSkyComesBackEmpty)
{
    Frames(5);
    GameObject& car = *runner.GetScene().Find("Car");
    Rigidbody& carBody = *car.GetComponent<Rigidbody>();
    const Vector3 carAt = carBody.GetPosition();
    Vector3 away = body->GetPosition() - carAt;
    away.y = 0.0f;
    // Puts him 8 m from the car on the side he was already on, looking at it.
    StandAt(carAt + away.Normalized() * 8.0f, carAt);
    ASSERT_TRUE(driver->AnimOnGround());

    // A passer-by taken from the pool between him and the car: yanked off his feet as a ragdoll.
    const Vector3 ahead = hero->GetTransform().GetForward();
    // Halfway along those 8 m and turned to face him, so the passer-by stands in front of the car.
    GameObject& passerBy = *Instantiate("Citizen1", body->GetPosition() + ahead * 4.0f, Quaternion::LookRotation(-ahead, Vector3::Up));
    HumanoidStatusNPC& status = *passerBy.GetComponent<HumanoidStatusNPC>();
    Frames(5);
    // The hit may be on a child's collider, so it counts when the collider lies in the object's
    // hierarchy or the rigid body that was hit is the object's own.
    const auto onSight = [&](const GameObject& object) {
        const std::optional<RaycastHit> hit = Sight();
        return hit && hit->collider && (hit->collider->GetGameObject().GetTransform().IsChildOf(object.GetTransform()) ||
                                        (hit->rigidbody && &hit->rigidbody->GetGameObject() == &object));
    };
    // The first test skips the key when he is already in sight, since HoldUntil schedules its
    // press even if the condition holds at once.
    ASSERT_TRUE(onSight(passerBy) || HoldUntil(KeyCode::DownArrow, [&] { return onSight(passerBy); }, 200));
    float before = stamina->Current;
    Tap(KeyCode::T);
    Frames(3);
    ASSERT_EQ(driver->GetRopeState(), AnimationController::RopeShootState::DragStarting);
    EXPECT_NEAR(before - stamina->Current, 10.0f, 0.2f);
    ASSERT_TRUE(StepUntil([&] { return driver->GetRopeState() == AnimationController::RopeShootState::Default; }, 40));
    Frames(1);
    ASSERT_NE(status.CurrentRagdoll(), nullptr) << "a ragdoll now";
    const Rigidbody* hips = status.GetRagdollHips()->GetGameObject().GetComponent<Rigidbody>();
    ASSERT_NE(hips, nullptr);
    // Projecting on the reverse of the hero's heading leaves only the speed toward him; falling or
    // sliding sideways does not count.
    EXPECT_GT(Vector3::Dot(hips->GetVelocity(), -ahead), 1.0f) << "toward him";

    // The parked car, its brakes let off, rolls toward him.
    Frames(60); // the cool-down
    // Every wheel gets a torque other than zero, so the zeros checked after the pull show that the
    // pull let the brakes off.
    for (WheelCollider* wheel : car.GetComponent<DrivableCar>()->GetWheels())
        wheel->brakeTorque = 500.0f;
    // The search for the passer-by may have left the sight low, so it turns up first. If that
    // misses the car, the way down gets more frames, to come back past where the upward turn
    // began.
    ASSERT_TRUE(onSight(car) || HoldUntil(KeyCode::UpArrow, [&] { return onSight(car); }, 200) ||
                HoldUntil(KeyCode::DownArrow, [&] { return onSight(car); }, 300));
    before = stamina->Current;
    Tap(KeyCode::T);
    Frames(3);
    ASSERT_EQ(driver->GetRopeState(), AnimationController::RopeShootState::DragStarting);
    EXPECT_NEAR(before - stamina->Current, 10.0f, 0.2f);
    ASSERT_TRUE(StepUntil([&] { return driver->GetRopeState() == AnimationController::RopeShootState::Default; }, 40));
    for (const WheelCollider* wheel : car.GetComponent<DrivableCar>()->GetWheels())
        EXPECT_EQ(wheel->brakeTorque, 0.0f);
    Frames(1);
    // Taken afresh from the current positions, because the car has been free to roll since he was
    // placed.
    Vector3 toHero = body->GetPosition() - carBody.GetPosition();
    toHero.y = 0.0f;
    EXPECT_GT(Vector3::Dot(carBody.GetVelocity(), toHero.Normalized()), 1.0f) << "toward him";

    // Up at the sky nothing is caught: the line flies out and is back within half a second, for free.
    Frames(60);
    // No hit means nothing on the rope's layers within its range, so a wall beyond that range
    // counts as sky too.
    ASSERT_TRUE(HoldUntil(KeyCode::UpArrow, [&] { return !Sight(); }, 400)) << "the sight finds the open sky";
    const float beforeMiss = stamina->Current;
    Tap(KeyCode::T);
    ASSERT_TRUE(StepUntil([&] { return driver->rope->RopeEnabled(); }, 3));
    // The clock starts when the line appears and not at the key press, so only the flight is
    // timed.
    const float thrownAt = Time::CurrentTime();
    EXPECT_TRUE(driver->rope->FailShoot());
    ASSERT_TRUE(StepUntil([&] { return !driver->rope->RopeEnabled(); }, 40));
    EXPECT_LE(Time::CurrentTime() - thrownAt, 0.5f + 0.05f) << "out and back in half a second, to the frame";
    EXPECT_GE(stamina->Current, beforeMiss - 0.01f) << "a miss costs nothing";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}
} // namespace
