#include "game/population/RagdollTestKit.h"

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "game/population/RagdollDamageReciever.h"
#include "game/population/RagdollDrowning.h"
#include "game/population/RagdollMark.h"
#include "game/weapons/Explosion.h"

#include <gtest/gtest.h>

namespace
{
struct CheckCase
{
    const char* name;
    bool player;
    float speed; // m/s of every limb
    bool downAtOneSecond;
    bool downAtTwoSeconds;
};

const CheckCase CheckCases[] = {
    {"AnNpcMovingAtTwoTenthsStaysDown", false, 0.2f, true, true},
    {"ThePlayerMovingAtTwoTenthsGetsUp", true, 0.2f, false, false},
    {"AnNpcMovingAtFiveHundredthsGetsUp", false, 0.05f, false, false},
};

class RagdollCheck : public RagdollFixture, public testing::WithParamInterface<CheckCase>
{
};

// The first check comes a second after the knock-down, then one a second.
TEST_P(RagdollCheck, TheLimbsSpeedDecidesWhetherTheBodyGetsUp)
{
    const CheckCase& row = GetParam();
    GameObject& citizen = runner.GetScene().CreateGameObject("Citizen");
    citizen.SetActive(false);
    HumanoidStatusNPC& npc = citizen.AddComponent<HumanoidStatusNPC>();
    RagdollWakeUper& wake = TakeRagdoll(Vector3(0, 5, 0));
    Drift(Vector3(row.speed, 0, 0));
    wake.Init(row.player ? hero.GetGameObject() : citizen, 100.0f, 80.0f, npc.Defence, Faction::Civilian);

    StepSeconds(1.1f);
    EXPECT_EQ(wake.CurrentState == RagdollWakeUper::RagdollState::Ragdolled, row.downAtOneSecond);
    Drift(Vector3(row.speed, 0, 0));
    StepSeconds(1.0f);
    if (row.downAtOneSecond)
    {
        EXPECT_EQ(wake.CurrentState == RagdollWakeUper::RagdollState::Ragdolled, row.downAtTwoSeconds);
    }
}

INSTANTIATE_TEST_SUITE_P(Speeds, RagdollCheck, testing::ValuesIn(CheckCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The body lies face up across the street, head toward +X: the get-up from the back plays, the root
// turns to lie along the body and lands on what is under the hips, or keeps its height over nothing.
struct GroundCase
{
    const char* name;
    Vector3 lyingAt;  // the hips
    float stepHeight; // a box under the body up to this height; 0 for the plane alone
    float expectedRootHeight;
};

const GroundCase GroundCases[] = {
    {"OnThePlane", Vector3(0, 0.15f, 0), 0.0f, 0.0f},
    {"OnAStep", Vector3(0, 1.15f, 0), 1.0f, 1.0f},
    {"OverNothingButItself", Vector3(300, 20.15f, 0), 0.0f, 20.0f},
};

class RagdollGround : public RagdollFixture, public testing::WithParamInterface<GroundCase>
{
};

TEST_P(RagdollGround, TheBlendPlacesTheRootTurnsItAndHandsOverToTheClip)
{
    const GroundCase& row = GetParam();
    if (row.stepHeight > 0.0f)
        AddBox("Step", Vector3(0, row.stepHeight * 0.5f, 0), Vector3(10, row.stepHeight, 10));
    GameObject& citizen = runner.GetScene().CreateGameObject("Citizen");
    citizen.SetActive(false);
    HumanoidStatusNPC& npc = citizen.AddComponent<HumanoidStatusNPC>();
    RagdollWakeUper& wake = TakeRagdoll(Vector3(row.lyingAt.x, row.lyingAt.y - 0.95f, row.lyingAt.z));
    Drift(Vector3::Zero);
    Hips().SetPositionAndRotation(row.lyingAt, Quaternion::Euler(-88.0f, 90.0f, 0.0f));
    const Vector3 head = Limb("head").GetTransform().GetPosition();
    const Vector3 feet =
        (Limb("shin.L").GetTransform().GetPosition() + Limb("shin.R").GetTransform().GetPosition()) * 0.5f;
    wake.Init(citizen, 100.0f, 80.0f, npc.Defence, Faction::Civilian);
    Animator& animator = *ragdoll->GetComponent<Animator>();

    wake.SetRagdollWakeUpStatus(true);
    ASSERT_EQ(wake.CurrentState, RagdollWakeUper::RagdollState::BlendToAnim);
    EXPECT_TRUE(animator.GetBool("GetUpFromBack")) << "face up";
    EXPECT_FALSE(animator.GetBool("GetUpFromChest"));
    for (const Ref<Rigidbody>& limb : wake.GetComponent<RagdollStatus>()->Rigidbodies())
        EXPECT_TRUE(limb->IsKinematic()) << "the animator poses the limbs";

    const float start = Time::CurrentTime();
    auto stepTo = [&](float seconds) {
        while (Time::CurrentTime() - start < seconds - 0.001f)
            runner.Step(0.01f);
    };
    stepTo(0.01f);
    const Transform& root = ragdoll->GetTransform();
    EXPECT_NEAR(root.GetPosition().y, row.expectedRootHeight, 0.05f);
    EXPECT_NEAR(
        Vector3(root.GetPosition().x - row.lyingAt.x, 0, root.GetPosition().z - row.lyingAt.z).Magnitude(),
        0.0f, 0.3f)
        << "under the hips";
    stepTo(0.05f);
    EXPECT_NEAR(wake.BlendWeight(), 1.0f, 0.021f);
    stepTo(0.30f);
    EXPECT_NEAR(wake.BlendWeight(), 0.5f, 0.021f);
    stepTo(0.56f);
    EXPECT_EQ(wake.BlendWeight(), 0.0f);
    EXPECT_EQ(wake.CurrentState, RagdollWakeUper::RagdollState::Animated);
    EXPECT_NEAR(Mathf::DeltaAngle(0.0f, root.GetEulerAngles().x), 0.0f, 0.01f);
    EXPECT_NEAR(Mathf::DeltaAngle(0.0f, root.GetEulerAngles().z), 0.0f, 0.01f);
    EXPECT_FALSE(animator.GetBool("GetUpFromBack"));
    EXPECT_FALSE(animator.GetBool("GetUpFromChest"));
    // Rising along the line the body lay on, not along the root's first heading.
    Vector3 lying = head - feet;
    lying.y = 0.0f;
    Vector3 rising =
        Limb("head").GetTransform().GetPosition() -
        (Limb("shin.L").GetTransform().GetPosition() + Limb("shin.R").GetTransform().GetPosition()) * 0.5f;
    rising.y = 0.0f;
    EXPECT_GT(Vector3::Dot(lying.Normalized(), rising.Normalized()), 0.9f);

    const Vector3 rootAt = root.GetPosition();
    stepTo(0.55f + 1.55f);
    EXPECT_TRUE(wake.GetGameObject().IsActiveInHierarchy()) << "the clip still plays";
    stepTo(0.55f + 1.65f);
    EXPECT_FALSE(wake.GetGameObject().IsActiveInHierarchy()) << "replaced once the clip has played";
    EXPECT_TRUE(citizen.IsActiveSelf());
    const Vector3 stands = citizen.GetTransform().GetPosition();
    EXPECT_NEAR(Vector3(stands.x - rootAt.x, 0, stands.z - rootAt.z).Magnitude(), 0.0f, 0.01f)
        << "where the body stood up";
    EXPECT_FALSE(ragdoll->IsActiveSelf()) << "an NPC's ragdoll goes back at once";
}

INSTANTIATE_TEST_SUITE_P(Grounds, RagdollGround, testing::ValuesIn(GroundCases),
                         [](const auto& info) { return std::string(info.param.name); });

class RagdollStatesTest : public RagdollFixture
{
protected:
    RagdollStatesTest() { citizen.SetActive(false); }

    RagdollWakeUper& LyingCitizen(const Vector3& at = Vector3(0, 5, 0))
    {
        RagdollWakeUper& wake = TakeRagdoll(at);
        Drift(Vector3::Zero);
        wake.Init(citizen, 1000.0f, 1000.0f, ::Defence(), Faction::Civilian);
        return wake;
    }
    void HitTheChest(float damage)
    {
        Rigidbody& chest = Limb("chest");
        chest.GetComponent<RagdollDamageReciever>()->OnHit(DamageType::Bullet, nullptr, damage,
                                                           chest.GetPosition(), Vector3::Forward);
    }

    GameObject& citizen = runner.GetScene().CreateGameObject("Citizen");
    HumanoidStatusNPC& npc = citizen.AddComponent<HumanoidStatusNPC>();
};

// Each state with each call: down only from standing, up only from lying; a hit knocks a standing NPC
// body back down and cancels its replacement, and leaves one getting up alone.
TEST_F(RagdollStatesTest, EachStateAnswersOnlyItsOwnCall)
{
    RagdollWakeUper& wake = LyingCitizen();
    using State = RagdollWakeUper::RagdollState;
    wake.SetRagdollWakeUpStatus(false);
    EXPECT_EQ(wake.CurrentState, State::Ragdolled) << "already down";
    wake.SetRagdollWakeUpStatus(true);
    EXPECT_EQ(wake.CurrentState, State::BlendToAnim);
    wake.SetRagdollWakeUpStatus(true);
    EXPECT_EQ(wake.CurrentState, State::BlendToAnim) << "already getting up";
    HitTheChest(1.0f);
    EXPECT_EQ(wake.CurrentState, State::BlendToAnim) << "a hit does not stop the blend";
    StepSeconds(0.6f);
    ASSERT_EQ(wake.CurrentState, State::Animated);
    wake.SetRagdollWakeUpStatus(true);
    EXPECT_EQ(wake.CurrentState, State::Animated) << "already up";

    HitTheChest(1.0f);
    EXPECT_EQ(wake.CurrentState, State::Ragdolled) << "a hit while standing knocks him down";
    EXPECT_FALSE(ragdoll->GetComponent<Animator>()->IsEnabled());
    for (const Ref<Rigidbody>& limb : wake.GetComponent<RagdollStatus>()->Rigidbodies())
        EXPECT_FALSE(limb->IsKinematic()) << "the limbs fall freely again";
    Drift(Vector3(1, 0, 0)); // kept moving, so the check keeps him down
    StepSeconds(2.0f);
    EXPECT_TRUE(citizen.IsActiveSelf() == false) << "the pending replacement was cancelled";
    EXPECT_TRUE(wake.GetGameObject().IsActiveInHierarchy());
}

// A hit or a blast while the body blends back into its get-up leaves the get-up going (the body is
// hurt but not thrown); the same a moment after the blend, while the get-up clip plays, throws it
// down again, its limbs taking the push.
struct KnockCase
{
    const char* name;
    bool blast;
    bool gettingUp; // still blending; else just up
};

const KnockCase KnockCases[] = {
    {"HitWhileBlending", false, true},
    {"BlastWhileBlending", true, true},
    {"HitJustAfterTheBlend", false, false},
    {"BlastJustAfterTheBlend", true, false},
};

class RagdollKnock : public RagdollStatesTest, public testing::WithParamInterface<KnockCase>
{
protected:
    // A blast of the game's shot layers, 2 m behind the point, pushing along forward.
    void BlastBehind(const Vector3& point)
    {
        GameObject& blastTemplate = runner.GetScene().CreateGameObject("Blast");
        blastTemplate.SetActive(false);
        Explosion& blast = blastTemplate.AddComponent<Explosion>();
        blast.AffectedLayerMask = "Shooting";
        blast.ExplosionBlockerLayerMask = "ExplosionBlockers";
        blast.MaxDamage = 20.0f;
        pools.GetFromPool<Explosion>(blastTemplate, point - Vector3::Forward * 2.0f, Quaternion::Identity)
            ->Init(nullptr, {});
    }
};

TEST_P(RagdollKnock, AGetUpIsThrownDownOnlyOnceTheBlendIsOver)
{
    const KnockCase& row = GetParam();
    using State = RagdollWakeUper::RagdollState;
    RagdollWakeUper& wake = LyingCitizen();
    wake.SetRagdollWakeUpStatus(true);
    StepSeconds(row.gettingUp ? 0.2f : 0.6f);
    ASSERT_EQ(wake.CurrentState, row.gettingUp ? State::BlendToAnim : State::Animated);
    const RagdollStatus& body = *wake.GetComponent<RagdollStatus>();
    const float health = body.Health->Current;
    Rigidbody& hips = Limb("hips");

    if (row.blast)
        BlastBehind(hips.GetPosition());
    else
        HitTheChest(10.0f);
    runner.StepPhysics(1);

    EXPECT_LT(body.Health->Current, health) << "hurt either way";
    if (row.gettingUp)
    {
        EXPECT_EQ(wake.CurrentState, State::BlendToAnim);
        EXPECT_TRUE(hips.IsKinematic()) << "the get-up still poses him";
        StepSeconds(0.4f);
        EXPECT_EQ(wake.CurrentState, State::Animated) << "and the blend ends on time";
        return;
    }
    EXPECT_EQ(wake.CurrentState, State::Ragdolled);
    EXPECT_FALSE(hips.IsKinematic());
    EXPECT_GT(hips.GetVelocity().z, 0.3f) << "thrown along the push";
}

INSTANTIATE_TEST_SUITE_P(Knocks, RagdollKnock, testing::ValuesIn(KnockCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A player pinned under something gets ten seconds; then every check pushes the heavy bodies
// around him away and costs him 10 health, and his limbs straighten at most every 3 s. The body is
// started while its object is off, so no check of its own runs and the test makes the calls.
TEST_F(RagdollStatesTest, APinnedPlayerFightsFreeAfterTenSeconds)
{
    RagdollWakeUper& wake = TakeRagdoll(Vector3(0, 5, 0));
    Drift(Vector3::Zero);
    GameObject& car = runner.GetScene().CreateGameObject("Car");
    car.SetLayer(LayerTable::Project().NameToLayer("BigDynamic"));
    car.GetTransform().SetPosition(Vector3(4, 5, 0));
    car.AddComponent<BoxCollider>();
    Rigidbody& carBody = car.AddComponent<Rigidbody>();
    carBody.SetUseGravity(false);
    wake.GetGameObject().SetActive(false);
    wake.Init(hero.GetGameObject(), 100.0f, 100.0f, ::Defence(), Faction::Player);
    wake.GetGameObject().SetActive(true);
    Transform& shin = Limb("shin.L").GetTransform();
    // Bent, then one check: how far from straight the shin is left.
    auto check = [&] {
        shin.SetLocalRotation(Quaternion::Euler(80.0f, 0.0f, 0.0f));
        wake.TryWakeup();
        return Quaternion::Angle(shin.GetLocalRotation(), Quaternion::Identity);
    };

    StepSeconds(9.9f);
    EXPECT_NEAR(check(), 80.0f, 0.5f);
    EXPECT_FLOAT_EQ(hero.Health->Current, 100.0f);
    EXPECT_EQ(carBody.GetVelocity(), Vector3::Zero);
    StepSeconds(0.2f);
    EXPECT_NEAR(check(), 40.0f, 0.5f) << "half way";
    EXPECT_FLOAT_EQ(hero.Health->Current, 90.0f);
    runner.StepPhysics(1);
    EXPECT_GT(carBody.GetVelocity().x, 0.0f) << "pushed away";
    StepSeconds(1.0f);
    EXPECT_NEAR(check(), 80.0f, 0.5f) << "not again within 3 s";
    EXPECT_FLOAT_EQ(hero.Health->Current, 80.0f);
    StepSeconds(2.1f);
    EXPECT_NEAR(check(), 40.0f, 0.5f);
}

// A living body that falls into water dies there at once and its limbs stop.
TEST_F(RagdollStatesTest, ALivingBodyInWaterDiesAndItsLimbsStop)
{
    RagdollWakeUper& wake = LyingCitizen();
    Drift(Vector3(0, -3, 0));
    RagdollStatus& body = *wake.GetComponent<RagdollStatus>();
    body.Drowning(-1.6f, 1.0f);
    EXPECT_TRUE(body.Dead);
    EXPECT_TRUE(npc.Dead);
    for (const Ref<Rigidbody>& limb : body.Rigidbodies())
        EXPECT_EQ(limb->GetVelocity(), Vector3::Zero) << limb->GetName();
    EXPECT_FALSE(wake.GetGameObject().IsActiveInHierarchy()) << "the episode is over";
}

// The float lifts the hips toward the surface, holds their drift and their spin about the vertical, and
// skips its step while a wall hides them from the hero.
TEST_F(RagdollStatesTest, TheFloatHoldsTheHipsOnlyWhileTheHeroSeesThem)
{
    for (const bool hidden : {false, true})
    {
        SCOPED_TRACE(hidden ? "hidden" : "seen");
        GameObject& hips = runner.GetScene().CreateGameObject("hips");
        hips.GetTransform().SetPosition(Vector3(0, 3, 0));
        hips.AddComponent<BoxCollider>();
        Rigidbody& body = hips.AddComponent<Rigidbody>();
        body.SetUseGravity(false);
        GameObject* wall = hidden ? &AddBox("Wall", Vector3(0, 2, -2.5f), Vector3(4, 6, 0.5f)) : nullptr;
        RagdollDrowning& floats = hips.AddComponent<RagdollDrowning>();
        floats.Init(hips.GetTransform(), 5.0f);
        EXPECT_EQ(body.GetVelocity(), Vector3::Zero) << "stopped as it starts";
        body.SetVelocity(Vector3(2, 0, -3));
        body.SetAngularVelocity(Vector3(1, 2, 3));

        runner.StepPhysics(1);
        const Vector3 velocity = body.GetVelocity();
        if (hidden)
        {
            EXPECT_FLOAT_EQ(velocity.x, 2.0f) << "the step was skipped";
            EXPECT_NEAR(hips.GetTransform().GetPosition().y, 3.0f, 1e-4f);
        }
        else
        {
            EXPECT_FLOAT_EQ(velocity.x, 0.5f);
            EXPECT_FLOAT_EQ(velocity.z, -0.5f);
            EXPECT_GT(velocity.y, 0.0f) << "pushed up by the depth";
            EXPECT_NEAR(body.GetAngularVelocity().y, 0.0f, 1e-4f);
            EXPECT_GT(hips.GetTransform().GetPosition().y, 3.0f);
        }
        Object::DestroyImmediate(hips);
        if (wall)
            Object::DestroyImmediate(*wall);
    }
}

// The player's own code removes his body when he dies: the lying body kills him and leaves the episode
// to him.
TEST_F(RagdollStatesTest, ThePlayersBodyKillsHimWithoutEndingTheEpisode)
{
    RagdollWakeUper& wake = TakeRagdoll(Vector3(0, 5, 0));
    Drift(Vector3::Zero);
    wake.Init(hero.GetGameObject(), 100.0f, 5.0f, ::Defence(), Faction::Player);
    HitTheChest(50.0f);
    EXPECT_TRUE(hero.Dead);
    EXPECT_TRUE(wake.GetComponent<RagdollStatus>()->Dead);
    EXPECT_TRUE(wake.GetGameObject().IsActiveInHierarchy()) << "no episode end of its own";
    EXPECT_EQ(wake.OriginHitEntity(), &hero);
}
} // namespace
