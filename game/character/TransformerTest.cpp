/*
 * Exercises folding, unfolding, body contacts, death and resurrection of the player's robot in a
 * headless scene, and one robot NPC leaving a car. The fixture builds a street, an input rig and
 * the robot, then advances time in equal small steps and logs the point sounds after each one.
 * Tests act through Transform, OnContact, Die and Resurrect, or through scripted button presses,
 * and then read the form, the parenting, the health records and the sound log. Time has to be
 * stepped between an action and its check wherever the fold or the log is involved, as both
 * advance with the frames. The tables of cases hold distances and speeds close to the limits
 * declared in the Transformer class.
 */
#include "game/character/Transformer.h"

#include "engine/animation/Animator.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/character/CharacterStatDisplay.h"
#include "game/character/FactionsManager.h"
#include "game/character/HeroTestKit.h"
#include "game/character/Player.h"
#include "game/character/PlayerInteractionsManager.h"
#include "game/controls/InputManager.h"
#include "game/controls/ThirdPersonInput.h"
#include "game/core/PoolManager.h"
#include "game/core/PooledSoundLogTestKit.h"
#include "game/core/TestProfileStore.h"
#include "game/population/BaseNPC.h"
#include "game/population/SmartHumanoidController.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleStatus.h"
#include "game/weapons/WeaponController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace
{
// A power of two, so it is exact in a float and sums of steps do not drift: 0.25 s is 16 frames
// and 1 s is 64.
constexpr float Step = 1.0f / 64.0f;
// Equals the defaults of timeToTPose and timeToTransformation, 3.84 s together, and has to follow
// them if they change.
constexpr float FoldTime = 0.3f + 3.54f; // the pose, then the model
constexpr float FullDamage = 1.0f;       // a hit that ignores the whole defence
const Vector3 Start(0.0f, 0.0f, 0.0f);

// Works on its own copy, so the caller's vector stays as it was. The result is not normalized; a
// caller comparing directions does that itself.
Vector3 Flat(Vector3 v)
{
    v.y = 0.0f;
    return v;
}

// Refreshes the input channels each frame, before anything reads them, as the camera does in play.
class ChannelRefresher : public Component
{
protected:
    // The lookup happens per frame, so an object without an InputManager is simply skipped.
    void OnUpdate() override
    {
        if (InputManager* input = GetComponent<InputManager>())
            input->GameUpdate();
    }
};

// What the hero's bar was last told.
class BarProbe : public CharacterStatDisplay
{
public:
    // Both hooks do nothing because the test reads the inherited `current` directly and needs no
    // drawing.
    void UpdateDisplayValue() override {}
    void OnChanged(float) override {}
};

// The player's robot on a level street, with the input rig, the pools and the game's point sounds.
// Every play of a point sound is logged by its clip as it starts.
class TransformerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The physics step equals the frame step passed in Frames, so a number of frames also
        // stands for that number of physics steps.
        runner.SetFixedDeltaTime(Step);
        input.AddComponent<ThirdPersonInput>();
        input.AddComponent<InputManager>();
        input.AddComponent<ChannelRefresher>();
        Instantiate("PointSounds");
        robot = Instantiate("PlayerRobot", Start, Quaternion::Identity);
        // A fatal failure in SetUp makes gtest skip the test body, which is why the tests use
        // robot and transformer without checking them again.
        ASSERT_NE(robot, nullptr);
        player = robot->GetComponent<Player>();
        transformer = robot->GetComponent<Transformer>();
        ASSERT_NE(transformer, nullptr);
        player->GetComponent<WeaponController>()->AmmoText =
            &runner.GetScene().CreateGameObject("AmmoText").AddComponent<Text>();
        // Five frames are about 0.08 s. The first attempt needs no further wait, since
        // transformationTryTime starts at -1000.
        Frames(5); // started and standing
    }

    // Steps one frame at a time rather than passing the whole count to the runner, so the log
    // looks at the pools after each frame and a sound is noted close to its start.
    void Frames(int count)
    {
        for (int frame = 0; frame < count; ++frame)
        {
            runner.Step(1, Step);
            NoteSounds();
        }
    }
    // Rounds up, so the wait is not shorter than asked: 0.3 s is 19.2 steps and becomes 20 frames,
    // or 0.3125 s.
    void Seconds(float seconds) { Frames(static_cast<int>(std::ceil(seconds / Step))); }

    void NoteSounds() { sounds.Note(street.pools); }
    int Heard(const std::string& clip) const { return sounds.Heard(clip); }

    // The position is the centre of the box and the size its full extent: a wall 0.5 m thick
    // placed 1.5 m ahead has its near face at 1.25 m.
    GameObject& Wall(const char* name, const Vector3& position, const Vector3& size)
    {
        return MakeSolid(runner, name, position, size, "SimpleStaticObject");
    }

    // Folds him into the car with room around, and waits for the car.
    GameObject& FoldIntoCar()
    {
        // Expects a robot with room ahead and behind and no attempt within the last second. It
        // calls Transform directly, so no button is involved.
        transformer->Transform();
        Seconds(FoldTime + 0.1f);
        // EXPECT is used because gtest's ASSERT macros return without a value and cannot stand in
        // a function that returns a reference.
        EXPECT_EQ(transformer->currentForm, TransformerForm::Car);
        return *transformer->Car();
    }
    VehicleStatus& CarStatus(GameObject& car)
    {
        return *car.GetComponent<DrivableVehicle>()->GetVehicleStatus();
    }

    // Declared first because members are built in order of declaration: the street, the script and
    // the input object all take the runner. They are also destroyed before it.
    HeadlessRunner runner;
    TestStreet street{runner};
    ScriptedInput script{runner.GetRuntime()};
    GameObject& input = runner.GetScene().CreateGameObject("CameraInput");
    GameObject* robot = nullptr;
    Player* player = nullptr;
    Transformer* transformer = nullptr;
    PooledSoundLog sounds;
};

