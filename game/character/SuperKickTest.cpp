/*
 * Plays the kick through in a simulated street and checks what it chooses, what a blow does to
 * each kind of target and what a press costs. The fixture builds the street, the hero and the
 * sounds; a typical test puts something ahead of him, steps a few frames so that the trigger
 * reports it, presses the button and steps past the delay. Time is counted in steps of 0.02 s, so
 * the half-second delay is 25 steps, and counts just below or above that are deliberate. Health,
 * stamina and the cool-down are set by hand where one rule must be tested alone.
 */
#include "game/character/SuperKick.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/input/CrossPlatformInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/character/FactionsManager.h"
#include "game/character/HeroTestKit.h"
#include "game/character/Human.h"
#include "game/character/Player.h"
#include "game/character/PlayerManager.h"
#include "game/character/PowerShield.h"
#include "game/character/Transformer.h"
#include "game/core/PoolManager.h"
#include "game/core/PseudoDynamicObject.h"
#include "game/core/TestProfileStore.h"
#include "game/economy/StatsManager.h"
#include "game/population/BaseNPC.h"
#include "game/population/BodyPartDamageReciever.h"
#include "game/population/EntityManager.h"
#include "game/population/HumanoidStatusNPC.h"
#include "game/population/RagdollDamageReciever.h"
#include "game/population/RagdollStatus.h"
#include "game/population/RagdollWakeUper.h"
#include "game/vehicles/DrivableCar.h"
#include "game/vehicles/DrivableMotorcycle.h"
#include "game/vehicles/DummyDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace
{
constexpr float Step = 0.02f;

// The hero from the game's template on a street, his kick switched on and its control a plain object,
// with the game's point sounds; what a test puts in front of him stands 1.3 m ahead.
class SuperKickTest : public testing::Test
{
public:
    // The kick gets its button before it is enabled; the three steps then let it start and fill
    // its ground and stamina flags.
    SuperKickTest()
    {
        factions.SetActive(false);
        factions.AddComponent<FactionsManager>();
        factions.SetActive(true);
        kick.SuperKickButton = &button;
        button.SetActive(false);
        kick.SetEnabled(true);
        runner.Step(3, Step);
    }

    CharacterStat& Stamina() { return street.player.stats->stamina; }

    void PowerShieldOn() { street.hero.GetComponentInChildren<PowerShield>()->SetActivePowerShield(true); }

    // A prop on the layer of street furniture, with no body: it stands until something breaks it loose.
    GameObject& MakeProp(const Vector3& position, const Vector3& size = Vector3(0.6f, 1.0f, 0.6f))
    {
        GameObject& prop = MakeSolid(runner, "Prop", position, size, "SmallDynamic");
        return prop;
    }

    // A loose crate floating at the push's height, so that no ground turns the blow into a tumble.
    Rigidbody& MakeCrate(const Vector3& position, float mass)
    {
        Rigidbody& crate = MakeProp(position).AddComponent<Rigidbody>();
        crate.SetMass(mass);
        crate.SetUseGravity(false);
        return crate;
    }

    // The fastest the body moves along the hero's forward over the next frames.
    float PeakForwardSpeed(const Rigidbody& body, int frames)
    {
        // Starts far below any real speed, so a body that only moves backwards still reports its
        // own peak and not 0.
        float peak = -1000.0f;
        for (int i = 0; i < frames; ++i)
        {
            runner.Step(1, Step);
            peak = std::max(peak, Vector3::Dot(body.GetVelocity(), Vector3::Forward));
        }
        return peak;
    }

    HumanoidStatusNPC& MakeCitizen(const Vector3& position)
    {
        // Turned by 180 degrees so that it faces the hero.
        GameObject& npc = street.pools.GetFromPool(Templates::Find("Citizen1")->GetRoot(), position,
                                                   Quaternion::Euler(0, 180, 0));
        return *npc.GetComponent<HumanoidStatusNPC>();
    }

    // The button is down for a single step and is released only after the update has read it, so
    // one call gives one press.
    void Press()
    {
        CrossPlatformInput::PressButton(SuperKick::SuperKickAxisName);
        runner.Step(1, Step);
        CrossPlatformInput::ReleaseButton(SuperKick::SuperKickAxisName);
    }

    // Press, then wait past the blow's half second.
    void KickAndWait()
    {
        // A failed ASSERT leaves only this helper. The calling test carries on, and its later
        // checks may fail as well.
        ASSERT_TRUE(kick.KickConditions()) << "nothing to kick";
        Press();
        // 30 steps are 0.6 s, so the blow lands with about five steps left for the body to move.
        runner.Step(30, Step);
    }

    // How many of the pooled sound objects now play the clip.
    int Heard(const std::string& clip)
    {
        // Room for 32 sources. The pool returns how many it filled, and the resize cuts off the
        // rest, which would be null pointers.
        std::vector<AudioSource*> sources(32);
        sources.resize(std::size_t(street.pools.GetItemInUse<AudioSource>(sources)));
        int count = 0;
        for (AudioSource* source : sources)
            count += source->GetClip() && source->GetClip()->GetName() == clip;
        return count;
    }

    // The members are built in this order: street needs runner, and kick is looked up under
    // street's hero. log comes last, so it starts only once the others are built.
    HeadlessRunner runner;
    TestProfileStore store{"super-kick"};
    HeroOnGround street{runner};
    GameObject& sounds = *Instantiate("PointSounds", Vector3::Zero, Quaternion::Identity);
    SuperKick& kick = *street.hero.GetComponentInChildren<SuperKick>(true);
    GameObject& button = runner.GetScene().CreateGameObject("KickButton");
    GameObject& factions = runner.GetScene().CreateGameObject("Factions");
    LogCapture log;
};

// setUp gets the prop already in place and runs before the test steps its ten frames.
struct ReadinessCase
{
    // Becomes part of the generated test's name, so it must be unique and free of spaces and
    // punctuation.
    const char* name;
    std::function<void(SuperKickTest&, GameObject& prop)> setUp;
    bool ready;
};

// Each row closes one gate of the control; a prop stands in the volume in every row but one.
const ReadinessCase ReadinessCases[] = {
    {"TargetInFront", [](SuperKickTest&, GameObject&) {}, true},
    {"NoTarget", [](SuperKickTest&, GameObject& prop) { Object::Destroy(prop); }, false},
    {"Stamina49", [](SuperKickTest& t, GameObject&) { t.Stamina().Current = 49; }, false},
    {"Stamina50", [](SuperKickTest& t, GameObject&) { t.Stamina().Current = 50; }, true},
    {"OriginBeyondFiveMetres",
     [](SuperKickTest&, GameObject& prop) {
         // The box still reaches into the volume; the thing itself stands too far off.
         prop.GetTransform().SetPosition(Vector3(0, 0.5f, 6.5f));
         // The origin is 6.5 m away, past the limit of 5, while the box centre lies at 6.5 - 5.2 =
         // 1.3 m, where the other props stand.
         prop.GetComponent<BoxCollider>()->SetCenter(Vector3(0, 0, -5.2f));
     },
     false},
    {"WalkingToACar", [](SuperKickTest& t, GameObject&) { t.street.player.MoveToCar = true; }, false},
    {"PlayerDisabled", [](SuperKickTest& t, GameObject&) { t.street.player.SetEnabled(false); }, false},
    {"TimerRunning", [](SuperKickTest& t, GameObject&) { t.kick.kickTimer = 2.0f; }, false},
    {"Transforming",
     [](SuperKickTest& t, GameObject&) { t.street.hero.AddComponent<Transformer>().transformating = true; },
     false},
    {"Swimming",
     [](SuperKickTest& t, GameObject&) {
         // The box is 3 m high and centred at 2.5 - 1.5 = 1 m, so the water reaches from -0.5 to
         // 2.5 m and covers the hero from the feet up.
         GameObject& water = MakeSolid(t.runner, "Pool", Vector3(0, 2.5f, 0), Vector3(20, 3, 20), "Water");
         // A trigger, so that the hero can stand inside the water instead of being pushed out of
         // it.
         water.GetComponent<BoxCollider>()->SetTrigger(true);
         water.GetComponent<BoxCollider>()->SetCenter(Vector3(0, -1.5f, 0));
     },
     false},
};

class SuperKickReadiness : public SuperKickTest, public testing::WithParamInterface<ReadinessCase>
{
};

TEST_P(SuperKickReadiness, TheControlShowsExactlyWhileReady)
{
    GameObject& prop = MakeProp(Vector3(0, 0.5f, 1.3f));
    GetParam().setUp(*this, prop);
    // Ten steps are 0.2 s, enough for the flags and the button to settle. The TimerRunning row
    // starts at 2 s and so still has about 1.8 s to go.
    runner.Step(10, Step);

    EXPECT_EQ(kick.KickConditions(), GetParam().ready);
    EXPECT_EQ(button.IsActiveSelf(), GetParam().ready);
}

INSTANTIATE_TEST_SUITE_P(Gates, SuperKickReadiness, testing::ValuesIn(ReadinessCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SuperKickTest, TheFirstThingFoundStaysTheTargetUntilItLeaves)
{
    GameObject& first = MakeProp(Vector3(-0.2f, 0.5f, 1.0f), Vector3(0.3f, 1, 0.3f));
    runner.Step(3, Step);
    // Enters while the first is held: isAbleToKick is already set, so OnTriggerStay passes it
    // over.
    GameObject& second = MakeProp(Vector3(0.2f, 0.5f, 1.4f), Vector3(0.3f, 1, 0.3f));
    runner.Step(3, Step);
    ASSERT_EQ(kick.lastTarget.Get(), &first);

    // Switching the first off counts as leaving the volume, which frees the choice. The second has
    // been inside all along, so it is a stay event that picks it up.
    first.SetActive(false);
    runner.Step(3, Step);

    EXPECT_EQ(kick.lastTarget.Get(), &second);
    EXPECT_TRUE(kick.KickConditions());
}

TEST_F(SuperKickTest, ATargetCarriedBeyondFiveMetresIsDroppedUntilANewOneEnters)
{
    // A long prop whose box stays in the volume as it is carried away.
    GameObject& pole = MakeProp(Vector3(0, 0.5f, 1.3f));
    // At z 1.3 the 12 m box reaches from -4.7 to 7.3, and at z 5.5 from -0.5 to 11.5, so it keeps
    // crossing the volume while its origin passes 5 m.
    pole.GetComponent<BoxCollider>()->SetSize(Vector3(0.3f, 1, 12));
    runner.Step(3, Step);
    ASSERT_TRUE(kick.KickConditions());

    pole.GetTransform().SetPosition(Vector3(0, 0.5f, 5.5f));
    runner.Step(3, Step);

    EXPECT_EQ(kick.lastTarget.Get(), nullptr);
    EXPECT_FALSE(kick.KickConditions());
    // The pole still reports stay events during these steps; droppedTarget is what keeps it from
    // being chosen again.
    runner.Step(5, Step);
    EXPECT_EQ(kick.lastTarget.Get(), nullptr) << "the same prop still inside is not picked again";

    // The bar covers the pole alone, so another object that enters can be chosen at once.
    MakeProp(Vector3(0, 0.5f, 1.0f), Vector3(0.3f, 1, 0.3f));
    runner.Step(3, Step);
    EXPECT_TRUE(kick.KickConditions());
}

TEST_F(SuperKickTest, APressKicksOnceAndTheNextWaitsThreeSeconds)
{
    Rigidbody& crate = MakeCrate(Vector3(0, 1.0f, 1.3f), 10.0f);
    runner.Step(3, Step);
    const float stamina = Stamina().Current;

    Press();

    // Still the full 3 s, because the press is handled in the update, after that step's fixed
    // countdown.
    EXPECT_FLOAT_EQ(kick.kickTimer, SuperKick::KickCooldown);
    EXPECT_TRUE(SuperKick::isInKickState);
    EXPECT_FLOAT_EQ(Stamina().Current, stamina - 50.0f);
    runner.Step(5, Step);
    EXPECT_TRUE(street.driver.MainAnimator->GetCurrentAnimatorStateInfo(0).IsName("Kick"));
    // The running cool-down hides the button although the crate is still in front.
    EXPECT_FALSE(button.IsActiveSelf());
    // 23 steps since the press make 0.46 s, just short of the blow; the three after them make 0.52
    // s, just past it.
    runner.Step(18, Step);
    EXPECT_EQ(crate.GetVelocity(), Vector3::Zero) << "hit before 0.5 s";
    runner.Step(3, Step);
    EXPECT_GT(crate.GetVelocity().z, 5.0f);
    EXPECT_FALSE(SuperKick::isInKickState);

    // Refilled so that low stamina cannot be what refuses the second press; the cool-down has to
    // do it.
    Stamina().Current = Stamina().Max;
    Rigidbody& next = MakeCrate(Vector3(0, 1.0f, 1.3f), 10.0f);
    runner.Step(5, Step);
    // About 0.6 s after the first press. The 30 steps that follow end at about 1.2 s, well within
    // the 3 s.
    Press();
    runner.Step(30, Step);
    EXPECT_EQ(next.GetVelocity(), Vector3::Zero) << "within 3 s of the last kick";
    // A refused press must cost nothing.
    EXPECT_FLOAT_EQ(Stamina().Current, Stamina().Max);
}

TEST_F(SuperKickTest, WithIgnoreMassALightAndAHeavyBodyFlyAlike)
{
    Rigidbody& light = MakeCrate(Vector3(0, 1.0f, 1.3f), 10.0f);
    runner.Step(3, Step);
    KickAndWait();
    // The crate floats without gravity, so this is still the speed the push gave it.
    const Vector3 lightSpeed = light.GetVelocity();
    // Clears the volume so that the heavy crate can become the target.
    Object::Destroy(light.GetGameObject());

    // Skips the cool-down instead of stepping through 3 s.
    kick.kickTimer = -1.0f;
    Stamina().Current = Stamina().Max;
    Rigidbody& heavy = MakeCrate(Vector3(0, 1.0f, 1.3f), 1000.0f);
    runner.Step(3, Step);
    KickAndWait();

    // (700 forward + 250 up) x the step x the ragdoll factor, whatever the mass.
    EXPECT_NEAR(lightSpeed.z, 700.0f * Step * kick.multipliers.ragdoll, 0.01f);
    // The push gives 700 x 0.02 = 14 m/s forward and 250 x 0.02 = 5 m/s up, each times the factor.
    // A crate has no hips above it, but KickOwnBody uses the ragdoll factor for it too.
    EXPECT_NEAR(lightSpeed.y, 250.0f * Step * kick.multipliers.ragdoll, 0.01f);
    EXPECT_NEAR(heavy.GetVelocity().z, lightSpeed.z, 0.01f);
    EXPECT_NEAR(heavy.GetVelocity().y, lightSpeed.y, 0.01f);
}

TEST_F(SuperKickTest, WithoutIgnoreMassTheForceIsTheSameForEveryBody)
{
    kick.IgnoreMass = false;
    Rigidbody& crate = MakeCrate(Vector3(0, 1.0f, 1.3f), 10.0f);
    runner.Step(3, Step);

    KickAndWait();

    // The force no longer grows with the mass, so the 10 kg divide it: 700 x 0.02 / 10 = 1.4 m/s,
    // times the factor.
    EXPECT_NEAR(crate.GetVelocity().z, 700.0f * Step / 10.0f * kick.multipliers.ragdoll, 0.01f);
}

TEST_F(SuperKickTest, ATargetPooledBeforeTheBlowOnlyEndsTheKick)
{
    Rigidbody& crate = MakeCrate(Vector3(0, 1.0f, 1.3f), 10.0f);
    runner.Step(3, Step);
    Press();
    crate.GetGameObject().SetActive(false);
    runner.Step(5, Step);
    // Handed out again elsewhere before the blow: another thing now, out of reach.
    crate.GetTransform().SetPosition(Vector3(0, 1.0f, 30.0f));
    // The same object is active again but under a new activation serial, so LiveTarget no longer
    // accepts it.
    crate.GetGameObject().SetActive(true);
    // With the five steps before, 30 have passed since the press, so the scheduled Kick has run.
    runner.Step(25, Step);

    EXPECT_FALSE(SuperKick::isInKickState);
    EXPECT_EQ(crate.GetVelocity(), Vector3::Zero);
    EXPECT_EQ(ErrorsOf(log), "");
}

TEST_F(SuperKickTest, AStaticPropBreaksLooseAndFlies)
{
    GameObject& bench = MakeProp(Vector3(0, 0.5f, 1.3f));
    // The bench has no Rigidbody on it or above it, so Kick gets past the body tests to the prop
    // branch.
    PseudoDynamicObject& prop = bench.AddComponent<PseudoDynamicObject>();
    runner.Step(3, Step);
    ASSERT_EQ(kick.lastTarget.Get(), &bench);

    KickAndWait();

    EXPECT_TRUE(prop.IsDynamic());
    ASSERT_NE(bench.GetComponent<Rigidbody>(), nullptr);
    // It started at 0.5 m, so it has risen by more than a metre in the few steps after the blow.
    EXPECT_GT(bench.GetTransform().GetPosition().y, 1.5f);
    EXPECT_EQ(Heard("SfxKickObj"), 1);
}

TEST_F(SuperKickTest, SomethingOfNoKnownKindIsLeftAlone)
{
    GameObject& thing = MakeProp(Vector3(0, 0.5f, 1.3f));
    runner.Step(3, Step);

    // KickConditions asks how far the target is, not what it is, so the press is accepted. Kick
    // then matches nothing and just ends the kick.
    KickAndWait();

    EXPECT_FALSE(SuperKick::isInKickState);
    EXPECT_EQ(thing.GetComponent<Rigidbody>(), nullptr);
    EXPECT_EQ(Heard("SfxKickObj") + Heard("SfxKickCar") + Heard("SfxKickHumen"), 0);
}

// OnTriggerStay has no test for the hero's own parts, so the rule rests on the volume not
// reporting them.
TEST_F(SuperKickTest, TheHerosOwnCollidersNeverBecomeTheTarget)
{
    PowerShieldOn();
    runner.Step(20, Step);

    EXPECT_EQ(kick.lastTarget.Get(), nullptr);
    EXPECT_FALSE(kick.isAbleToKick);
}
TEST_F(SuperKickTest, APersonBecomesAFlyingRagdollAndAKillIsMarkedAsTheKick)
{
    GameObject& walker = runner.GetScene().CreateGameObject("Walker");
    // Built while inactive, so that its ragdoll and health are set before it is switched on.
    walker.SetActive(false);
    walker.SetLayer(LayerTable::Project().NameToLayer("Character"));
    walker.GetTransform().SetPosition(Vector3(0, 0, 1.3f));
    walker.AddComponent<CapsuleCollider>().SetCenter(Vector3(0, 0.9f, 0));
    // With a body of its own the walker would end up in KickOwnBody if Kick did not test for Human
    // first.
    walker.AddComponent<Rigidbody>().SetMass(70.0f);
    Human& human = walker.AddComponent<Human>();
    human.specificRagdoll = &Templates::Find("Citizen1Ragdoll")->GetRoot();
    // 60 is less than the kick's 100, so the blow kills.
    human.Health->Setup(60.0f, 100.0f);
    walker.SetActive(true);
    runner.Step(3, Step);

    KickAndWait();

    EXPECT_FALSE(walker.IsActiveSelf());
    // KickHuman leaves the mark that Kick made, unlike the NPC path, which sets its own.
    EXPECT_EQ(human.KilledByAbillity, WeaponNameList::SuperKick);
    EXPECT_TRUE(human.IsDead());
    ASSERT_NE(human.GetCurrentRagdoll(), nullptr);
    EXPECT_EQ(Heard("SfxKickHumen"), 1);
    const Rigidbody* hips = human.GetCurrentRagdoll()->GetComponentInChildren<Rigidbody>();
    EXPECT_GT(PeakForwardSpeed(*hips, 20), 5.0f);
    EXPECT_FLOAT_EQ(kick.currentMultipler, kick.multipliers.human);
}

// The citizen as the street spawns it: its capsule on the status itself.
TEST_F(SuperKickTest, ACitizenTurnsOnTheHeroAndFliesOffAsARagdoll)
{
    HumanoidStatusNPC& status = MakeCitizen(Vector3(0, 0, 1.3f));
    // Enough to survive the blow: 150 - 100 leaves 50.
    status.Health->Setup(150.0f, 150.0f);
    runner.Step(3, Step);
    ASSERT_EQ(kick.lastTarget.Get(), &status.GetGameObject());

    KickAndWait();

    // Exactly 50 shows that the damage counts once, although both ReplaceOnRagdoll and OnHit take
    // it into account.
    EXPECT_FLOAT_EQ(status.Health->Current, 50.0f);
    EXPECT_EQ(status.KilledByAbillity, WeaponNameList::None);
    EXPECT_EQ(status.GetBaseNPC()->CurrentControllerType(), NPCControllerType::Smart);
    ASSERT_NE(status.GetRagdollHips(), nullptr);
    EXPECT_EQ(Heard("SfxKickHumen"), 1);
    const Rigidbody* hips = status.GetRagdollHips()->GetGameObject().GetComponent<Rigidbody>();
    EXPECT_GT(PeakForwardSpeed(*hips, 20), 5.0f);
    EXPECT_EQ(ErrorsOf(log), "");
}

TEST_F(SuperKickTest, ACitizenKilledThroughABodyPartIsMarkedAsAnAbility)
{
    HumanoidStatusNPC& status = MakeCitizen(Vector3(0, 0, 4.0f)); // its own capsule out of reach
    // With the capsule out of reach, this box is the way to the citizen: the blow gets there
    // through RerouteEntity.
    GameObject& part = MakeProp(Vector3(0, 1.0f, 1.3f), Vector3(0.4f, 0.4f, 0.4f));
    part.SetLayer(LayerTable::Project().NameToLayer("Character"));
    part.AddComponent<BodyPartDamageReciever>().RerouteEntity = &status;
    runner.Step(3, Step);
    ASSERT_EQ(kick.lastTarget.Get(), &part);

    KickAndWait();

    EXPECT_TRUE(EntityManager::Instance().EntityWasKilled(status));
    // Set by KickNpc on the rerouted citizen; the mark made in Kick would go to the part that was
    // hit.
    EXPECT_EQ(status.KilledByAbillity, WeaponNameList::Ability);
    EXPECT_EQ(Heard("SfxKickHumen"), 1);
}

TEST_F(SuperKickTest, ACitizenThatCannotFallIsHurtButStaysOnItsFeet)
{
    HumanoidStatusNPC& status = MakeCitizen(Vector3(0, 0, 1.3f));
    status.Health->Setup(150.0f, 150.0f);
    // Closes the ragdoll branch of KickNpc, push included. The damage comes from the OnHit after
    // that branch.
    status.Ragdollable = false;
    runner.Step(3, Step);

    KickAndWait();

    EXPECT_FLOAT_EQ(status.Health->Current, 50.0f);
    EXPECT_EQ(status.CurrentRagdoll(), nullptr);
    EXPECT_TRUE(status.GetGameObject().IsActiveSelf());
}

// A citizen knocked down where it stands (not by a kick), its ragdoll lying in the volume.
class SuperKickRagdollTest : public SuperKickTest
{
public:
    // The base fixture is complete and status is already made when this body runs. The five steps
    // at the end let the volume pick up a bone before the test begins.
    SuperKickRagdollTest()
    {
        status.Health->Setup(150.0f, 150.0f);
        runner.Step(2, Step);
        status.ReplaceOnRagdoll(true);
        ragdoll = status.CurrentRagdoll();
        wakeUper = status.CurrentWakeUper();
        hips = status.GetRagdollHips()->GetGameObject().GetComponent<Rigidbody>();
        runner.Step(5, Step);
    }

    // What the ragdolls' owner fits on every bone.
    void FitReceivers()
    {
        RagdollStatus* lying = ragdoll->GetComponentInChildren<RagdollStatus>();
        for (Rigidbody* bone : ragdoll->GetComponentsInChildren<Rigidbody>())
        {
            RagdollDamageReciever& receiver = bone->GetGameObject().AddComponent<RagdollDamageReciever>();
            receiver.RdStatus = lying;
            // KickOwnBody follows this from the bone to the root, where it looks for the wake-up
            // component.
            receiver.rootParent = ragdoll;
        }
    }

    HumanoidStatusNPC& status = MakeCitizen(Vector3(0, 0, 1.3f));
    GameObject* ragdoll = nullptr;
    RagdollWakeUper* wakeUper = nullptr;
    Rigidbody* hips = nullptr;
};

TEST_F(SuperKickRagdollTest, ALimbWithAReceiverIsHurtAndKnockedFlatButNotThrown)
{
    ASSERT_NE(wakeUper, nullptr);
    FitReceivers();
    // A state other than Ragdolled is needed for KickOwnBody to knock the body down again; left
    // lying, the check below would prove nothing.
    wakeUper->CurrentState = RagdollWakeUper::RagdollState::Animated; // getting up
    ASSERT_TRUE(kick.KickConditions());
    Press();
    // 26 steps are 0.52 s, just past the blow, so the speed is measured from its first effect on.
    runner.Step(26, Step);

    EXPECT_EQ(wakeUper->CurrentState, RagdollWakeUper::RagdollState::Ragdolled);
    EXPECT_TRUE(EntityManager::Instance().EntityWasKilled(status)) << "1000 through the lying body kills it";
    EXPECT_FALSE(SuperKick::isInKickState);
    EXPECT_EQ(Heard("SfxKickHumen"), 1);
    EXPECT_LT(PeakForwardSpeed(*hips, 10), 2.0f) << "not thrown";
}

TEST_F(SuperKickRagdollTest, ABoneWithoutOneThrowsTheHipsAndEndsTheRagdollAsDead)
{
    ASSERT_NE(kick.lastTarget.Get(), nullptr);
    // The lying body fits receivers on its key limbs: the bone in front must be left without one.
    if (RagdollDamageReciever* fitted = kick.lastTarget->GetComponent<RagdollDamageReciever>())
        Object::DestroyImmediate(*fitted);
    ASSERT_EQ(kick.lastTarget->GetComponentInParent<HumanoidStatusNPC>(), nullptr);
    ASSERT_TRUE(kick.KickConditions());
    Press();
    // Stops at 0.48 s, before the blow, so that it falls within the five steps of PeakForwardSpeed
    // and the full speed is caught.
    runner.Step(24, Step);

    EXPECT_GT(PeakForwardSpeed(*hips, 5), 5.0f);
    EXPECT_EQ(Heard("SfxKickHumen"), 1);
    // This path calls no OnHit; the death comes with DeInitRagdoll.
    EXPECT_TRUE(EntityManager::Instance().EntityWasKilled(status));
}

TEST_F(SuperKickTest, AParkedCarIsShovedAwayWithItsBrakesOff)
{
    GameObject& car = street.pools.GetFromPool(Templates::Find("Car")->GetRoot(), Vector3(0, 0, 2.3f),
                                               Quaternion::Euler(0, 90, 0));
    runner.Step(10, Step);
    // Which part of the car the volume reports first is left open; it is enough that there is one.
    ASSERT_NE(kick.lastTarget.Get(), nullptr);

    KickAndWait();

    for (const WheelCollider* wheel : car.GetComponentsInChildren<WheelCollider>(true))
        EXPECT_EQ(wheel->brakeTorque, 0.0f);
    EXPECT_FLOAT_EQ(kick.currentMultipler, kick.multipliers.car);
    // One sound comes from the car branch of KickVehicle, the other from the end it shares with
    // the motorcycle.
    EXPECT_EQ(Heard("SfxKickCar"), 2);
    EXPECT_GT(PeakForwardSpeed(*car.GetComponent<Rigidbody>(), 10), 3.0f);
}

TEST_F(SuperKickTest, AMotorcycleLosesItsRiderAndItsConstraints)
{
    GameObject& bike = runner.GetScene().CreateGameObject("Bike");
    bike.SetActive(false);
    bike.SetLayer(LayerTable::Project().NameToLayer("BigDynamic"));
    bike.GetTransform().SetPosition(Vector3(0, 0.6f, 1.6f));
    // The collider sits on a child without a body, so Kick finds the bike's body above it. On the
    // bike itself it would lead to KickOwnBody.
    GameObject& frame = runner.GetScene().CreateGameObject("Frame");
    frame.SetLayer(bike.GetLayer());
    frame.GetTransform().SetParent(&bike.GetTransform(), false);
    frame.AddComponent<BoxCollider>().SetSize(Vector3(1.8f, 1.0f, 0.5f));
    Rigidbody& body = bike.AddComponent<Rigidbody>();
    body.SetMass(200.0f);
    body.SetUseGravity(false);
    // Frozen at first, so that the lifted constraints can be seen after the kick.
    body.SetConstraints(FreezeRotation);
    bike.AddComponent<DrivableMotorcycle>();
    GameObject& riderPrefab = runner.GetScene().CreateGameObject("Rider");
    // Stays inactive, as it only serves the pool as a template for the rider.
    riderPrefab.SetActive(false);
    riderPrefab.AddComponent<DummyDriver>();
    GameObject& rider = street.pools.GetFromPool(riderPrefab, Vector3(0, 1, 1.6f), Quaternion::Identity);
    rider.GetTransform().SetParent(&bike.GetTransform());
    DummyDriver& driver = *rider.GetComponent<DummyDriver>();
    // Puts the rider in the seat by hand, as no boarding is played here.
    driver.initedDriverModel = &runner.GetScene().CreateGameObject("SeatedModel");
    driver.driverOnVehicle = true;
    bike.SetActive(true);
    runner.Step(3, Step);

    KickAndWait();

    EXPECT_EQ(body.GetConstraints(), RigidbodyConstraintsNone);
    EXPECT_FALSE(rider.IsActiveSelf()) << "thrown off";
    EXPECT_FLOAT_EQ(kick.currentMultipler, kick.multipliers.motorcycle);
    // Only the shared end of KickVehicle sounds here, not the car branch.
    EXPECT_EQ(Heard("SfxKickCar"), 1);
    EXPECT_GT(body.GetVelocity().z, 5.0f);
}
TEST_F(SuperKickTest, ASwitchedModelTakesTheControlAndTheDefaultKickStartsAfresh)
{
    PlayerManager& manager =
        runner.GetScene().CreateGameObject("PlayerManager").AddComponent<PlayerManager>();
    MakeProp(Vector3(0, 0.5f, 1.3f));
    runner.Step(5, Step);
    ASSERT_TRUE(button.IsActiveSelf());

    manager.SwitchPlayer(Templates::Find("Player")->GetRoot(), Vector3(10, 0, 0));

    const SuperKick* switched = manager.Player()->GetGameObject().GetComponentInChildren<SuperKick>(true);
    ASSERT_NE(switched, nullptr);
    // The two kicks share one button object, which the new model's kick must now hold.
    EXPECT_EQ(switched->SuperKickButton.Get(), &button);
    EXPECT_FALSE(button.IsActiveSelf());
    // No frame is stepped between the switch and the last check, so these show the state straight
    // after each call; a later stay event could choose the prop again.
    EXPECT_FALSE(kick.isAbleToKick);

    manager.ResetPlayer();
    EXPECT_FALSE(kick.isAbleToKick);
    EXPECT_FALSE(button.IsActiveSelf());
    EXPECT_EQ(ErrorsOf(log), "");
}
} // namespace
