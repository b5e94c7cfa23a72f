/*
 * Tests how the hero's skeleton is blended into a vehicle's seat skeleton and handed back when he
 * leaves. The fixture puts the hero, a parked car and an interactions manager into one headless
 * scene; small hand-built bone chains serve the cases that call the blend directly, and the others
 * take him into the car itself. The full path is a slide to the door, StartTweak, a blend that
 * advances as the runner steps, and an exit that returns his hips. WorstBone measures how far
 * apart two skeletons still are. The content test at the end checks model skeletons without the
 * fixture.
 */
#include "game/character/PlayerInteractionsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/character/AnimationController.h"
#include "game/character/HeroTestKit.h"
#include "game/character/Player.h"
#include "game/character/PlayerManager.h"
#include "game/character/SeatPoseTestKit.h"
#include "game/core/TestProfileStore.h"
#include "game/ui/InGameLogManager.h"
#include "game/vehicles/DrivableBike.h"
#include "game/vehicles/DrivableCar.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleSpecific.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// The hero beside the game's parked car, his interactions manager, and small bone chains to blend.
class SeatPoseTest : public testing::Test
{
protected:
    // The hero is already in the scene when this body runs, since members are built first. The
    // five steps then give the managers, the car and the hero some frames to start up before a
    // test body touches them.
    SeatPoseTest()
    {
        runner.GetScene().CreateGameObject("PlayerManager").AddComponent<PlayerManager>();
        interactions =
            &runner.GetScene().CreateGameObject("Interactions").AddComponent<PlayerInteractionsManager>();
        car = Instantiate("Car", Vector3(0, 0, 0), Quaternion::Identity)->GetComponent<DrivableCar>();
        runner.Step(5, 0.02f);
    }

    // hips -> spine -> chest, and a bone of the character's own beside the spine.
    Transform& Chain(const char* root, const Quaternion& turn, bool extra)
    {
        // All bones get the same world rotation, so below the root the local rotations come out as
        // identity. Two chains built with turns 60 degrees apart therefore differ by 60 degrees at
        // each partnered bone, not by a sum that grows down the chain.
        Transform& hips = Bone(root, nullptr, turn);
        Transform& spine = Bone("spine", &hips, turn);
        Bone("chest", &spine, turn);
        if (extra)
            Bone("cape", &hips, turn);
        return hips;
    }

    // The parent is set before the pose, so the offset counts from the parent: a bone sits 0.2 m
    // along its parent's up axis. With a null parent the bone is a root and the same offset counts
    // from the scene's origin.
    Transform& Bone(const char* name, Transform* parent, const Quaternion& turn)
    {
        Transform& bone = runner.GetScene().CreateGameObject(name).GetTransform();
        bone.SetParent(parent, false);
        bone.SetLocalPosition(Vector3(0, 0.2f, 0));
        bone.SetRotation(turn);
        return bone;
    }

    // Seated as the seat's walk would end: at the door, the car driven, the blend asked for.
    void Seat()
    {
        // Standing on the door already, he needs no slide, so InteractionWithVehicle has to leave
        // him in the vehicle by the time it returns. The slide test makes the same calls from 1 m
        // away and gets MovePlayerToVehicle instead.
        hero.hero.GetTransform().SetPosition(car->VehiclePoints.EnterFromPositions[0]->GetPosition());
        interactions->LastDrivableVehicle = car;
        interactions->tweakTimeOut = PlayerInteractionsManager::GetInTweakTimeOut;
        interactions->InteractionWithVehicle();
        // A failed ASSERT returns from this helper only, not from the test that called it; the
        // blend is then not started and the caller's own checks go on.
        ASSERT_TRUE(interactions->inVehicle);
        hero.driver.StartTweak();
    }

    // Declared before the hero and so destroyed after him: he is built on this runner and must not
    // outlive its scene.
    HeadlessRunner runner;
    TestProfileStore store{"seat-pose"};
    HeroOnGround hero{runner, Vector3(4, 0, 0)};
    // Points into the scene, as the car does; the fixture sets both in its constructor and deletes
    // neither.
    PlayerInteractionsManager* interactions = nullptr;
    DrivableCar* car = nullptr;
};

