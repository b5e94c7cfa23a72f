/*
 * Checks the NPC and controller templates as data, so that a broken link or number shows here and
 * not in play. The parameterised suites go through the models: one looks at their controllers,
 * bones and status, the other at temperament, faction and weapon set. MeleeStatesPlayed reads the
 * combat animator's transitions to tell which blows of those sets can land. The remaining tests
 * look at the smart controller's parts, the sight layer's collisions, the quiet controllers'
 * animators and the parameters the motor writes.
 */
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/population/BaseNPC.h"
#include "game/population/HumanoidStatusNPC.h"
#include "game/population/NPCSensor.h"
#include "game/population/SmartHumanoidCollisionTrigger.h"
#include "game/population/SmartHumanoidController.h"
#include "game/population/SpecificNPCLinks.h"
#include "game/population/WeaponForSmartHumanoidNPC.h"
#include "game/weapons/MeleeWeapon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace
{
// The parameter is the template's name.
class NpcTemplates : public testing::TestWithParam<const char*>
{
protected:
    HeadlessRunner runner;
};

// An NPC asked for a kind its template does not link throws at run time, in the middle of an alarm
// or a spawn: every kind it can be asked for is checked here instead.
TEST_P(NpcTemplates, LinkEveryKindTheyCanBeAskedForTheirBonesAndTheirBodies)
{
    // The template itself is inspected, not a copy, so nothing has to be spawned.
    Template* source = Templates::Find(GetParam());
    ASSERT_NE(source, nullptr);
    GameObject& root = source->GetRoot();
    const BaseNPC* npc = root.GetComponent<BaseNPC>();
    ASSERT_NE(npc, nullptr);
    // The quiet kind may repeat Simple, which is then just checked twice.
    for (NPCControllerType kind :
         {NPCControllerType::Simple, NPCControllerType::Smart, npc->QuietControllerType})
    {
        const BaseControllerNPC* controller = nullptr;
        // The first link of a kind decides: if its Controller is empty the check fails, even when
        // a later link of the same kind has one.
        for (const BaseNPC::NPCControllerLink& link : npc->Controllers)
            if (link.ControllerType == kind)
            {
                controller = link.Controller.Get();
                break;
            }
        EXPECT_NE(controller, nullptr) << ToString(kind);
    }
    const SpecificNPCLinks* links = npc->SpecificNpcLinks.Get();
    ASSERT_NE(links, nullptr);
    EXPECT_NE(links->Hips.Get(), nullptr);
    EXPECT_NE(links->Head.Get(), nullptr);
    EXPECT_NE(links->LeftHand.Get(), nullptr);
    EXPECT_NE(links->RightHand.Get(), nullptr);
    const HumanoidStatusNPC* status = root.GetComponent<HumanoidStatusNPC>();
    ASSERT_NE(status, nullptr);
    // It must be the component on this same root, not just some status.
    EXPECT_EQ(npc->StatusNpc.Get(), status);
    EXPECT_NE(status->Ragdoll.Get(), nullptr);
    EXPECT_NE(status->RagdollWakeUper.Get(), nullptr);
    // Aimed at the chest: at zero the crosshair would glide to the feet.
    EXPECT_NEAR(Vector3::Distance(status->NPCShootVectorOffset(), root.GetTransform().GetUp() * 1.3f), 0.0f,
                1e-4f);
    EXPECT_EQ(npc->RootModel.Get(), &root);
}

// The last argument names each case after its template, so a failure shows the model and not an
// index.
INSTANTIATE_TEST_SUITE_P(Models, NpcTemplates,
                         testing::Values("Citizen1", "Citizen2", "Citizen3", "PoliceOfficer", "Gangster1",
                                         "Gangster2", "Gangster3", "RobotNPC"),
                         [](const auto& info) { return std::string(info.param); });

// Who fights with what: a template without a set, or with an empty one, leaves its NPC unarmed.
struct ArmsCase
{
    // Names the template to look up and also the test case.
    const char* model;
    // The expected name of the object that UsingWeapons points to.
    const char* set;
    ActionType temperament;
    Faction faction;
};

class NpcArms : public testing::TestWithParam<ArmsCase>
{
protected:
    HeadlessRunner runner;
};

// The melee states a set's weapons choose, each of which the combat controller must play with the
// blow's behaviour on it: a state it lacks would be a swing that never hurts.
std::set<int> MeleeStatesPlayed()
{
    std::set<int> played;
    // The controller is kept in a local because base and the loops below refer into it.
    const auto controller = Instantiate("SmartHumanoidController")
                                ->GetComponent<SmartHumanoidController>()
                                ->AnimatorWithController->GetSharedController();
    const AnimatorLayer& base = controller->layers.at(0);
    // Transitions from any state are the ones counted; a melee state reached in another way would
    // not appear in the result.
    for (const AnimatorTransition& transition : base.machines.at(0).anyStateTransitions)
    {
        const AnimatorState& state = base.states.at(transition.target);
        // True when at least one behaviour on the target state is the one that starts the blow.
        bool hits = std::any_of(state.behaviours.begin(), state.behaviours.end(),
                                [](const AnimatorBehaviourEntry& entry) { return entry.type == "NPCMeleeHitAssistant"; });
        // A condition "Melee" equals 3 on a transition into such a state adds 3 to the result.
        // Other conditions on the same transition are passed over.
        for (const AnimatorCondition& condition : transition.conditions)
            if (hits && condition.parameterName == "Melee" && condition.mode == AnimatorConditionMode::Equals)
                played.insert(static_cast<int>(condition.threshold));
    }
    return played;
}

TEST_P(NpcArms, EachModelFightsWithItsSetAndEveryBlowOfItIsPlayed)
{
    GameObject& root = Templates::Find(GetParam().model)->GetRoot();
    const SpecificNPCLinks& links = *root.GetComponent<SpecificNPCLinks>();
    EXPECT_EQ(links.SmartActionType, GetParam().temperament);
    EXPECT_EQ(root.GetComponent<HumanoidStatusNPC>()->Faction, GetParam().faction);
    ASSERT_NE(links.UsingWeapons.Get(), nullptr);
    EXPECT_EQ(links.UsingWeapons->GetName(), GetParam().set);
    const GameObject& set = *links.UsingWeapons.Get();
    ASSERT_NE(set.GetComponent<WeaponForSmartHumanoidNPC>(), nullptr);
    // The true argument takes in inactive objects, so weapons that are switched off in the set
    // still count.
    EXPECT_FALSE(set.GetComponentsInChildren<Weapon>(true).empty()) << "an empty set fights unarmed";

    // The check goes one way: each blow of the set must be among the played states, while the
    // animator may have more. A set without melee weapons passes with nothing to compare.
    const std::set<int> played = MeleeStatesPlayed();
    for (const MeleeWeapon* melee : set.GetComponentsInChildren<MeleeWeapon>(true))
        for (const MeleeWeapon::MeleeAnim& blow : melee->MeleeAnimations)
            EXPECT_TRUE(played.count(static_cast<int>(blow.AnimationState)))
                << melee->GetGameObject().GetName() << " blow " << static_cast<int>(blow.AnimationState);
}

INSTANTIATE_TEST_SUITE_P(Models, NpcArms,
                         testing::Values(ArmsCase{"Citizen1", "FistsSet", ActionType::Neutral, Faction::Civilian},
                                         ArmsCase{"Citizen2", "FistsSet", ActionType::Neutral, Faction::Civilian},
                                         ArmsCase{"Citizen3", "FistsSet", ActionType::Coward, Faction::Civilian},
                                         ArmsCase{"PoliceOfficer", "PoliceSet", ActionType::Neutral, Faction::Police},
                                         ArmsCase{"Gangster1", "PistolSet", ActionType::Agressive, Faction::Gang},
                                         ArmsCase{"Gangster2", "BatSet", ActionType::Neutral, Faction::Gang},
                                         ArmsCase{"Gangster3", "PistolSet", ActionType::Neutral, Faction::Gang}),
                         [](const auto& info) { return std::string(info.param.model); });

// A trigger without a body of its own is part of the NPC's body: the root's components would then
// hear every contact of the 20 m sight sphere.
void ExpectOwnKinematicBody(const GameObject& trigger)
{
    // Looks on the trigger's own object, so a body on one of its parents does not count.
    const Rigidbody* body = trigger.GetComponent<Rigidbody>();
    // A failed ASSERT leaves this helper alone; the test that called it carries on.
    ASSERT_NE(body, nullptr) << trigger.GetName();
    EXPECT_TRUE(body->IsKinematic()) << trigger.GetName();
}

TEST(SmartControllerTemplate, LinksItsMotorWeaponsSensesAgentAndCombatAnimator)
{
    HeadlessRunner runner;
    GameObject& root = *Instantiate("SmartHumanoidController");
    const SmartHumanoidController& smart = *root.GetComponent<SmartHumanoidController>();
    ASSERT_NE(smart.AnimationController.Get(), nullptr);
    EXPECT_EQ(smart.AnimationController->GroundLayerMask, "Ground");
    // The two materials must stay apart: 0 lets the body slide, 1 makes it hold.
    EXPECT_EQ(smart.AnimationController->ZeroFrictionMaterial.dynamicFriction, 0.0f);
    EXPECT_EQ(smart.AnimationController->HighFrictionMaterial.dynamicFriction, 1.0f);
    ASSERT_NE(smart.WeaponController.Get(), nullptr);
    EXPECT_NE(smart.WeaponController->WeaponAudio.Get(), nullptr);
    ASSERT_NE(smart.NavMeshAgent.Get(), nullptr);
    EXPECT_FLOAT_EQ(smart.NavMeshAgent->GetRadius(), 0.4f);
    ASSERT_NE(smart.AutoAimTrigger.Get(), nullptr);
    EXPECT_TRUE(smart.AutoAimTrigger->IsTrigger());
    ExpectOwnKinematicBody(smart.AutoAimTrigger->GetGameObject());
    ASSERT_NE(smart.AnimatorWithController.Get(), nullptr);
    ASSERT_NE(smart.AnimatorWithController->GetController(), nullptr);
    EXPECT_EQ(smart.AnimatorWithController->GetController()->name, "NpcCombat");

    const std::vector<NPCSensor*> sights = root.GetComponentsInChildren<NPCSensor>(true);
    // Exactly one sight, which also makes the index 0 used below valid.
    ASSERT_EQ(sights.size(), 1u);
    // The link must lead to the controller of this same copy, otherwise its sight would feed
    // another one's targets.
    EXPECT_EQ(sights[0]->SmartNpcController.Get(), &smart);
    const SphereCollider& sphere = *sights[0]->GetGameObject().GetComponent<SphereCollider>();
    EXPECT_TRUE(sphere.IsTrigger());
    EXPECT_FLOAT_EQ(sphere.GetRadius(), 20.0f);
    // Layers are compared by number, looked up by name in the project's table.
    EXPECT_EQ(sights[0]->GetGameObject().GetLayer(), LayerTable::Project().NameToLayer("NPCSight"));
    ExpectOwnKinematicBody(sights[0]->GetGameObject());

    // A set, so two triggers for one side count once; the comparison at the end asks that all
    // three sides occur and no other kind.
    std::set<HumanoidSensorType> sides;
    for (const SmartHumanoidCollisionTrigger* side : root.GetComponentsInChildren<SmartHumanoidCollisionTrigger>(true))
    {
        sides.insert(side->SensorType);
        EXPECT_EQ(side->HumanoidController.Get(), &smart);
        EXPECT_EQ(side->GetGameObject().GetLayer(), LayerTable::Project().NameToLayer("CollisionSensor"));
        ExpectOwnKinematicBody(side->GetGameObject());
        // Half a metre up and clear of a 0.3 m capsule: the body itself must not block its own way.
        const Vector3 at = side->GetTransform().GetLocalPosition();
        EXPECT_FLOAT_EQ(at.y, 0.5f);
        // The larger of the two horizontal offsets is how far out the trigger sits. At 0.6 the
        // result is 0.35 and passes; at 0.5 it is 0.25 and fails.
        EXPECT_GE(std::max(std::abs(at.x), std::abs(at.z)) - 0.25f, 0.3f) << side->GetGameObject().GetName();
    }
    EXPECT_EQ(sides, (std::set<HumanoidSensorType>{HumanoidSensorType::Front, HumanoidSensorType::Right,
                                                    HumanoidSensorType::Left}));
}

// The sight sphere sees only what can be a target.
TEST(SmartControllerTemplate, TheSightLayerMeetsOnlyBodiesVehiclesAndRagdolls)
{
    HeadlessRunner runner;
    const LayerTable& layers = LayerTable::Project();
    const int sight = layers.NameToLayer("NPCSight");
    // A negative number is no usable layer, and the collision queries below would mean nothing
    // with it.
    ASSERT_GE(sight, 0);
    std::set<std::string> met;
    // Goes through the 32 layer numbers and leaves out those without a name.
    for (int layer = 0; layer < 32; ++layer)
        if (!layers.LayerToName(layer).empty() && layers.Collides(sight, layer))
            met.insert(layers.LayerToName(layer));
    // Compared as whole sets, so an extra layer fails the test just as a missing one does.
    EXPECT_EQ(met, (std::set<std::string>{"Character", "BigDynamic", "SmallDynamic"}));
}

// Back from a fight an NPC walks with its quiet controller's animator, not the fighter's.
TEST(SmartControllerTemplate, QuietControllersBringTheWalkBack)
{
    HeadlessRunner runner;
    for (const char* quiet : {"SimpleHumanoidController", "PedestrianHumanoidController"})
    {
        // Asked for by the base class, so one check serves both kinds of controller.
        const auto* controller = Instantiate(quiet)->GetComponent<BaseControllerNPC>();
        ASSERT_NE(controller, nullptr) << quiet;
        ASSERT_NE(controller->AnimatorWithController.Get(), nullptr) << quiet;
        ASSERT_NE(controller->AnimatorWithController->GetController(), nullptr) << quiet;
        // The name tells the walking animator from "NpcCombat", which the smart controller brings.
        EXPECT_EQ(controller->AnimatorWithController->GetController()->name, "NpcLocomotion") << quiet;
    }
}

// Every parameter the motor writes, for fists, a gun, a robot's smash and a seat, is one the combat
// controller has: a missing one would be logged and the animation would never hear of it.
TEST(SmartControllerTemplate, TheCombatAnimatorHasEveryParameterTheMotorWrites)
{
    HeadlessRunner runner;
    GameObject& body = runner.GetScene().CreateGameObject("Npc");
    // The NPC is put together by hand, with a body and an animator, and no template is involved.
    BaseNPC& npc = body.AddComponent<BaseNPC>();
    npc.NPCRigidbody = &body.AddComponent<Rigidbody>();
    npc.NPCAnimator = &body.AddComponent<Animator>();
    // Set before the motor is inited and moved, so that its writes go to the combat controller's
    // parameters.
    npc.NPCAnimator->SetController("NpcCombat");
    ASSERT_NE(npc.NPCAnimator->GetController(), nullptr);
    GameObject& motorObject = runner.GetScene().CreateGameObject("Motor");
    // The tag brings in the robot's case and is in place before Init.
    motorObject.SetTag("Robot");
    SmartHumanoidAnimationController& motor = motorObject.AddComponent<SmartHumanoidAnimationController>();
    motor.Init(npc);

    // Starts after the setup, so the check below concerns just the calls that follow.
    LogCapture log;
    SmartHumanoidAnimationController::Input input;
    // The first move has no blow, which leaves the shot as its attack.
    input.AttackState.MeleeAttackState = MeleeAttackState::None;
    input.AttackState.RangedAttackState = RangedAttackState::Shoot;
    motor.Move(input);
    // The same input is used again, so this move carries a punch with the ranged state still at
    // Shoot.
    input.AttackState.MeleeAttackState = MeleeAttackState::PunchRight1;
    motor.Move(input);
    motor.StartInCar(VehicleType::Car, false, false);
    // One check covers the three calls above: a write to an unknown parameter in any of them would
    // have left this message.
    EXPECT_FALSE(log.Contains(LogLevel::Error, "no such parameter"));
    // Asked for separately because the shooting state's behaviour writes "ShootSpeed" on entry,
    // and that behaviour does not run in this test.
    EXPECT_TRUE(npc.NPCAnimator->HasParameter(Animator::StringToHash("ShootSpeed")));
}
} // namespace
