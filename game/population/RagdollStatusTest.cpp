/*
 * Tests the lying body from the first hit to its return to the pool, on the game's own templates.
 * The early tests start a wake-up by hand for a bare citizen and call the receivers directly, so
 * damage and pushes can be compared with exact numbers. The later ones take a complete citizen
 * from the pool, let him fall through ReplaceOnRagdoll and step the simulation until he stands or
 * his body is gone. The last checks the content itself: clip lengths, animators and bone names.
 */
#include "game/population/RagdollTestKit.h"

#include "engine/animation/AnimationAssets.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "game/population/BaseNPC.h"
#include "game/population/EntityManager.h"
#include "game/population/RagdollDamageReciever.h"
#include "game/population/RagdollMark.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// A receiver whose contacts a test hands in directly, with exact velocities.
class ContactReciever : public RagdollDamageReciever
{
public:
    void Contact(const Collision& collision) { OnCollisionEnter(collision); }
};

class RagdollStatusTest : public RagdollFixture
{
protected:
    RagdollStatusTest()
    {
        // Inactive, as a character is while his ragdoll lies in his place.
        citizen.SetActive(false);
        npc.Faction = Faction::Civilian;
    }

    // The citizen lies with a wake-up, his defence none, with this health left.
    RagdollWakeUper& KnockDown(float health, const Vector3& at = Vector3::Zero)
    {
        RagdollWakeUper& wake = TakeRagdoll(at);
        wake.Init(citizen, 1000.0f, health, ::Defence(), Faction::Civilian);
        return wake;
    }
    RagdollStatus& Body(const RagdollWakeUper& wake) const { return *wake.GetComponent<RagdollStatus>(); }

    // The order of these two members matters: npc is added to citizen, so citizen must be
    // initialised first.
    GameObject& citizen = runner.GetScene().CreateGameObject("Citizen");
    HumanoidStatusNPC& npc = citizen.AddComponent<HumanoidStatusNPC>();
};

// The head multiplier turns 30 damage into 150, leaving 850 of 1000. The push stops growing at 15
// damage, and 15 / 20 gives 0.75 m/s for a limb, times 1.5 for the struck head, 1.125. The hit
// vector's length of 2 does not add to it.
TEST_F(RagdollStatusTest, AHeadHitCostsFiveTimesAndPushesEveryLimbTheHeadMost)
{
    RagdollWakeUper& wake = KnockDown(1000.0f, Vector3(0, 5, 0));
    // Clears speed and gravity, so the velocities read below come from the hit alone; no step runs
    // in between.
    Drift(Vector3::Zero);
    Rigidbody& head = Limb("head");
    head.GetComponent<RagdollDamageReciever>()->OnHit(DamageType::Bullet, &hero, 30.0f, head.GetPosition(),
                                                      Vector3(0, 0, 2));
    EXPECT_FLOAT_EQ(Body(wake).Health->Current, 850.0f);
    for (const Ref<Rigidbody>& limb : Body(wake).Rigidbodies())
        EXPECT_NEAR(limb->GetVelocity().z, limb.Get() == &head ? 1.125f : 0.75f, 1e-4f) << limb->GetName();
}

// One contact and the health it should cost. The state, the layer and the two flags select the
// situations in which a hard knock is ignored.
struct ContactCase
{
    const char* name;
    float dot;         // relative velocity along the first contact's normal
    const char* layer; // of the other collider
    RagdollWakeUper::RagdollState state;
    bool playerBody;
    bool ownLimb;
    float damage;
};