// One row of the blend table: the blend is called this many times with this tic on a pair of
// chains, and the largest angle left is held against the limit.
struct TicCase
{
    // Becomes the suffix of the test's name, so it has to be unique in the table and made of
    // letters and digits.
    const char* name;
    float tic;
    int calls;
    float worst; // degrees left between partners, at most
};

// 60 degrees apart: tic 1 copies at once; 0.2 closes a fifth of what is left each call.
const TicCase TicCases[] = {
    {"OneCopiesAtOnce", 1.0f, 1, 0.01f},
    {"AFifthLeavesFourFifths", 0.2f, 1, 48.5f},
    {"AFifthConverges", 0.2f, 40, 0.01f},
};

class SeatPoseTic : public SeatPoseTest, public testing::WithParamInterface<TicCase>
{
};

// One call at 0.2 leaves 60 * 0.8 = 48 degrees, which the bounds 47.5 and 48.5 enclose from both
// sides. Forty calls leave 60 * 0.8^40, about 0.008 degrees, just under the 0.01 allowed; fewer
// calls would not get there.
TEST_P(SeatPoseTic, EveryPartneredBoneClosesTheTicsShare)
{
    const Quaternion turned = Quaternion::Euler(60, 0, 0);
    Transform& character = Chain("hips", Quaternion::Identity, true);
    Transform& sample = Chain("hips", turned, false);
    // Only the character's chain has this bone. Its local rotation is checked, because its world
    // rotation changes with the hips that carry it.
    Transform& cape = *character.Find("cape");

    for (int i = 0; i < GetParam().calls; ++i)
        interactions->TweakingSkeleton(character, sample, GetParam().tic);

    EXPECT_LE(WorstBone(character, sample), GetParam().worst);
    if (GetParam().calls == 1 && GetParam().tic < 1.0f)
    {
        EXPECT_GE(WorstBone(character, sample), 47.5f) << "no more than the share";
    }
    EXPECT_FLOAT_EQ(Quaternion::Angle(cape.GetLocalRotation(), Quaternion::Identity), 0.0f)
        << "a bone without a partner keeps its pose";
}

