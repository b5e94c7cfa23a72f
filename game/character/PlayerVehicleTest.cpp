/*
 * Drives the hero through getting into a car, riding, getting out and dying at the wheel, and
 * checks the state left on hero, car, seat and buttons. The fixture builds hero, car and managers
 * afresh for each test, and game time moves on only when a test steps the runner, mostly in frames
 * of 0.02 s, so 50 frames make one second. Most tests take the short way in, GetIn, which seats
 * him without a walk; others start the walk with GetIntoVehicle, a button or the key. Checks that
 * follow a call with no step between them pin what that call does at once, while those after a run
 * of steps pin what the delays and animations lead to.
 */
#include "game/character/Player.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/input/ButtonHandler.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/AnimationController.h"
#include "game/character/HeroTestKit.h"
#include "game/character/PlayerDieManager.h"
#include "game/character/PlayerInteractionsManager.h"
#include "game/character/PlayerManager.h"
#include "game/character/PlayerVehicleTestKit.h"
#include "game/character/SuperKick.h"
#include "game/core/PoolManager.h"
#include "game/core/TestProfileStore.h"
#include "game/population/DriverStatus.h"
#include "game/population/RagdollWakeUper.h"
#include "game/quests/GameEventManager.h"
#include "game/vehicles/DrivableCar.h"
#include "game/vehicles/VehicleController.h"
#include "game/vehicles/VehicleSource.h"
#include "game/vehicles/VehicleStatus.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Covers the whole handover: his own components go quiet, he becomes a child of the car, and a
// pooled seat stands in for him. Hero and car must point at the same seat, which starts with his
// current health.
TEST_F(PlayerVehicleTest, SeatedHeRidesWithHisSeatOnTheCar)
{
    GetIn();

    EXPECT_FALSE(hero.player.IsEnabled()) << "the driver stops while he rides";
    EXPECT_FALSE(hero.driver.IsEnabled());
    EXPECT_TRUE(hero.body.IsKinematic());
    EXPECT_FALSE(hero.hero.GetComponent<Collider>()->IsEnabled());
    EXPECT_EQ(hero.hero.GetTransform().GetParent(), &car->GetTransform());
    DriverStatus* seat = car->CurrentDriver.Get();
    ASSERT_NE(seat, nullptr);
    EXPECT_EQ(seat, hero.player.InitiatedDriverStatus.Get());
    EXPECT_TRUE(seat->GetGameObject().IsActiveSelf());
    EXPECT_FLOAT_EQ(seat->Health->Current, hero.player.Health->Current);
}

// One arrangement of walls and the exit it should lead to. The offset is read only in rows without
// the animation.
struct DoorCase
{
    const char* name;
    bool wallLeft;  // at -x, the side the door check looks at first
    bool wallRight; // at +x
    bool animated;
    Vector3 offset; // from the car, where an unanimated exit puts him
};

// The status box is 2 m wide, so a side of the car lies at x = -1 or 1, and the near face of a
// wall at 1.9 - 0.2 = 1.7. That is inside the 2.0 m set as both exit distances, so a wall blocks
// its side. With the car at (0, 0.8, 0), OneSideBlocked expects him at (2, 0.8, 0) and
// BothSidesBlocked at (0, 3.8, 0).
const DoorCase DoorCases[] = {
    {"DoorFree", false, false, true, Vector3::Zero},
    {"OneSideBlocked", true, false, false, Vector3(2, 0, 0)},
    {"BothSidesBlocked", true, true, false, Vector3(0, 3, 0)},
};

class PlayerDoor : public PlayerVehicleTest, public testing::WithParamInterface<DoorCase>
{
};