// The threshold is inclusive: 5.9 costs nothing, 6.0 costs 6. The sign is dropped, so -12 costs
// 12. The two terrain rows differ only in state, which shows that getting up, not the layer alone,
// spares the body.
const ContactCase ContactCases[] = {
    {"JustBelowTheThreshold", 5.9f, "Default", RagdollWakeUper::RagdollState::Ragdolled, false, false, 0.0f},
    {"AtTheThreshold", 6.0f, "Default", RagdollWakeUper::RagdollState::Ragdolled, false, false, 6.0f},
    {"SeparatingHurtsNeverHeals", -12.0f, "Default", RagdollWakeUper::RagdollState::Ragdolled, false, false,
     12.0f},
    {"TerrainWhileGettingUp", 12.0f, "Terrain", RagdollWakeUper::RagdollState::BlendToAnim, false, false,
     0.0f},
    {"TerrainWhileLying", 12.0f, "Terrain", RagdollWakeUper::RagdollState::Ragdolled, false, false, 12.0f},
    {"APasserByAgainstThePlayer", 12.0f, "Character", RagdollWakeUper::RagdollState::Ragdolled, true, false,
     0.0f},
    {"ItsOwnLimb", 12.0f, "SmallDynamic", RagdollWakeUper::RagdollState::Ragdolled, false, true, 0.0f},
};

class RagdollContact : public RagdollStatusTest, public testing::WithParamInterface<ContactCase>
{
};

TEST_P(RagdollContact, AHardKnockHurtsByItsSize)
{
    const ContactCase& row = GetParam();
    TakeRagdoll();
    Rigidbody& chest = Limb("chest");
    // Added before Init, so that the fitting finds this receiver on the chest and binds it instead
    // of adding a plain one.
    ContactReciever& reciever = chest.GetGameObject().AddComponent<ContactReciever>();
    RagdollWakeUper& wake = *Hips().GetGameObject().GetComponentInChildren<RagdollWakeUper>();
    wake.Init(row.playerBody ? hero.GetGameObject() : citizen, 100.0f, 100.0f, ::Defence(),
              row.playerBody ? Faction::Player : Faction::Civilian);
    // Set after Init, so the contact meets the state the row asks for.
    wake.CurrentState = row.state;
    ASSERT_EQ(chest.GetComponent<RagdollDamageReciever>(), &reciever) << "the limb keeps its receiver";

    GameObject& other = runner.GetScene().CreateGameObject("Other");
    other.SetLayer(LayerTable::Project().NameToLayer(row.layer));
    // In the own-limb row the collider is the ragdoll's head, so the layer given to Other plays no
    // part there.
    Collider& wall = row.ownLimb ? *Limb("head").GetGameObject().GetComponent<Collider>()
                                 : other.AddComponent<BoxCollider>();
    Collision collision;
    collision.collider = &wall;
    // With the normal pointing up, the dot product is the y component itself: (0, 12, 0) against
    // (0, 1, 0) gives 12.
    collision.relativeVelocity = Vector3(0, row.dot, 0);
    collision.contacts.push_back({chest.GetPosition(), Vector3::Up, nullptr, &wall, 0.0f});
    reciever.Contact(collision);
    EXPECT_FLOAT_EQ(100.0f - Body(wake).Health->Current, row.damage);
}

// The row's name becomes the end of the test's name, so it must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Contacts, RagdollContact, testing::ValuesIn(ContactCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Runs two episodes on one ragdoll, the first with the sensor template and the second without. The
// head comes after the chest among the bodies, so it is bound in the first and left out in the
// second.
TEST_F(RagdollStatusTest, WithoutAChestSensorTheLaterLimbsStayBareAndTheReceiversOutliveTheEpisode)
{
    RagdollWakeUper& wake = KnockDown(100.0f);
    RagdollStatus& body = Body(wake);
    ASSERT_EQ(body.DamageRecievers().size(), 7u);
    ASSERT_NE(Limb("chest").GetComponent<RagdollDamageReciever>()->RecieverSensor.Get(), nullptr);
    EXPECT_EQ(pools.GetPoolConfig("RagdollChestSensor")->GetItemsInUse(), 1);
    const RagdollDamageReciever* head = Limb("head").GetComponent<RagdollDamageReciever>();
    EXPECT_FLOAT_EQ(head->DamageMultiplier, 5.0f);

    body.DeInit();
    EXPECT_EQ(pools.GetPoolConfig("RagdollChestSensor")->GetItemsInUse(), 0) << "the sensor went back";
    EXPECT_TRUE(body.DamageRecievers().empty());
    EXPECT_EQ(head->RdStatus.Get(), nullptr);

    // The template is taken away for a single Init and put back right after, before the checks.
    const GameObject* source = body.BoneSource.Get();
    body.BoneSource = nullptr;
    wake.Init(citizen, 100.0f, 100.0f, ::Defence(), Faction::Civilian);
    body.BoneSource = const_cast<GameObject*>(source);
    // Stops the test here if the list is empty, since back() below needs an element.
    ASSERT_FALSE(body.DamageRecievers().empty());
    EXPECT_LT(body.DamageRecievers().size(), 7u);
    EXPECT_EQ(body.DamageRecievers().back()->GetGameObject().GetName(), "chest") << "the loop stops there";
    EXPECT_EQ(Limb("head").GetComponents<RagdollDamageReciever>().size(), 1u) << "kept, never doubled";
    EXPECT_EQ(head->RdStatus.Get(), nullptr) << "bare this episode";
}