INSTANTIATE_TEST_SUITE_P(Tics, SeatPoseTic, testing::ValuesIn(TicCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The tic of 1 would copy the pose in a single call, so hips that stay put in the first half are
// held by the transformer flag and not by a small step. The second half repeats the same call with
// only the flag changed.
TEST_F(SeatPoseTest, TheHipsTakeTheSeatsParentAndPoseButNeverATransformers)
{
    Transform& seatRig = Bone("SeatRig", nullptr, Quaternion::Identity);
    seatRig.SetPosition(Vector3(3, 1, 2));
    Transform& seatHips = Bone("hips", &seatRig, Quaternion::Euler(0, 90, 0));
    Transform& hips = Chain("hips", Quaternion::Identity, false);
    const Vector3 before = hips.GetPosition();

    hero.player.IsTransformer = true;
    interactions->MoveCharacterToSitPosition(hips, seatHips, 1.0f);
    EXPECT_EQ(hips.GetParent(), nullptr);
    EXPECT_EQ(hips.GetPosition(), before);

    hero.player.IsTransformer = false;
    interactions->MoveCharacterToSitPosition(hips, seatHips, 1.0f);
    EXPECT_EQ(hips.GetParent(), &seatRig);
    EXPECT_LT(Vector3::Distance(hips.GetPosition(), seatHips.GetPosition()), 1e-5f);
    EXPECT_LT(Quaternion::Angle(hips.GetRotation(), seatHips.GetRotation()), 0.01f);
}

// Both halves blend the same two chains with the same tic, so LastDrivableVehicle alone decides
// the flag. The bike goes first, so the car has to turn the flag on rather than find it set.
TEST_F(SeatPoseTest, HeSitsInACarButRidesTwoWheels)
{
    GameObject& bikeObject = runner.GetScene().CreateGameObject("Bike");
    DrivableBike& bike = bikeObject.AddComponent<DrivableBike>();
    Transform& character = Chain("hips", Quaternion::Identity, false);
    Transform& sample = Chain("hips", Quaternion::Euler(10, 0, 0), false);

    interactions->LastDrivableVehicle = &bike;
    interactions->TweakingSkeleton(character, sample, 0.2f);
    EXPECT_FALSE(interactions->sitInVehicle);

    interactions->LastDrivableVehicle = car;
    interactions->TweakingSkeleton(character, sample, 0.2f);
    EXPECT_TRUE(interactions->sitInVehicle);
}

// In the game's car: the slide ends exactly on the door, the blend takes his bones into the seat
// skeleton's pose within its 3 s, and getting out hands his hips back before the model is pooled.
TEST_F(SeatPoseTest, InTheCarHeSlidesOntoTheDoorBlendsIntoTheSeatAndGetsHisHipsBack)
{
    // Capturing starts before he is seated, so an error about the seat skeleton raised anywhere on
    // the way in or out is seen by the check at the end.
    LogCapture log;
    Transform& door = *car->VehiclePoints.EnterFromPositions[0].Get();
    hero.hero.GetTransform().SetPosition(door.GetPosition() + Vector3(1, 0, 0));
    interactions->LastDrivableVehicle = car;
    interactions->tweakTimeOut = PlayerInteractionsManager::GetInTweakTimeOut;
    interactions->InteractionWithVehicle();
    ASSERT_TRUE(interactions->MovePlayerToVehicle);
    // The cap of 100 frames, 2 s, turns a slide that never finishes into a failed check instead of
    // an endless loop.
    int frames = 0;
    for (; frames < 100 && interactions->MovePlayerToVehicle; ++frames)
        runner.Step(1, 0.02f);
    EXPECT_LT(frames, 100);
    // Compared without a tolerance: the slide has to finish by setting the door's position, not by
    // coming close to it.
    EXPECT_EQ(hero.hero.GetTransform().GetPosition(), door.GetPosition()) << "exactly on the door";

    Transform* seat = interactions->DriverHips();
    Transform* hips = interactions->CharacterHips();
    ASSERT_NE(seat, nullptr) << ErrorsOf(log);
    ASSERT_NE(hips, nullptr);
    hero.driver.StartTweak();
    runner.Step(1, 0.02f);
    EXPECT_TRUE(interactions->sitInVehicle) << "from the first blended frame";
    // With the frame before, 101 frames or 2.02 s have passed, so the blend must be close to the
    // seat yet still running. The 60 frames further down bring it to 3.22 s, past the limit.
    runner.Step(100, 0.02f);
    EXPECT_LT(WorstBone(*hips, *seat), 2.0f) << "every bone within 2 degrees of its partner";
    EXPECT_LT(Vector3::Distance(hips->GetPosition(), seat->GetPosition()), 0.05f);
    EXPECT_TRUE(hero.driver.TweakStart()) << "the blend runs its 3 s";
    runner.Step(60, 0.02f);
    EXPECT_FALSE(hero.driver.TweakStart()) << "and then ends";

    interactions->GetOutFromVehicle(false);
    EXPECT_FALSE(interactions->inVehicle);
    EXPECT_EQ(hips->GetParent(), interactions->SkeletonOfCharacter()) << "his hips are his own again";
    EXPECT_FALSE(log.Contains(LogLevel::Error, "seat skeleton")) << ErrorsOf(log);
}

// The seat skeleton comes with the model the car's controller brings: an instant seat must take the
// car before it looks for it, or he would sit there unposed with an error.
TEST_F(SeatPoseTest, AnInstantSeatPutsHisHipsOnTheSeatAtOnce)
{
    LogCapture log;
    // No frame is stepped between this call and the checks, so the whole pose has to be in place
    // when it returns. The tolerances are tighter than for the gradual blend for the same reason.
    interactions->InstantEnterVehicle(*car, false);

    Transform* seat = interactions->DriverHips();
    Transform* hips = interactions->CharacterHips();
    ASSERT_NE(seat, nullptr) << ErrorsOf(log);
    ASSERT_NE(hips, nullptr);
    EXPECT_EQ(hips->GetParent(), seat->GetParent());
    EXPECT_LT(Vector3::Distance(hips->GetPosition(), seat->GetPosition()), 1e-4f);
    EXPECT_LT(Quaternion::Angle(hips->GetRotation(), seat->GetRotation()), 0.01f);
    EXPECT_FALSE(log.Contains(LogLevel::Error, "seat skeleton")) << ErrorsOf(log);

    interactions->InstantExitVehicle();
    EXPECT_EQ(hips->GetParent(), interactions->SkeletonOfCharacter()) << "his hips are his own again";
}

TEST_F(SeatPoseTest, TakingTheCarIsLoggedWithItsModelsName)
{
    Seat();

    const std::vector<InGameLogManager::Line>& lines = InGameLogManager::Instance().GetLines();
    // Has to stop the test, since back() on an empty vector is undefined.
    ASSERT_FALSE(lines.empty());
    // The extra parentheses keep the macro from splitting its argument at the comma inside the
    // braces.
    EXPECT_EQ(lines.back(), (InGameLogManager::Line{MessageType::SitInCar, "Hatchback"}));
    EXPECT_FALSE(interactions->forceEnter) << "a parked car has nobody to drag out";
}

// Quests and the police ask where he is: the car while he drives it, his lying body, or himself.
TEST_F(SeatPoseTest, HisPositionIsHisCarsWhileHeDrivesThenHisBodysThenHisOwn)
{
    // The car is moved away from the hero first, so the positions compared below cannot agree by
    // chance.
    car->GetTransform().SetPosition(Vector3(0, 0, 20));
    EXPECT_FALSE(interactions->IsDrivingAVehicle());
    EXPECT_EQ(interactions->GetPlayerPosition(), hero.hero.GetTransform().GetPosition());

    Seat();
    EXPECT_TRUE(interactions->IsDrivingAVehicle());
    EXPECT_EQ(interactions->GetPlayerPosition(), car->GetTransform().GetPosition());

    // 4 s, longer than the 3 s blend, so he gets out of a finished seating and not from the middle
    // of one.
    runner.Step(200, 0.02f);
    interactions->GetOutFromVehicle(false);
    ASSERT_FALSE(interactions->IsDrivingAVehicle());
    hero.player.ReplaceOnRagdoll(true, false);
    ASSERT_NE(hero.player.GetRagdollHips(), nullptr);
    EXPECT_EQ(interactions->GetPlayerPosition(), hero.player.GetRagdollHips()->GetPosition());
}

// A tic of 0.001 closes a thousandth of the gap per blend call; after 150 calls, 0.999^150 or
// about 86 percent of it is left. The blend can therefore end only by its time limit, 150 frames
// of 0.02 s, and the check allows two frames either way.
TEST_F(SeatPoseTest, ABlendThatCannotConvergeStillEndsAtItsLimit)
{
    Seat();
    car->ToSitPositionLerpTic = 0.001f;
    int frames = 0;
    for (; frames < 400 && hero.driver.TweakStart(); ++frames)
        runner.Step(1, 0.02f);
    EXPECT_NEAR(frames * 0.02f, PlayerInteractionsManager::GetInTweakTimeOut, 0.05f);
    EXPECT_GT(WorstBone(*interactions->CharacterHips(), *interactions->DriverHips()), 2.0f) << "unconverged";
}

// The lookup is made twice and both times gives null, but the error count must be 1: a vehicle
// that was reported once stays quiet. The message has to carry the object's name so the vehicle
// can be found.
TEST_F(SeatPoseTest, AVehicleWithoutASeatSkeletonIsSaidOnceAndHeSitsUnblended)
{
    GameObject& bareObject = runner.GetScene().CreateGameObject("BareBike");
    DrivableBike& bare = bareObject.AddComponent<DrivableBike>();
    LogCapture log;

    EXPECT_EQ(interactions->GetDriverHips(bare), nullptr);
    EXPECT_EQ(interactions->GetDriverHips(bare), nullptr);

    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "BareBike"));
}