TEST_P(PlayerDoor, ABlockedDoorPutsHimBesideOrAboveTheCarWithoutTheExitAnimation)
{
    if (GetParam().wallLeft)
        MakeSolid(runner, "WallLeft", Vector3(-1.9f, 1, 0), Vector3(0.4f, 3, 6), "SimpleStaticObject");
    if (GetParam().wallRight)
        MakeSolid(runner, "WallRight", Vector3(1.9f, 1, 0), Vector3(0.4f, 3, 6), "SimpleStaticObject");
    runner.Step(0.02f);
    GetIn();
    // Taken before the exit, because the expected offset counts from the car and not from the seat
    // or a door.
    const Vector3 carAt = car->GetTransform().GetPosition();

    interactions->GetOutFromVehicle(false);

    EXPECT_FALSE(interactions->inVehicle);
    // Read before another step runs, so it shows whether the call itself started the get-out
    // animation.
    EXPECT_EQ(hero.driver.IsGettingInOrOut(), GetParam().animated);
    if (GetParam().animated)
    {
        // With no wall in this row either door is a valid exit, and the test leaves the choice of
        // side open.
        EXPECT_TRUE(Vector3::Distance(Feet(), door->GetPosition()) < 0.01f ||
                    Vector3::Distance(Feet(), otherDoor->GetPosition()) < 0.01f)
            << "at an exit of the car";
        runner.Step(250, 0.02f); // the get-out plays to its end
    }
    else
        EXPECT_LT(Vector3::Distance(Feet(), carAt + GetParam().offset), 0.01f);
    // In the unanimated rows no step has run since the call, so he must be detached, enabled and
    // out of the seat at once. The animated row gets there after its 5 s.
    EXPECT_EQ(hero.hero.GetTransform().GetParent(), nullptr);
    EXPECT_TRUE(hero.player.IsEnabled());
    EXPECT_EQ(car->CurrentDriver.Get(), nullptr);
}

// The row's name becomes the last part of the test's name, so it has to be unique in the table and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Walls, PlayerDoor, testing::ValuesIn(DoorCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct WalkCase
{
    const char* name;
    float walked; // s
    bool instant;
};

// The two rows sit on either side of the limit and show that 10.0 s itself already counts as timed
// out.
const WalkCase WalkCases[] = {
    {"JustBelowTheTimeout", 9.9f, false},
    {"AtTheTimeout", 10.0f, true},
};

class PlayerWalkToCar : public PlayerVehicleTest, public testing::WithParamInterface<WalkCase>
{
};