// ---- the gate: one attempt per press, none during a fold, a pause of a second between two

struct GateCase
{
    const char* name;
    std::vector<std::pair<float, float>> presses; // s down, s up, from the first frame
    bool roomAhead;
    int fails;
    // Also tells whether he must still be folding when the test stops looking.
    int transformations;
};

const GateCase GateCases[] = {
    {"TwoPressesHalfASecondApartMakeOneAttempt", {{0.0f, 0.1f}, {0.5f, 0.6f}}, false, 1, 0},
    {"PressesASecondApartMakeTwo", {{0.0f, 0.1f}, {1.1f, 1.2f}}, false, 2, 0},
    {"AKeyHeldForThreeSecondsTriesOnce", {{0.0f, 3.0f}}, false, 1, 0},
    {"APressDuringTheFoldIsSilent", {{0.0f, 0.1f}, {1.5f, 1.6f}}, true, 0, 1},
};

class TransformerGate : public TransformerTest, public testing::WithParamInterface<GateCase>
{
};

TEST_P(TransformerGate, StartsOneAttemptPerPressAndPauses)
{
    const GateCase& row = GetParam();
    if (!row.roomAhead)
        Wall("Wall", Start + Vector3(0, 1.5f, 1.5f), Vector3(6, 3, 0.5f));
    // Scripted presses are given as absolute frame numbers, so the frames already spent in SetUp
    // are added to them.
    const int first = runner.GetRuntime().GetTime().frameCount;
    for (const auto& [down, up] : row.presses)
    {
        // The cast cuts off the fraction: 1.1 s is 70.4 steps and lands on frame 70, or 1.09 s,
        // still beyond the pause.
        script.PressButton(first + static_cast<int>(down / Step), "Action");
        script.ReleaseButton(first + static_cast<int>(up / Step), "Action");
    }
    // Longer than the key held for 3 s, yet shorter than the 3.84 s fold, so a fold begun by the
    // first press is still running at the checks below.
    Seconds(3.5f);
    EXPECT_EQ(Heard("SfxFail"), row.fails);
    EXPECT_EQ(Heard("SfxTransformationMain"), row.transformations);
    EXPECT_EQ(transformer->transformating, row.transformations > 0);
}

// The row's name becomes part of the gtest name, so it has to be unique in its table and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Presses, TransformerGate, testing::ValuesIn(GateCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- room for a car ahead and behind, and for a robot above the car

struct RoomCase
{
    const char* name;
    Vector3 wallAt; // from where he stands
    Vector3 wallSize;
    bool folds;
};

