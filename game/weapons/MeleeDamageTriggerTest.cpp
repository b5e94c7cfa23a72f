/*
 * Checks whom an open melee trigger hurts, how often, and what it hands to the weapon's
 * InflictDamageEvent. The fixture hangs a trigger box on a knife, the knife on a hand and the hand
 * on a holder, and a handler on the knife turns each report into an entry of hits. A test puts
 * colliders in the box, opens it with Stab and reads hits after the physics step, because the
 * report comes with the step. One table of rows follows the ways from a touched collider to the
 * entity that takes the blow; the single tests cover repeats, factions, directions and a moving
 * holder.
 */
#include "game/weapons/MeleeDamageTrigger.h"

#include "engine/physics/PhysicsTestKit.h"
#include "game/character/FactionsManager.h"
#include "game/character/HitEntity.h"
#include "game/core/PoolManager.h"
#include "game/population/BodyPartDamageReciever.h"
#include "game/population/RagdollDamageReciever.h"
#include "game/population/RagdollStatus.h"
#include "game/weapons/MeleeWeapon.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
// A gang member on a kinematic body at the origin; his knife's trigger, a box without a body of its
// own under a hand bone, stands 1 m before him and is opened by hand. Each hit the knife reports is kept.
class MeleeDamageTriggerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        runner.GetScene().CreateGameObject("Factions").AddComponent<FactionsManager>();
        runner.GetScene().CreateGameObject("Pools").AddComponent<PoolManager>();
        GameObject& holderObject = MakeBox(runner, "Holder", Vector3::Zero, Vector3(0.6f, 2, 0.6f));
        holderObject.AddComponent<Rigidbody>().SetKinematic(true);
        holder = &holderObject.AddComponent<HitEntity>();
        holder->Faction = Faction::Gang;
        GameObject& hand = runner.GetScene().CreateGameObject("Hand");
        hand.GetTransform().SetParent(&holderObject.GetTransform(), false);
        hand.GetTransform().SetLocalPosition(Vector3(0, 1, 0.5f));
        GameObject& knifeObject = runner.GetScene().CreateGameObject("Knife");
        knifeObject.GetTransform().SetParent(&hand.GetTransform(), false);
        knife = &knifeObject.AddComponent<MeleeWeapon>();
        knife->Damage = 18.0f;
        knife->DefenceIgnorence = 0.5f;
        GameObject& box = runner.GetScene().CreateGameObject("Blade");
        box.GetTransform().SetParent(&knifeObject.GetTransform(), false);
        // The hand's (0, 1, 0.5) plus this 0.5 m centres the blade at (0, 1, 1). Its 0.5 m sides
        // reach from z 0.75 to 1.25, clear of the holder's own box, which ends at z 0.3.
        box.GetTransform().SetLocalPosition(Vector3(0, 0, 0.5f));
        box.AddComponent<BoxCollider>().SetSize(Vector3(0.5f, 0.5f, 0.5f));
        box.GetComponent<Collider>()->SetTrigger(true);
        trigger = &box.AddComponent<MeleeDamageTrigger>();
        knife->MeleeAnimations.push_back({MeleeAttackState::StabRight1, trigger, 0.45f});
        knife->InflictDamageEvent.Set([this](Weapon&, HitEntity* owner, HitEntity& victim, const Vector3& at,
                                             const Vector3& hitVector, float reduction) {
            hits.push_back({owner, &victim, at, hitVector, reduction});
        });
        // Init reaches the trigger through MeleeAnimations, so the list has to be filled first.
        // The step after it lets the knife start up, which closes the triggers again; a Stab
        // before that would be undone.
        knife->Init();
        runner.Step();
    }

    // An entity whose 0.6 × 2 × 0.6 box stands with its centre at.
    HitEntity& Victim(const Vector3& at, Faction faction = Faction::Police)
    {
        // No body is added: the blade already rides on the holder's kinematic one, and one body is
        // enough for the physics to pair the two.
        HitEntity& victim = MakeBox(runner, "Victim", at, Vector3(0.6f, 2, 0.6f)).AddComponent<HitEntity>();
        victim.Faction = faction;
        return victim;
    }
    // Opened over what stands inside: it reports them at the next step.
    void Stab()
    {
        trigger->SetAttackStatus(true);
        runner.StepPhysics();
    }
    void Withdraw()
    {
        trigger->SetAttackStatus(false);
        runner.StepPhysics();
    }

    // One report without its weapon. The victim is kept by address so that tests compare identity,
    // and owner is null when nobody holds the weapon.
    struct Hit
    {
        HitEntity* owner;
        HitEntity* victim;
        Vector3 at;
        Vector3 hitVector;
        float reduction;
    };

    // The scene owns what the pointers below lead to. Each test gets a new fixture, so hits starts
    // empty.
    HeadlessRunner runner;
    HitEntity* holder = nullptr;
    MeleeWeapon* knife = nullptr;
    MeleeDamageTrigger* trigger = nullptr;
    std::vector<Hit> hits;
};