TEST_P(PlayerWalkToCar, AfterTenSecondsOfWalkingHeSitsDownAtOnce)
{
    // The timer is preset, so no ten seconds of walking need simulating. GetIn then seats him
    // directly, and the value decides between the animated and the instant way in.
    hero.player.MoveToCarTimer = GetParam().walked;
    GetIn();

    EXPECT_EQ(car->AnimateGetInOut, !GetParam().instant);
    EXPECT_EQ(hero.hero.GetComponent<Animator>()->IsEnabled(), !GetParam().instant);
    // Giving up on the walk also has to clear the timer, or the next walk would begin already
    // timed out.
    if (GetParam().instant)
    {
        EXPECT_LT(Vector3::Distance(Feet(), door->GetPosition()), 0.01f) << "put on the door";
        EXPECT_FLOAT_EQ(hero.player.MoveToCarTimer, 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Walks, PlayerWalkToCar, testing::ValuesIn(WalkCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The car's door is entry 0, at +x; one standing against a wall is passed over for the other door,
// and what stands by the far side does not keep him from the door he reached.
struct CarDoorCase
{
    const char* name;
    bool wallLeft;  // at -x, by the other door
    bool wallRight; // at +x, by entry 0
    float startX;   // where he stands on the car's axis when he presses the get-in button
    bool otherDoor; // his walk goes to entry 1
    bool seated;    // his walk ends in the seat, not in the give-up of its tenth second
};

// The doors are at x = 1.5 and -1.5, so a start at 3.2 or -3.2 leaves 1.7 m to walk. In
// WallAgainstTheDoor he starts on the free side and takes entry 1. With walls on both sides no
// door opens, so the choice stays with entry 0 and he is not seated within the time the test
// allows.
const CarDoorCase CarDoorCases[] = {
    {"NoWall", false, false, 3.2f, false, true},
    {"WallByTheOtherDoor", true, false, 3.2f, false, true},
    {"WallAgainstTheDoor", false, true, -3.2f, true, true},
    {"WallsOnBothSides", true, true, -3.2f, false, false},
};

class PlayerCarDoor : public PlayerVehicleTest, public testing::WithParamInterface<CarDoorCase>
{
};

TEST_P(PlayerCarDoor, HeWalksToADoorThatOpensAndSitsThroughIt)
{
    const CarDoorCase& row = GetParam();
    if (row.wallLeft)
        MakeSolid(runner, "WallLeft", Vector3(-1.9f, 1, 0), Vector3(0.4f, 3, 6), "SimpleStaticObject");
    if (row.wallRight)
        MakeSolid(runner, "WallRight", Vector3(1.9f, 1, 0), Vector3(0.4f, 3, 6), "SimpleStaticObject");
    const Vector3 start(row.startX, 0, 0);
    // Transform and body are both moved, so that physics and scene agree on where he starts.
    hero.hero.GetTransform().SetPosition(start);
    hero.body.SetPosition(start);
    hero.player.Remote = false; // his own driver walks him to the door, the stick at rest
    runner.Step(5, 0.02f);

    interactions->LastDrivableVehicle = car;
    interactions->GetIntoVehicle();
    // Says only that the walk has begun; arrival shows later as inVehicle.
    ASSERT_TRUE(hero.player.MoveToCar);
    const Transform* chosen = row.otherDoor ? otherDoor : door;
    EXPECT_EQ(hero.player.CarToMove.Get(), chosen);
    // Three seconds are well short of the ten-second timeout, so being seated by then can only
    // come from reaching a door.
    for (int frame = 0; frame < 150 && !interactions->inVehicle; ++frame) // 3 s
        runner.Step(1, 0.02f);
    EXPECT_EQ(interactions->inVehicle, row.seated);
    if (!row.seated)
        return;
    EXPECT_TRUE(car->AnimateGetInOut) << "he got in through the door, not at once on giving up";
    // inVehicle turns true before the slide onto the door is over, so his position is compared
    // only once MovePlayerToVehicle has cleared, with a cap of 1 s.
    for (int frame = 0; frame < 50 && interactions->MovePlayerToVehicle; ++frame)
        runner.Step(1, 0.02f);
    EXPECT_LT(Vector3::Distance(Feet(), chosen->GetPosition()), 0.01f) << "slid onto the door he reached";
}

INSTANTIATE_TEST_SUITE_P(Walls, PlayerCarDoor, testing::ValuesIn(CarDoorCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A vehicle that still moves under him (a stood-up motorbike dropping onto its wheels, a car rocking
// on its springs) is not walked into nor mounted: he waits where he stands, beside the door, and gets
// in once it rests.
TEST_F(PlayerVehicleTest, HeWaitsBesideAVehicleThatStillMovesAndGetsInOnceItRests)
{
    // He starts at x = 1.8, only 0.3 m from the door at 1.5, so distance is not what keeps him
    // out.
    hero.player.Remote = false; // his own driver walks him to the door, the stick at rest
    interactions->LastDrivableVehicle = car;
    interactions->GetIntoVehicle();
    ASSERT_TRUE(hero.player.MoveToCar);
    const Vector3 start = Feet();
    for (int frame = 0; frame < 50; ++frame)
    {
        // The sign flips every frame, so the car shifts about 2 cm and back. Its speed is 1 m/s at
        // each step while its position hardly changes, which tells a check on speed from one on
        // distance moved.
        Drive(frame % 2 == 0 ? 1.0f : -1.0f); // rocks to and fro, going nowhere
        runner.Step(1, 0.02f);
    }
    EXPECT_FALSE(interactions->inVehicle) << "mounted a vehicle on the move";
    EXPECT_TRUE(hero.player.MoveToCar) << "still on his way";
    EXPECT_LT(Vector3::Distance(Feet(), start), 0.05f) << "he stood still";

    Drive(0.0f);
    // Half a second is enough once the car rests, and the walk is then about 1.5 s old, far from
    // the timeout that would seat him anyway.
    for (int frame = 0; frame < 25 && !interactions->inVehicle; ++frame)
        runner.Step(1, 0.02f);
    EXPECT_TRUE(interactions->inVehicle) << "at rest beside him, it takes him";
}

TEST_F(PlayerVehicleTest, ADelayedSeatShowsAfterItsSecondUnlessItWentBackMeanwhile)
{
    interactions->LastDrivableVehicle = car;
    // Takes the seat directly, without seating him: true fetches one from the pool, false gives it
    // back, and the last argument is the delay in seconds before it shows. The seat is already
    // assigned during the delay, only inactive.
    hero.player.ProceedDriverStatus(*car, true, 1.0f);
    DriverStatus* seat = hero.player.InitiatedDriverStatus.Get();
    ASSERT_NE(seat, nullptr);
    GameObject& seatObject = seat->GetGameObject();
    EXPECT_FALSE(seatObject.IsActiveSelf());
    runner.Step(45, 0.02f);
    EXPECT_FALSE(seatObject.IsActiveSelf()) << "0.9 s";
    runner.Step(10, 0.02f);
    EXPECT_TRUE(seatObject.IsActiveSelf()) << "1.1 s";
    // Raised on the seat itself, this must reach the car through its subscription, which the
    // counting car records as one hit.
    seat->DamageEvent.Raise(5.0f, nullptr);
    EXPECT_EQ(car->seatHits, 1);

    // Returned within the delay and lent to somebody else: not his seat any more, left hidden, and
    // the car no longer hears of its damage.
    hero.player.ProceedDriverStatus(*car, true, 1.0f);
    // The pointer is kept because the return clears InitiatedDriverStatus, and the seat's event
    // still has to be raised afterwards.
    DriverStatus* second = hero.player.InitiatedDriverStatus.Get();
    ASSERT_NE(second, nullptr);
    hero.player.ProceedDriverStatus(*car, false, 0.0f);
    EXPECT_EQ(hero.player.InitiatedDriverStatus.Get(), nullptr);
    GameObject& lent = hero.pools.GetFromPool(*hero.player.DriverStatusPrefab.Get());
    lent.SetActive(false);
    // The count staying at 1 shows that giving the seat back also ended the car's subscription.
    second->DamageEvent.Raise(5.0f, nullptr);
    EXPECT_EQ(car->seatHits, 1);
    // 1.2 s runs past the second take's 1 s delay, so a show still pending from it would have
    // switched the object on by now.
    runner.Step(60, 0.02f);
    EXPECT_FALSE(lent.IsActiveSelf());
}

TEST_F(PlayerVehicleTest, TheButtonsGetHimInAndOut)
{
    runner.Step(10, 0.02f); // his sensor finds the car, the choice makes it the one to take
    ASSERT_EQ(interactions->LastDrivableVehicle.Get(), car);
    ASSERT_TRUE(interactions->GetInVehicleButton->IsActiveSelf());

    ButtonHandler& getIn = *interactions->GetInVehicleButton->GetComponent<ButtonHandler>();
    // The press is held across exactly one step, so the game sees it down in a frame before it is
    // released.
    getIn.SetDownState();
    runner.Step(0.02f);
    getIn.SetUpState();
    EXPECT_TRUE(hero.player.MoveToCar);
    EXPECT_EQ(hero.player.CarToMove.Get(), door);

    hero.player.MoveToCar = false; // the walk arrived at the door and seats him
    interactions->InteractionWithVehicle();
    // 255 frames are 5.1 s, just beyond the 5 s for which the buttons stay hidden.
    runner.Step(255, 0.02f);
    EXPECT_FALSE(interactions->GetInVehicleButton->IsActiveSelf());
    ASSERT_TRUE(interactions->GetOutVehicleButton->IsActiveSelf()) << "5 s after getting in";

    ButtonHandler& getOut = *interactions->GetOutVehicleButton->GetComponent<ButtonHandler>();
    getOut.SetDownState();
    runner.Step(0.02f);
    getOut.SetUpState();
    EXPECT_FALSE(interactions->inVehicle);
    runner.Step(300, 0.02f);
    EXPECT_EQ(hero.hero.GetTransform().GetParent(), nullptr) << "the get-out played to its end";
    EXPECT_TRUE(interactions->GetInVehicleButton->IsActiveSelf()) << "5 s after getting out, by the car";
    EXPECT_FALSE(interactions->GetOutVehicleButton->IsActiveSelf());
}

// The key (and the pad's button) press the HUD button that shows: nothing while both wait out their
// 5 s after getting in, and no walk back to a car he left once it is too far for the get-in button.
TEST_F(PlayerVehicleTest, TheGetInOutKeyPressesOnlyTheButtonThatShows)
{
    ScriptedInput script(runner.GetRuntime());
    // Schedules the key relative to the current frame: down in the next one, up in the one after,
    // with a third frame to let the result settle. That lets the same helper be used at different
    // points of the test.
    auto press = [&] {
        const int now = runner.GetRuntime().GetTime().frameCount;
        script.PressButton(now + 1, PlayerInteractionsManager::GetInOutButton);
        script.ReleaseButton(now + 2, PlayerInteractionsManager::GetInOutButton);
        runner.Step(3, 0.02f);
    };
    runner.Step(10, 0.02f);
    ASSERT_TRUE(interactions->GetInVehicleButton->IsActiveSelf());
    press();
    ASSERT_TRUE(hero.player.MoveToCar) << "the get-in button showed";

    hero.player.MoveToCar = false; // the walk arrived at the door and seats him
    interactions->InteractionWithVehicle();
    // The slide takes at most 1 s here, so the following press still falls within the 5 s without
    // buttons.
    for (int frame = 0; frame < 50 && interactions->MovePlayerToVehicle; ++frame)
        runner.Step(1, 0.02f);
    press();
    EXPECT_TRUE(interactions->inVehicle) << "no button shows in the first 5 s";
    runner.Step(250, 0.02f);
    ASSERT_TRUE(interactions->GetOutVehicleButton->IsActiveSelf());
    press();
    ASSERT_FALSE(interactions->inVehicle) << "the get-out button showed";

    runner.Step(300, 0.02f); // the get-out played, the buttons waited
    hero.hero.GetTransform().SetPosition(Vector3(30, 0, 0));
    runner.Step(10, 0.02f);
    // The car is still remembered, so the press below can be refused only because the get-in
    // button is hidden, not for want of a vehicle.
    ASSERT_EQ(interactions->LastDrivableVehicle.Get(), car) << "the car he left stays his last";
    ASSERT_FALSE(interactions->GetInVehicleButton->IsActiveSelf());
    press();
    EXPECT_FALSE(hero.player.MoveToCar) << "no walk back to a car 30 m away";
}

TEST_F(PlayerVehicleTest, NoGettingInWhileAKickIsUnderWay)
{
    runner.Step(10, 0.02f);
    ASSERT_EQ(interactions->LastDrivableVehicle.Get(), car);
    // The flag is static and outlives the test, so it has to be false again at the end or later
    // tests in the same process could not get in. It is set after the ASSERT, which would
    // otherwise be able to end the test with it still true.
    SuperKick::isInKickState = true;

    interactions->GetIntoVehicle();
    EXPECT_FALSE(hero.player.MoveToCar);

    SuperKick::isInKickState = false;
    interactions->GetIntoVehicle();
    EXPECT_TRUE(hero.player.MoveToCar);
}

struct ExitSpeedCase
{
    const char* name;
    float speed; // m/s
    bool jumps;
};

// The limit is inclusive: 14.9 m/s still gives the ordinary exit, 15.0 m/s the jump.
const ExitSpeedCase ExitSpeedCases[] = {
    {"Calm", 14.9f, false},
    {"JumpsOut", 15.0f, true},
};

class PlayerCarExit : public PlayerVehicleTest, public testing::WithParamInterface<ExitSpeedCase>
{
};

TEST_P(PlayerCarExit, FromFifteenMetresASecondHeJumpsOutIntoARagdollThatStandsUp)
{
    GetIn();
    // The speed is set after GetIn, which runs steps of its own, and right before the exit, so the
    // exit reads just this value.
    Drive(GetParam().speed);

    interactions->GetOutFromVehicle(false);
    EXPECT_FALSE(interactions->inVehicle);
    runner.Step(60, 0.02f); // past the 1.05 s jump

    GameObject* ragdoll = hero.player.GetCurrentRagdoll();
    // Only the fast row may leave a ragdoll; in the calm row he must be detached and enabled again
    // within the same 1.2 s.
    EXPECT_EQ(ragdoll != nullptr, GetParam().jumps);
    EXPECT_EQ(hero.hero.GetTransform().GetParent(), nullptr);
    if (ragdoll)
        EXPECT_NE(ragdoll->GetComponentInChildren<RagdollWakeUper>(), nullptr) << "he may stand up";
    else
        EXPECT_TRUE(hero.player.IsEnabled());
}

INSTANTIATE_TEST_SUITE_P(Speeds, PlayerCarExit, testing::ValuesIn(ExitSpeedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerVehicleTest, DyingAtTheWheelThrowsHimOutDeadAndStandsHimAtTheHospital)
{
    int died = 0;
    deaths->PlayerDiedEvent.Add([&](float) { ++died; });
    GetIn();

    // The damage goes to the hero himself, not to his seat. Death, the event and leaving the car
    // are all expected within this call, before a step runs.
    hero.player.OnHit(DamageType::Bullet, nullptr, 1000.0f, Vector3::Zero, Vector3::Zero);

    EXPECT_TRUE(hero.player.Dead);
    EXPECT_TRUE(deaths->dieInCar);
    EXPECT_EQ(died, 1);
    EXPECT_FALSE(interactions->inVehicle);
    runner.Step(60, 0.02f);
    GameObject* ragdoll = hero.player.GetCurrentRagdoll();
    ASSERT_NE(ragdoll, nullptr) << "thrown out as a ragdoll";
    EXPECT_EQ(ragdoll->GetComponentInChildren<RagdollWakeUper>(), nullptr) << "that never stands up";
    // Together with the 1.2 s above this makes 2.6 s, past the 2.2 s the death message takes to
    // type, after which he stands at the hospital point.
    runner.Step(70, 0.02f);
    EXPECT_FALSE(hero.player.Dead);
    EXPECT_LT(Vector3::Distance(Feet(), Vector3(-30, 0, 0)), 0.3f);
}

TEST_F(PlayerVehicleTest, DyingKnockedDownEndsTheLyingBodyAsDead)
{
    // Knocks him down alive first; the wake-up component checked below proves that this body would
    // normally stand up again.
    hero.player.ReplaceOnRagdoll(true, false);
    GameObject* ragdoll = hero.player.GetCurrentRagdoll();
    ASSERT_NE(ragdoll, nullptr);
    ASSERT_NE(ragdoll->GetComponentInChildren<RagdollWakeUper>(), nullptr);

    hero.player.OnHit(DamageType::Bullet, nullptr, 1000.0f, Vector3::Zero, Vector3::Zero);

    EXPECT_TRUE(hero.player.Dead);
    EXPECT_EQ(hero.player.GetCurrentRagdoll(), ragdoll) << "no second ragdoll";
    // 95 frames are 1.9 s, short of the 2.2 s message, so a hero active at this point would have
    // been woken by the ragdoll and not by the resurrection.
    runner.Step(95, 0.02f);
    EXPECT_FALSE(hero.hero.IsActiveSelf()) << "he does not stand up before the resurrection";
    EXPECT_TRUE(hero.player.Dead);
}

TEST_F(PlayerVehicleTest, ATransformerIgnoresTheJumpOut)
{
    GetIn();
    // Set once he is seated, so only the jump out meets the flag and getting in runs as for an
    // ordinary hero.
    hero.player.IsTransformer = true;
    DriverStatus* seat = car->CurrentDriver.Get();

    hero.player.JumpOutFromVehicle(true, 1.05f, true, false, false, false, car);
    // 1.2 s outlasts the 1.05 s passed to the jump, so a jump merely delayed would show up in the
    // checks below.
    runner.Step(60, 0.02f);

    EXPECT_EQ(car->CurrentDriver.Get(), seat);
    EXPECT_EQ(hero.player.GetCurrentRagdoll(), nullptr);
    EXPECT_EQ(hero.hero.GetTransform().GetParent(), &car->GetTransform());
}

TEST_F(PlayerVehicleTest, ASwitchOfModelWhileDrivingLeavesTheCarFirst)
{
    GetIn();

    // No step follows the switch, so leaving the car has to be finished inside this call. The
    // checks still read the old hero through the fixture, while the manager already holds a
    // different player.
    manager->SwitchPlayer(Templates::Find("Player")->GetRoot(), Feet());

    EXPECT_FALSE(interactions->inVehicle);
    EXPECT_EQ(hero.hero.GetTransform().GetParent(), nullptr) << "out at once, before his model goes";
    EXPECT_EQ(car->CurrentDriver.Get(), nullptr);
    EXPECT_EQ(hero.player.InitiatedDriverStatus.Get(), nullptr) << "his seat went back to its pool";
    EXPECT_NE(manager->Player(), &hero.player);
}
} // namespace