TEST_F(SeatPoseTest, HisSkeletonGoesToTheSeatsRigAndBackUnderHisModel)
{
    GameObject& bikeObject = runner.GetScene().CreateGameObject("Bike");
    DrivableBike& bike = bikeObject.AddComponent<DrivableBike>();
    Transform& rig = Bone("BikeRig", &bikeObject.GetTransform(), Quaternion::Identity);
    Transform& riderSkeleton = Bone("metarig", &rig, Quaternion::Identity);
    Bone("hips", &riderSkeleton, Quaternion::Identity);
    bike.metarig = &riderSkeleton;
    Seat(); // his own skeleton is known from the seating
    Transform* skeleton = interactions->SkeletonOfCharacter();
    ASSERT_NE(skeleton, nullptr);
    // LastDrivableVehicle is still the car here. This lookup is what hands the bike to the
    // manager, and the switch below then goes to the bike's rig.
    ASSERT_NE(interactions->GetDriverHips(bike), nullptr);

    interactions->SwitchSkeletons(true, false);
    EXPECT_EQ(skeleton->GetParent(), &rig);

    interactions->SwitchSkeletons(false, true);
    EXPECT_EQ(skeleton->GetParent(), &hero.hero.GetTransform());
    // Going back under the model is not enough: the local pose has to be reset too, or he would
    // keep an offset from the seat's rig.
    EXPECT_EQ(skeleton->GetLocalPosition(), Vector3::Zero);
    EXPECT_LT(Quaternion::Angle(skeleton->GetLocalRotation(), Quaternion::Identity), 0.01f);
}
} // namespace