// The walls are 0.5 m thick, so their near faces lie 0.25 m closer than their centres: 0.75 m
// ahead where 3 m are needed, then 2.25 m and 1.25 m behind where 2 m are needed.
const RoomCase RoomCases[] = {
    {"AWallAMetreAheadLeavesNoRoom", {0, 1.5f, 1.0f}, {6, 3, 0.5f}, false},
    {"AWallTwoAndAHalfMetresBehindLeavesRoom", {0, 1.5f, -2.5f}, {6, 3, 0.5f}, true},
    {"AWallAMetreAndAHalfBehindLeavesNoRoom", {0, 1.5f, -1.5f}, {6, 3, 0.5f}, false},
};

class TransformerRoom : public TransformerTest, public testing::WithParamInterface<RoomCase>
{
};

TEST_P(TransformerRoom, FoldsOnlyWithTheCarsLengthFree)
{
    const RoomCase& row = GetParam();
    Wall("Wall", Start + row.wallAt, row.wallSize);
    transformer->Transform();
    Frames(1);
    EXPECT_EQ(transformer->transformating, row.folds);
    EXPECT_EQ(Heard(row.folds ? "SfxTransformationMain" : "SfxFail"), 1);
    EXPECT_EQ(Heard(row.folds ? "SfxFail" : "SfxTransformationMain"), 0);
    // Waits out a whole fold in the refused cases too, so one that started late would show up as a
    // car.
    Seconds(FoldTime + 0.1f);
    EXPECT_EQ(transformer->currentForm, row.folds ? TransformerForm::Car : TransformerForm::Robot);
}