// The weak spot of a pooled NPC: once up again he must be able to fall again in the same life.
TEST_F(RagdollStatusTest, AWokenCitizenStandsWhereHeLayAndCanBeKnockedDownAgain)
{
    HumanoidStatusNPC& walker =
        *pools.GetFromPool(Templates::Find("Citizen1")->GetRoot(), Vector3(3, 0, 3), Quaternion::Identity)
             .GetComponent<HumanoidStatusNPC>();
    walker.Health->Setup(70.0f, 100.0f);
    walker.ReplaceOnRagdoll(true);
    GameObject* first = walker.CurrentRagdoll();
    ASSERT_NE(first, nullptr);
    ASSERT_FALSE(walker.GetGameObject().IsActiveSelf());
    Transform* hips = walker.GetRagdollHips();
    ASSERT_NE(hips, nullptr);

    Vector3 lay;
    // At most 400 steps of 0.02 s, which is 8 s. The hips are read before each step, so lay keeps
    // their last place before the citizen stood up and the ragdoll went back.
    for (int frame = 0; frame < 400 && !walker.GetGameObject().IsActiveSelf(); ++frame)
    {
        lay = hips->GetPosition();
        runner.Step(0.02f);
    }
    ASSERT_TRUE(walker.GetGameObject().IsActiveSelf()) << "up within 8 s";
    // The sum is 2.95 s: one second before the first check, then the blend and the get-up clip.
    // Standing up sooner would mean that one of them was cut short.
    EXPECT_GT(Time::CurrentTime(), 1.0f + 0.55f + 1.4f) << "after the check, the blend and the clip";
    const Vector3 stands = walker.GetTransform().GetPosition();
    // Height is left out, because the hips and the standing citizen's root need not be at the same
    // level.
    EXPECT_LT(Vector3(stands.x - lay.x, 0, stands.z - lay.z).Magnitude(), 0.5f) << "where the body lay";
    EXPECT_NEAR(walker.GetTransform().GetUp().y, 1.0f, 1e-4f) << "upright";
    // The 70 health he fell with must return with him, neither refilled nor lost.
    EXPECT_FLOAT_EQ(walker.Health->Current, 70.0f);
    EXPECT_EQ(walker.CurrentRagdoll(), nullptr);
    EXPECT_FALSE(first->IsActiveSelf()) << "the ragdoll is pooled again";
    const BaseNPC* root = walker.GetComponent<BaseNPC>();
    EXPECT_EQ(root->CurrentControllerType(), root->QuietControllerType);

    walker.ReplaceOnRagdoll(true);
    EXPECT_NE(walker.CurrentRagdoll(), nullptr) << "down again";
    EXPECT_FALSE(walker.GetGameObject().IsActiveSelf());
}