TEST_F(MeleeDamageTriggerTest, TwoCollidersOfOneVictimAreOneHitAndEachOpeningHitsAgain)
{
    HitEntity& victim = Victim(Vector3(0, 1, 1));
    // The arm spans x 0.1 to 0.3 and y 1.1 to 1.3, so it cuts into the blade beside the victim's
    // own box. RerouteEntity leads it to the same entity, and two contacts must fold into one hit.
    MakeBox(runner, "Arm", Vector3(0.2f, 1.2f, 1), Vector3(0.2f, 0.2f, 0.2f))
        .AddComponent<BodyPartDamageReciever>()
        .RerouteEntity = &victim;
    runner.StepPhysics();
    EXPECT_TRUE(hits.empty()) << "closed, it hurts nobody";

    Stab();
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].victim, &victim);
    EXPECT_EQ(hits[0].owner, holder);
    EXPECT_EQ(trigger->HitCount(), 1);
    runner.StepPhysics(5);
    EXPECT_EQ(hits.size(), 1u);

    // Nothing moves between the two openings, so the second hit can only come from the trigger
    // being opened again.
    Withdraw();
    Stab();
    EXPECT_EQ(hits.size(), 2u) << "a new opening forgets the last swing's victims";
}

struct VictimCase
{
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    // Builds what stands in the blade; answers the entity the hit must reach, or none.
    std::function<HitEntity*(HeadlessRunner&, HitEntity& holder)> build;
};

const VictimCase VictimCases[] = {
    {"AnEntityItself",
     [](HeadlessRunner& runner, HitEntity&) -> HitEntity* {
         return &MakeBox(runner, "Crate", Vector3(0, 1, 1), Vector3::One).AddComponent<HitEntity>();
     }},
    {"ABodyPartItsEntity",
     [](HeadlessRunner& runner, HitEntity&) -> HitEntity* {
         HitEntity& body = runner.GetScene().CreateGameObject("Body").AddComponent<HitEntity>();
         // The body has no collider and stands at z 5, beyond the blade, so a hit can reach it
         // only through the head's RerouteEntity.
         body.GetTransform().SetPosition(Vector3(0, 0, 5));
         MakeBox(runner, "Head", Vector3(0, 1, 1), Vector3(0.3f, 0.3f, 0.3f))
             .AddComponent<BodyPartDamageReciever>()
             .RerouteEntity = &body;
         return &body;
     }},
    {"ARagdollLimbItsStatus",
     [](HeadlessRunner& runner, HitEntity&) -> HitEntity* {
         RagdollStatus& status = runner.GetScene().CreateGameObject("Lying").AddComponent<RagdollStatus>();
         // Differs from the holder's Gang; a friend would not be hurt and the row would prove
         // nothing about the limb.
         status.Faction = Faction::Police;
         GameObject& limb = MakeBox(runner, "chest", Vector3(0, 1, 1), Vector3(0.4f, 0.4f, 0.4f));
         limb.AddComponent<Rigidbody>().SetKinematic(true);
         limb.AddComponent<RagdollDamageReciever>().RdStatus = &status;
         return &status;
     }},
    {"AColliderOfNoEntityNobody",
     [](HeadlessRunner& runner, HitEntity&) -> HitEntity* {
         MakeBox(runner, "Post", Vector3(0, 1, 1), Vector3::One);
         return nullptr;
     }},
    {"TheHoldersOwnLimbNobody",
     [](HeadlessRunner& runner, HitEntity& holder) -> HitEntity* {
         holder.Faction = Faction::NoneFaction; // no faction is its own friend
         // The holder's faction no longer spares him here, so an empty hits shows that he is left
         // out for being the holder.
         MakeBox(runner, "OwnHand", Vector3(0, 1, 1), Vector3(0.3f, 0.3f, 0.3f))
             .AddComponent<BodyPartDamageReciever>()
             .RerouteEntity = &holder;
         return nullptr;
     }},
};

class MeleeDamageTriggerVictims : public MeleeDamageTriggerTest,
                                  public testing::WithParamInterface<VictimCase>
{
};