// Every seat skeleton the game ships: the hero's limbs find their partners in it, and its hips sit on
// the seat where the player's driver status is placed.
TEST(SeatPoseContentTest, EverySeatSkeletonPartnersTheHerosLimbsAndSitsItsHipsOnTheSeat)
{
    HeadlessRunner runner;
    TestProfileStore store{"seat-pose-content"};
    HeroOnGround hero{runner, Vector3::Zero};
    Transform* heroHips = hero.player.GetHips();
    ASSERT_NE(heroHips, nullptr);
    for (const char* name : {"CarModel", "PoliceCarModel"})
    {
        GameObject* model = Instantiate(name, Vector3::Zero, Quaternion::Identity);
        ASSERT_NE(model, nullptr) << name;
        const VehicleSpecific* specific = model->GetComponent<VehicleSpecific>();
        ASSERT_NE(specific, nullptr) << name;
        ASSERT_NE(specific->PlayerSkeleton(), nullptr) << name;
        const Transform* seatHips = specific->PlayerSkeleton()->Find("metarig/hips");
        ASSERT_NE(seatHips, nullptr) << name;
        std::vector<std::string> unpartnered;
        // A std::function rather than auto, because the lambda calls itself by name.
        std::function<void(const Transform&, const Transform&, const std::string&)> walk =
            [&](const Transform& bone, const Transform& partner, const std::string& path) {
                for (std::size_t i = 0; i < bone.GetChildCount(); ++i)
                {
                    const Transform& child = bone.GetChild(i);
                    const std::string& childName = child.GetGameObject().GetName();
                    if (childName == "Block" || childName.find("Placeholder") != std::string::npos)
                        continue; // the stand-in's drawn boxes, and weapon and hook mounts: no limbs
                    // The walk goes down only through matched bones, so a missing bone is listed
                    // once by its path, such as "hips/spine", and its children are not listed as
                    // well.
                    if (const Transform* match = partner.Find(childName))
                        walk(child, *match, path + "/" + childName);
                    else
                        unpartnered.push_back(path + "/" + childName);
                }
            };
        walk(*heroHips, *seatHips, "hips");
        EXPECT_EQ(unpartnered, std::vector<std::string>{}) << name;
        // The driver position is kept in the model's own space and has to be brought into world
        // space before it is compared with the hips; they may lie up to 0.1 m apart.
        const Vector3 seat = model->GetTransform().TransformPoint(specific->PlayerDriverStatusPosition);
        EXPECT_LT(Vector3::Distance(seatHips->GetPosition(), seat), 0.1f) << name;
    }
}