// The body, wake-up and hips are fetched before the shot, because the citizen's copy goes back to
// its pool as he dies while the body stays behind.
TEST_F(RagdollStatusTest, ALyingCitizenShotDeadLeavesAMarkedBodyForItsTime)
{
    HumanoidStatusNPC& walker =
        *pools.GetFromPool(Templates::Find("Citizen1")->GetRoot(), Vector3(3, 0, 3), Quaternion::Identity)
             .GetComponent<HumanoidStatusNPC>();
    walker.ReplaceOnRagdoll(true);
    GameObject* body = walker.CurrentRagdoll();
    ASSERT_NE(body, nullptr);
    RagdollWakeUper* wake = walker.CurrentWakeUper();
    ASSERT_NE(wake, nullptr);
    Transform& hips = *walker.GetRagdollHips();
    runner.Step(0.02f);

    // The hips take damage unscaled, so the full 500 arrives.
    hips.GetGameObject().GetComponent<RagdollDamageReciever>()->OnHit(DamageType::Bullet, &hero, 500.0f,
                                                                      hips.GetPosition(), Vector3::Forward);
    EXPECT_TRUE(walker.Dead);
    EXPECT_TRUE(EntityManager::Instance().EntityWasKilled(walker)) << "one death record";
    EXPECT_FALSE(walker.GetGameObject().IsActiveSelf()) << "his copy is pooled at once";
    EXPECT_NE(hips.GetGameObject().GetComponent<RagdollMark>(), nullptr);
    EXPECT_FALSE(wake->GetGameObject().IsActiveInHierarchy()) << "no wake-up left";
    // Brackets the body's time on the ground: still there after 9.9 s, gone by 10.1 s.
    StepSeconds(9.9f);
    EXPECT_TRUE(body->IsActiveSelf());
    StepSeconds(0.2f);
    EXPECT_FALSE(body->IsActiveSelf()) << "back in its pool after its destroy time";
}

// The game's content: the wake-up waits as long as its clips play, and every ragdoll can be posed
// and hit on its seven limbs.
TEST_F(RagdollStatusTest, TheWakeUpMatchesItsClipsAndEveryRagdollHasItsLimbsAndAnAnimator)
{
    const GameObject& wakeCopy = pools.GetFromPool(Templates::Find("RagdollWakeUper")->GetRoot());
    const RagdollWakeUper& wake = *wakeCopy.GetComponent<RagdollWakeUper>();
    AnimationAssets& assets = runner.GetRuntime().GetService<AnimationAssets>();
    ASSERT_NE(assets.GetClip("GetUpFromBack"), nullptr);
    ASSERT_NE(assets.GetClip("GetUpFromChest"), nullptr);
    // The wake-up holds the clip lengths as its own numbers; a clip replaced by a longer or
    // shorter one fails here until they agree again.
    EXPECT_FLOAT_EQ(wake.WakeUpFromBackAnimationLength, assets.GetClip("GetUpFromBack")->length);
    EXPECT_FLOAT_EQ(wake.WakeUpFromChestAnimLength, assets.GetClip("GetUpFromChest")->length);
    ASSERT_NE(wake.WakeUpAnimController.Get(), nullptr);
    EXPECT_EQ(wake.WakeUpAnimController->GetController(), assets.GetController("GetUp").get());
    EXPECT_NE(wakeCopy.GetComponent<RagdollStatus>()->BoneSource.Get(), nullptr);

    for (const char* name :
         {"PlayerRagdoll", "Citizen1Ragdoll", "Citizen2Ragdoll", "Citizen3Ragdoll", "PoliceOfficerRagdoll"})
    {
        GameObject& copy = pools.GetFromPool(Templates::Find(name)->GetRoot());
        const Animator* animator = copy.GetComponent<Animator>();
        ASSERT_NE(animator, nullptr) << name;
        // The animator must start disabled, or it could pose the bones while physics moves them.
        EXPECT_FALSE(animator->IsEnabled()) << name;
        // Receivers are fitted by exact bone name, so a renamed or missing bone would quietly
        // leave that limb without one.
        for (std::string_view bone : RagdollStatus::SourcedBonesNames)
        {
            bool found = false;
            for (const Rigidbody* limb : copy.GetComponentsInChildren<Rigidbody>())
                found = found || limb->GetGameObject().GetName() == bone;
            EXPECT_TRUE(found) << name << " " << bone;
        }
    }
}
} // namespace