TEST_P(MeleeDamageTriggerVictims, TheHitGoesToTheEntityThatTakesIt)
{
    // Built while the trigger is still closed, so the blade opens over a body that already stands
    // inside.
    HitEntity* expected = GetParam().build(runner, *holder);
    Stab();
    if (!expected)
        EXPECT_TRUE(hits.empty());
    else
    {
        // ASSERT ends the test here on a miss, before hits[0] is read from an empty vector.
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(hits[0].victim, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, MeleeDamageTriggerVictims, testing::ValuesIn(VictimCases),
                         [](const testing::TestParamInfo<VictimCase>& info) { return info.param.name; });

TEST_F(MeleeDamageTriggerTest, AFriendIsNeitherHurtNorRecordedSoItsNextTouchCountsOnceHostile)
{
    HitEntity& mate = Victim(Vector3(0, 1, 1), Faction::Gang);
    Stab();
    EXPECT_TRUE(hits.empty());
    // A friend must not take a place among this opening's victims, or his later touch as an enemy
    // would be passed over.
    EXPECT_EQ(trigger->HitCount(), 0);

    // The step with him 9 m from the blade ends the first contact, so coming back is a new touch.
    // His faction changes while he is outside, and the trigger stays open throughout.
    mate.GetTransform().SetPosition(Vector3(0, 1, 10));
    runner.StepPhysics();
    mate.Faction = Faction::Police;
    mate.GetTransform().SetPosition(Vector3(0, 1, 1));
    runner.StepPhysics();
    ASSERT_EQ(hits.size(), 1u) << "the same opening, never cleared";
    EXPECT_EQ(hits[0].victim, &mate);
}

TEST_F(MeleeDamageTriggerTest, AWeaponWithoutAHolderHurtsEveryFaction)
{
    GameObject& loose = runner.GetScene().CreateGameObject("Loose");
    loose.GetTransform().SetPosition(Vector3(0, 1, 20));
    loose.AddComponent<Rigidbody>().SetKinematic(true); // the physics pairs no two static colliders
    MeleeWeapon& axe = loose.AddComponent<MeleeWeapon>();
    // Under the axe, at local zero, the 1 m cube is centred at (0, 1, 20), far from the fixture's
    // knife.
    GameObject& box = MakeBox(runner, "Edge", Vector3::Zero, Vector3::One);
    box.GetTransform().SetParent(&loose.GetTransform(), false);
    box.GetComponent<Collider>()->SetTrigger(true);
    MeleeDamageTrigger& edge = box.AddComponent<MeleeDamageTrigger>();
    axe.MeleeAnimations.push_back({MeleeAttackState::BattleAxeHit1, &edge, 1.1f});
    // The axe reports to a list of its own, since the fixture's handler listens to the knife
    // alone.
    std::vector<HitEntity*> owners;
    axe.InflictDamageEvent.Set([&](Weapon&, HitEntity* owner, HitEntity&, const Vector3&, const Vector3&,
                                   float) { owners.push_back(owner); });
    axe.Init();
    runner.Step();
    for (Faction faction : {Faction::Gang, Faction::Player})
        Victim(Vector3(static_cast<float>(faction) * 0.01f, 1, 20), faction);
    // Both victims stand inside before the opening, a small step in x apart, so one physics step
    // must report the two of them.
    edge.SetAttackStatus(true);
    runner.StepPhysics();
    EXPECT_EQ(owners, (std::vector<HitEntity*>{nullptr, nullptr}));
}

TEST_F(MeleeDamageTriggerTest, TheHitCarriesNoDefenceReductionAndAimsAtTheVictimsOffset)
{
    // The victim's box begins at x 0.2 and z 1.2 and the blade ends at 0.25 in both, so they
    // overlap by 5 cm while their centres stay well apart. That gives the hit a slanted direction
    // to check.
    HitEntity& victim = Victim(Vector3(0.5f, 1.5f, 1.5f));
    victim.SetNPCShootVectorOffset(Vector3(0, 0.5f, 0));
    Stab();
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_FLOAT_EQ(hits[0].reduction, 0.0f) << "whatever the knife's DefenceIgnorence";
    const Vector3 blade = trigger->GetTransform().GetPosition();
    EXPECT_LT(Vector3::Distance(hits[0].at, blade), 1e-4f);
    // The aim point is the victim's position plus its offset: (0.5, 1.5, 1.5) + (0, 0.5, 0). Less
    // the blade's (0, 1, 1) that leaves (0.5, 1, 0.5), or about (0.41, 0.82, 0.41) at length 1.
    const Vector3 expected = (Vector3(0.5f, 2.0f, 1.5f) - blade).Normalized();
    EXPECT_LT(Vector3::Distance(hits[0].hitVector, expected), 1e-4f);
}

TEST_F(MeleeDamageTriggerTest, TheBladeWithoutABodyRidesOnItsHoldersBody)
{
    HitEntity& left = Victim(Vector3(0, 1, 1));
    HitEntity& ahead = Victim(Vector3(8, 1, 1));
    // Moving the holder by 8 m should carry the blade from (0, 1, 1) to (8, 1, 1). It opens only
    // after the move, so a collider left behind would hit the first victim instead of the second.
    holder->GetComponent<Rigidbody>()->MovePosition(Vector3(8, 0, 0));
    runner.StepPhysics(2);
    Stab();
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].victim, &ahead);
    EXPECT_NE(hits[0].victim, &left);
}
} // namespace