INSTANTIATE_TEST_SUITE_P(Walls, TransformerRoom, testing::ValuesIn(RoomCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransformerTest, ACeilingThreeMetresAboveTheCarKeepsHimACar)
{
    GameObject& car = FoldIntoCar();
    // The underside is at 3.25 - 0.25 = 3 m above the car's position, less than the 4 m in
    // RobotRoomHeight.
    Wall("Ceiling", car.GetTransform().GetPosition() + Vector3(0, 3.25f, 0), Vector3(10, 0.5f, 10));
    // Lets the pause between attempts run out, so that the refusal below comes from the ceiling
    // and not from the gate.
    Seconds(1.1f);
    transformer->Transform();
    // Longer than the 3.54 s of the model, so an unfold that wrongly began would have ended by the
    // checks.
    Seconds(4.0f);
    EXPECT_EQ(transformer->currentForm, TransformerForm::Car);
    EXPECT_EQ(transformer->Car(), &car);
    EXPECT_EQ(Heard("SfxFail"), 1);
    EXPECT_TRUE(PlayerInteractionsManager::Instance().inVehicle);
}

// ---- the fold, step by step

TEST_F(TransformerTest, TheFoldShowsTheModelGrowsTheColliderAndSeatsHimInTheCar)
{
    // An offset to the side as well as forward, with a turned robot, tells his own axes from the
    // world's.
    transformer->carOffset = Vector3(1.0f, 0.0f, 2.0f);
    robot->GetTransform().SetRotation(Quaternion::Euler(0, 30, 0));
    // The transform and the body receive the same rotation, so they agree whichever of them is
    // read next.
    robot->GetComponent<Rigidbody>()->SetRotation(Quaternion::Euler(0, 30, 0));
    Frames(1);
    GameObject& model = *transformer->transformationModel.Get();
    BoxCollider& collider = *transformer->transformationCollider.Get();
    // Taken before the fold, because the collider's size changes while it runs.
    const Vector3 fullSize = collider.GetSize();
    GameObject& robotModel = *transformer->robotModel.Get();

    transformer->Transform();
    // This comes to 19 frames, 0.297 s, just short of the 0.3 s pose; the two frames further down
    // reach 0.328 s.
    Seconds(0.3f - Step);
    EXPECT_FALSE(model.IsActiveSelf()) << "still in the pose at 0.28 s";
    EXPECT_TRUE(robotModel.IsActiveSelf());
    Frames(2);
    EXPECT_TRUE(model.IsActiveSelf()) << "folding by 0.31 s";
    EXPECT_FALSE(robotModel.IsActiveSelf());

    Seconds(1.77f - Step);
    // One step is 1/64 of 3.54 s, about 0.44 % of the full length. The tolerance of two steps
    // covers the rounding of waits to whole frames.
    const float growth = fullSize.z * Step / 3.54f; // what one step adds
    EXPECT_NEAR(collider.GetSize().z, fullSize.z * 0.5f, 2.0f * growth) << "half the car's length halfway";
    EXPECT_NEAR(collider.GetSize().x, fullSize.x * 0.5f, 2.0f * growth);

    Rigidbody& body = *robot->GetComponent<Rigidbody>();
    Seconds(1.77f - 0.1f);
    // The push comes at about 3.77 s, shortly before the fold ends, so he is moving when the car
    // is taken. Even undamped, 2 m/s adds less than 0.2 m by then, within the 0.3 m allowed below.
    body.SetVelocity(Vector3(0, 0, 2.0f));
    Seconds(0.2f);
    GameObject* car = transformer->Car();
    ASSERT_NE(car, nullptr);
    const Quaternion facing = Quaternion::Euler(0, 30, 0);
    // An offset left in world axes would miss this point by about 1.16 m, far more than the
    // tolerance.
    const Vector3 expected = Start + facing * Vector3(1.0f, 0.0f, 2.0f);
    EXPECT_LT(Vector3::Distance(Flat(car->GetTransform().GetPosition()), expected), 0.3f);
    EXPECT_LT(Quaternion::Angle(car->GetTransform().GetRotation(), facing), 2.0f);
    EXPECT_EQ(robot->GetTransform().GetParent(), &car->GetTransform());
    EXPECT_TRUE(body.IsKinematic());
    EXPECT_FALSE(model.IsActiveSelf());
    EXPECT_FALSE(collider.GetGameObject().IsActiveSelf());
    EXPECT_TRUE(PlayerInteractionsManager::Instance().inVehicle);
    EXPECT_FALSE(transformer->transformating);
}

// ---- one health record for the robot and his car

TEST_F(TransformerTest, TheCarSharesHisHealthUntilHeTurnsBack)
{
    BarProbe& bar = runner.GetScene().CreateGameObject("Bar").AddComponent<BarProbe>();
    // The bar hangs on the health record and not on the robot, so a hit on the car reaches it
    // through the shared record.
    player->Health->StatDisplay = &bar;
    GameObject& car = FoldIntoCar();
    VehicleStatus& status = CarStatus(car);
    const float before = player->Health->Current;
    status.OnHit(DamageType::Bullet, nullptr, 30.0f, Vector3::Zero, Vector3::Zero, FullDamage);
    EXPECT_FLOAT_EQ(player->Health->Current, before - 30.0f);
    EXPECT_FLOAT_EQ(bar.current, before - 30.0f) << "the hero's bar shows the car's hit";

    Seconds(1.1f);
    transformer->Transform();
    Seconds(4.0f);
    ASSERT_EQ(transformer->currentForm, TransformerForm::Robot);
    EXPECT_FALSE(car.IsActiveSelf()) << "back in its pool";
    // Compares the pointers: two records with equal values would still count as separate.
    EXPECT_NE(status.Health, player->Health);
    EXPECT_FLOAT_EQ(status.Health->Current, status.Health->Max) << "a full record of its own";
    // Read again here, as his health may have changed in the seconds since the hit.
    const float standing = player->Health->Current;
    // The car is inactive in its pool but not destroyed, so the reference taken earlier still
    // reaches its status.
    status.OnHit(DamageType::Bullet, nullptr, 30.0f, Vector3::Zero, Vector3::Zero, FullDamage);
    EXPECT_FLOAT_EQ(player->Health->Current, standing) << "the pooled car no longer hurts him";
}

// Regeneration runs once a step wherever he is: on foot his own step, in the car the car's.
TEST_F(TransformerTest, HealthRegeneratesAtOneRateOnFootAndInTheCar)
{
    // Starts both measurements from the same 40 points. At 4 points a second, 32 steps are half a
    // second and give about 2 points.
    auto gainOverSteps = [this](int steps) {
        player->Health->Current = 40.0f;
        const float before = player->Health->Current;
        Frames(steps);
        return player->Health->Current - before;
    };
    player->Remote = false; // his own step ticks the record
    player->Health->RegenPerSecond = 4.0f;
    const float onFoot = gainOverSteps(32);
    FoldIntoCar();
    const float inCar = gainOverSteps(32);
    // Keeps the comparison below from passing with no regeneration at all, where both gains would
    // be zero.
    EXPECT_GT(onFoot, 0.0f);
    // One extra tick would add 4/64 = 0.0625 points, so the tolerance of 0.01 catches even a
    // single step counted twice or missed.
    EXPECT_NEAR(inCar, onFoot, 0.01f);
}

// ---- turning back

TEST_F(TransformerTest, TurningBackStandsHimWhereTheCarWasFacingItsWayOnTheGround)
{
    transformer->carOffset = Vector3(0.0f, 0.0f, 1.0f);
    GameObject& car = FoldIntoCar();
    Seconds(1.1f);
    const Quaternion turned = Quaternion::Euler(10, 70, 0); // nose a little down
    car.GetComponent<Rigidbody>()->SetRotation(turned);
    car.GetTransform().SetRotation(turned);
    // Copied before the attempt, because the car is back in its pool one frame later.
    const Vector3 carAt = car.GetTransform().GetPosition();
    transformer->Transform();
    Frames(1);
    EXPECT_EQ(robot->GetTransform().GetParent(), nullptr);
    EXPECT_FALSE(car.IsActiveSelf()) << "the car goes back as he starts to unfold";
    const Vector3 flatForward = Flat(turned * Vector3::Forward).Normalized();
    // The offset in his own axes: out of the car he stands upright, turned only about the vertical.
    const Vector3 upright = Quaternion::Euler(0, 70, 0) * Vector3(0, 0, 1);
    // The car stood one metre ahead of him, so he stands one metre behind its position. An offset
    // tilted with the car's 10 degrees would end about 0.17 m away, outside the 0.05 m allowed.
    EXPECT_LT(Vector3::Distance(robot->GetTransform().GetPosition(), carAt - upright), 0.05f);
    EXPECT_LT(Vector3::Angle(robot->GetTransform().GetForward(), flatForward), 1.0f);
    EXPECT_FALSE(PlayerInteractionsManager::Instance().inVehicle);
    // Covers the 3.54 s of the model played backwards; his body is dynamic again only after that.
    Seconds(3.6f);
    EXPECT_EQ(transformer->currentForm, TransformerForm::Robot);
    EXPECT_FALSE(robot->GetComponent<Rigidbody>()->IsKinematic());
    EXPECT_TRUE(transformer->robotModel->IsActiveSelf());
}

TEST_F(TransformerTest, ACarOnItsNoseLeavesHimFacingTheWayHeFaced)
{
    GameObject& car = FoldIntoCar();
    Seconds(1.1f);
    // Turned while he has no parent, then attached with his world pose kept, so his heading
    // differs from the car's.
    robot->GetTransform().SetParent(nullptr); // posed apart from the car, then seated again
    robot->GetTransform().SetRotation(Quaternion::Euler(0, 40, 0));
    robot->GetTransform().SetParent(&car.GetTransform(), true);
    // Pitched by 90 degrees, the car's forward is vertical and its flat part is practically zero,
    // below FlatForwardMin, so it gives no heading to stand him by.
    const Quaternion nose = Quaternion::Euler(90, 0, 0);
    car.GetComponent<Rigidbody>()->SetRotation(nose);
    car.GetTransform().SetRotation(nose);
    // Read after the car was tipped, since he is its child and turned along with it.
    const float yaw = robot->GetTransform().GetEulerAngles().y;
    transformer->Transform();
    Frames(1);
    // DeltaAngle takes the shorter way round, so 359.8 and 0.1 degrees count as 0.3 apart.
    EXPECT_NEAR(Mathf::DeltaAngle(robot->GetTransform().GetEulerAngles().y, yaw), 0.0f, 0.5f);
    EXPECT_NEAR(robot->GetTransform().GetEulerAngles().x, 0.0f, 0.5f) << "standing upright";
}

// ---- sounds of his own body's contacts

struct ContactCase
{
    const char* name;
    const char* layer;
    float mass; // 0: no body
    float speed;
    bool contacts;
    // The complete list of clips in order; empty means silence.
    std::vector<std::string> heard;
};

// The rows sit on the limits. A person at exactly 7 m/s is silent and at 7.01 is heard, so that
// limit is exclusive, while the loud crash begins at 30 itself. A body of exactly 5 kg is already
// too heavy to clatter, and on the Terrain layer even 40 m/s makes no sound.
const ContactCase ContactCases[] = {
    {"APersonAtSevenIsSilent", "Character", 70.0f, 7.0f, true, {}},
    {"APersonJustAboveSevenIsHit", "Character", 70.0f, 7.01f, true, {"SfxCarHitHuman"}},
    {"APropWithoutABodyJustBelowThirty", "SmallDynamic", 0.0f, 29.9f, true, {"SfxCarHit"}},
    {"APropWithoutABodyAtThirtyIsAStrongHit", "SmallDynamic", 0.0f, 30.0f, true, {"SfxStrongCarHit"}},
    {"AFiveKiloBodyIsSilent", "SmallDynamic", 5.0f, 12.0f, true, {}},
    {"TheStreetIsSilent", "Terrain", 0.0f, 40.0f, true, {}},
    {"NoContactPointsNoSound", "Character", 70.0f, 12.0f, false, {}},
};

class TransformerContacts : public TransformerTest, public testing::WithParamInterface<ContactCase>
{
protected:
    // Builds the contact by hand. The other object is placed 40 m up, away from the robot, so the
    // physics does not add a contact of its own.
    Collision Contact(const char* layer, float mass, float speed, bool contacts)
    {
        GameObject& other = MakeSolid(runner, layer, Vector3(0, 40, 0), Vector3::One, layer);
        Collision collision;
        collision.collider = other.GetComponent<BoxCollider>();
        if (mass > 0.0f)
        {
            Rigidbody& body = other.AddComponent<Rigidbody>();
            // Without gravity the body stays up there while frames pass.
            body.SetUseGravity(false);
            body.SetMass(mass);
            collision.rigidbody = &body;
        }
        collision.relativeVelocity = Vector3(speed, 0, 0);
        if (contacts)
            collision.contacts.push_back({Vector3(0.5f, 1, 0), Vector3(-1, 0, 0)});
        // Returned by value, but its collider and rigidbody point to objects of the scene, so it
        // is usable as long as those exist.
        return collision;
    }
};

TEST_P(TransformerContacts, SoundByWhatHeMeetsAndHowHard)
{
    const ContactCase& row = GetParam();
    transformer->OnContact(Contact(row.layer, row.mass, row.speed, row.contacts));
    // The log is filled in Frames, so a frame has to pass before the clips can be compared.
    Frames(1);
    EXPECT_EQ(sounds.Clips(), row.heard);
}

INSTANTIATE_TEST_SUITE_P(Contacts, TransformerContacts, testing::ValuesIn(ContactCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Borrows the fixture for its Contact helper. As a plain TEST_F it has no row, so GetParam must
// not be called here.
TEST_F(TransformerContacts, ALightPropClattersOnceInHalfASecond)
{
    Collision crate = Contact("SmallDynamic", 4.9f, 12.0f, true);
    Seconds(1.0f); // the pause from the start has run out
    transformer->OnContact(crate);
    Seconds(0.25f);
    transformer->OnContact(crate);
    Seconds(0.25f);
    EXPECT_EQ(Heard("SfxCarHitHuman"), 1);
    Seconds(0.3f);
    transformer->OnContact(crate);
    Frames(1);
    EXPECT_EQ(Heard("SfxCarHitHuman"), 2) << "a clatter again once the pause is over";
}

// ---- death and resurrection

TEST_F(TransformerTest, DeathMidFoldStopsItAndResurrectionStandsARobot)
{
    transformer->Transform();
    // One second is past the 0.3 s pose, so the transformation model is already out when he dies.
    Seconds(1.0f);
    player->Die();
    EXPECT_FALSE(transformer->transformating);
    EXPECT_FALSE(transformer->IsInited());
    EXPECT_FALSE(transformer->transformationModel->IsActiveSelf());
    // Of the 3.84 s fold 2.84 s were left; after 4 s a routine still running would have taken its
    // car.
    Seconds(4.0f);
    EXPECT_EQ(transformer->Car(), nullptr) << "the stopped fold takes no car";
    player->Resurrect();
    EXPECT_TRUE(transformer->IsInited());
    EXPECT_EQ(transformer->currentForm, TransformerForm::Robot);
    EXPECT_TRUE(transformer->robotModel->IsActiveSelf());
}

TEST_F(TransformerTest, DeathInTheCarLeavesTheCarNoHoldOnTheResurrectedHero)
{
    GameObject& car = FoldIntoCar();
    // Kept from before his death, so the same car can be hit after it has gone back to its pool.
    VehicleStatus& status = CarStatus(car);
    player->Die();
    ASSERT_TRUE(player->Dead);
    player->Resurrect();
    EXPECT_EQ(transformer->currentForm, TransformerForm::Robot);
    EXPECT_EQ(transformer->Car(), nullptr);
    EXPECT_FALSE(car.IsActiveSelf()) << "the car form goes back to its pool";
    EXPECT_NE(status.Health, player->Health);
    EXPECT_FLOAT_EQ(player->Health->Current, player->Health->Max);
    // Current was just found equal to Max, so a record still shared with the car would now show 30
    // points missing.
    status.OnHit(DamageType::Bullet, nullptr, 30.0f, Vector3::Zero, Vector3::Zero, FullDamage);
    EXPECT_FLOAT_EQ(player->Health->Current, player->Health->Max);
}

// ---- a robot NPC leaving the car it drove

TEST(TransformerNpcTest, ARobotLeavingHisCarStandsAndGoesForTheTargetWithHisSmartController)
{
    HeadlessRunner runner;
    runner.SetFixedDeltaTime(Step);
    TestStreet street(runner);
    TestProfileStore store{"transformer-npc"};
    GameObject& factions = runner.GetScene().CreateGameObject("FactionsManager");
    // The object is inactive while the component is added, so the relations are set before
    // activation lets it start.
    factions.SetActive(false);
    factions.AddComponent<FactionsManager>().PlayerDefaultRelations = {{Faction::Transformer, -10.0f}};
    factions.SetActive(true);
    HitEntity& hero = runner.GetScene().CreateGameObject("Hero").AddComponent<HitEntity>();
    // The faction is set before Initialization, so the entity is initialized with it in place.
    hero.Faction = Faction::Player;
    hero.Initialization(true);
    // Taken from the pool because leaving the car gives it back there.
    GameObject& car = street.pools.GetFromPool(Templates::Find("RobotCar")->GetRoot(), Vector3(0, 0, 10));
    GameObject* robot = Instantiate("RobotNPC", Vector3(0, 0, 10), Quaternion::Identity);
    ASSERT_NE(robot, nullptr);
    robot->GetTransform().SetParent(&car.GetTransform(), true);
    Transformer& transformer = *robot->GetComponent<Transformer>();
    runner.Step(2, Step);
    // No fold was played for him, so the form is set by hand; in the Car form the attempt below
    // unfolds him.
    transformer.currentForm = TransformerForm::Car;

    // The car is passed in, since this transformer did not take one itself, and the hero is the
    // target he goes for once he stands.
    transformer.Transform(&car, &hero);
    runner.Step(1, Step);
    EXPECT_EQ(robot->GetTransform().GetParent(), nullptr);
    EXPECT_FALSE(car.IsActiveSelf());
    runner.Step(static_cast<int>(3.6f / Step), Step);

    EXPECT_EQ(transformer.currentForm, TransformerForm::Robot);
    const BaseNPC& npc = *robot->GetComponent<BaseNPC>();
    // Asserted before the cast, so that a wrong controller type ends the test with a clear
    // message.
    ASSERT_EQ(npc.CurrentControllerType(), NPCControllerType::Smart);
    const auto* smart = dynamic_cast<const SmartHumanoidController*>(npc.CurrentController());
    ASSERT_NE(smart, nullptr);
    EXPECT_TRUE(smart->IsEnabled());
    EXPECT_TRUE(smart->IsBackToDummyLogic());
    const auto& targets = smart->GetTargets();
    // Looks for the hero by identity anywhere in the list, so other targets and their order do not
    // matter.
    EXPECT_TRUE(std::any_of(targets.begin(), targets.end(),
                            [&hero](const auto& entry) { return entry.Get() == &hero; }));
}
} // namespace
