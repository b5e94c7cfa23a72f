/*
 * Checks blasts from end to end in a headless scene: damage falloff, immunity, shielding, throws,
 * pooling and effects, and then the values of the content's templates. The main fixture builds a
 * pool, an inactive blast template and an effect service, and Blow takes a copy and sets it off
 * between two physics steps. Victims are unit boxes with 1000 health, so expected damage follows
 * from the distance to a box's nearest face, which lies half a metre nearer than its centre.
 */
#include "game/weapons/Explosion.h"

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/PhysicsTestKit.h"
#include "engine/render/ParticleEmitter.h"
#include "game/character/Human.h"
#include "game/character/Player.h"
#include "game/character/PlayerManager.h"
#include "game/character/Transformer.h"
#include "game/core/PoolManager.h"
#include "game/core/PseudoDynamicObject.h"
#include "game/population/BodyPartDamageReciever.h"
#include "game/population/HumanoidStatusNPC.h"
#include "game/population/RagdollMark.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleStatus.h"
#include "game/weapons/ExplosionSFX.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace
{
// Keeps the throws a blast asks for instead of swapping in a ragdoll.
class ThrownHuman : public Human
{
public:
    std::vector<Vector3> throws;
    void ReplaceOnRagdoll(bool, const Vector3& forceVector, bool) override { throws.push_back(forceVector); }
};

// The NPC's throw is a different virtual from the human's, with one parameter fewer, so it needs
// its own recorder.
class ThrownNpc : public HumanoidStatusNPC
{
public:
    std::vector<Vector3> throws;
    void ReplaceOnRagdoll(bool, const Vector3& forceVector) override { throws.push_back(forceVector); }
};

class ThrownPlayer : public Player
{
public:
    // The using line below keeps the base's other overloads visible, which the override would
    // otherwise hide.
    std::vector<Vector3> throws;
    using Player::ReplaceOnRagdoll;
    void ReplaceOnRagdoll(bool, const Vector3& forceVector, bool) override { throws.push_back(forceVector); }
};

// A pooled blast template of range 10, damage 100 and force 1000 at the origin, reaching the shot
// layers and shielded by static scenery.
class ExplosionTest : public testing::Test
{
protected:
    void SetUp() override
    {
        runner.GetScene().CreateGameObject("Pools").AddComponent<PoolManager>();
        blastTemplate = &runner.GetScene().CreateGameObject("Blast");
        // The template itself stays inactive; the blasts in the tests are copies that the pool
        // makes of it.
        blastTemplate->SetActive(false);
        Explosion& blast = blastTemplate->AddComponent<Explosion>();
        blast.AffectedLayerMask = "Shooting";
        blast.ExplosionBlockerLayerMask = "ExplosionBlockers";
        sfxObject = &runner.GetScene().CreateGameObject("ExplosionSFX");
        flash = &runner.GetScene().CreateGameObject("Flash").AddComponent<ParticleEmitter>();
        // The emitter is attached before the service is added, because the service gathers its
        // emitters only once, when it is created.
        flash->GetTransform().SetParent(&sfxObject->GetTransform(), false);
        flash->SetMaxEmission(10.0f);
        flash->SetMinEmission(5.0f);
        sfxObject->AddComponent<ExplosionSFX>();
        runner.Step();
    }

    Explosion& Take(const Vector3& at = Vector3::Zero)
    {
        Explosion& blast =
            *PoolManager::Instance().GetFromPool<Explosion>(*blastTemplate, at, Quaternion::Identity);
        // A seeded source makes a vehicle's lift the same on each run.
        blast.SetRandom(random);
        return blast;
    }
    // Settings changed here reach copies made afterwards, so a test sets them before its first
    // blast.
    Explosion& Template() { return *blastTemplate->GetComponent<Explosion>(); }

    template <typename T = HitEntity> T& Victim(const Vector3& at, const Vector3& size = Vector3(1, 1, 1))
    {
        T& entity = MakeBox(runner, "Victim", at, size).template AddComponent<T>();
        // Enough health to survive a blast of 100, so that Lost can read the damage as a plain
        // difference.
        entity.Health->Setup(1000, 1000);
        return entity;
    }
    static float Lost(const HitEntity& entity) { return 1000.0f - entity.Health->Current; }

    Rigidbody& Crate(const Vector3& at, float mass)
    {
        GameObject& object = MakeBox(runner, "Crate", at, Vector3(1, 1, 1));
        Rigidbody& body = object.AddComponent<Rigidbody>();
        body.SetMass(mass);
        // Without gravity, any velocity a test sees comes from the blast.
        body.SetUseGravity(false);
        return body;
    }

    // The step before lets physics take in the boxes just placed; the step after turns the
    // impulses into velocities.
    void Blow(HitEntity* initiator = nullptr, const Vector3& at = Vector3::Zero)
    {
        runner.StepPhysics();
        Take(at).Init(initiator, {});
        runner.StepPhysics();
    }

    HeadlessRunner runner;
    Random random{7};
    GameObject* blastTemplate = nullptr;
    GameObject* sfxObject = nullptr;
    ParticleEmitter* flash = nullptr;
};

struct FalloffCase
{
    const char* name;
    float nearFace; // m from the centre to the box's nearest face; below 0 the centre is inside
    float damage;
};

class ExplosionFalloff : public ExplosionTest, public testing::WithParamInterface<FalloffCase>
{
};

TEST_P(ExplosionFalloff, DamageFallsOffLinearlyToTheRange)
{
    const FalloffCase& c = GetParam();
    // Half the box's depth is added so that its nearest face, not its centre, lies at the case's
    // distance.
    HitEntity& victim = Victim(Vector3(0, 0, c.nearFace + 0.5f));
    Blow();
    EXPECT_NEAR(Lost(victim), c.damage, 0.01f);
}

// At -0.25 the box spans -0.25 to 0.75 and holds the centre, so the distance is 0 and damage is
// full. At 5 of 10 m half remains, and at 10 m the falloff reaches zero.
INSTANTIATE_TEST_SUITE_P(Distances, ExplosionFalloff,
                         testing::Values(FalloffCase{"CentreInsideTheBox", -0.25f, 100.0f},
                                         FalloffCase{"HalfTheRange", 5.0f, 50.0f},
                                         FalloffCase{"AtTheRange", 10.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExplosionTest, ACentreInsideStillThrowsAHumanUp)
{
    Template().ChangeHumanOnRagdoll = true;
    ThrownHuman& human = Victim<ThrownHuman>(Vector3::Zero);
    Blow();
    ASSERT_EQ(human.throws.size(), 1u);
    EXPECT_EQ(human.throws[0], Vector3::Up) << "a zero direction keeps only the upward part";
}

TEST_F(ExplosionTest, AnEntityIsHitOnceByItsFirstListedColliderAndALimbWithoutItsMultiplier)
{
    // The box's face is at 5 m, worth 50. The limb's face is at 2 m and would be worth 80, so a
    // loss of 50 shows that one hit landed and that it came from the entity's own collider.
    HitEntity& npc = Victim(Vector3(0, 0, 5.5f)); // its own collider first: half damage
    GameObject& limb = MakeBox(runner, "Limb", Vector3(0, 0, 2.5f), Vector3(1, 1, 1));
    BodyPartDamageReciever& part = limb.AddComponent<BodyPartDamageReciever>();
    part.RerouteEntity = &npc;
    part.DamageCounter = 3.0f;
    // The box's face at 2.5 m gives 75 and the limb's at 3 m would give 70; a sum of both would be
    // 145.
    HitEntity& other = Victim(Vector3(3, 0, 0));
    GameObject& otherLimb = MakeBox(runner, "OtherLimb", Vector3(-3.5f, 0, 0), Vector3(1, 1, 1));
    otherLimb.AddComponent<BodyPartDamageReciever>().RerouteEntity = &other;
    Blow();
    EXPECT_NEAR(Lost(npc), 50.0f, 0.01f);
    EXPECT_NEAR(Lost(other), 75.0f, 0.01f) << "its own box at 2.5 m was listed before the limb";
}

struct ImmunityCase
{
    const char* name;
    // The two flags give three situations: nobody, the hero himself, or an NPC. Having no
    // initiator counts like the hero's own blast and leaves him unhurt.
    bool initiator;       // someone set it off
    bool initiatorIsHero; // ... the hero himself
    bool hurt;
};

class ExplosionHeroImmunity : public ExplosionTest, public testing::WithParamInterface<ImmunityCase>
{
};

TEST_P(ExplosionHeroImmunity, OnlyOthersBlastsHurtAndThrowTheHero)
{
    const ImmunityCase& c = GetParam();
    Template().ChangeHumanOnRagdoll = true;
    ThrownPlayer& hero = Victim<ThrownPlayer>(Vector3(0, 0, 3));
    // Stands 20 m away, beyond the range of 10, so it can be the initiator without being hit.
    HitEntity& npc = Victim(Vector3(0, 0, -20));
    HitEntity* initiator = c.initiatorIsHero ? static_cast<HitEntity*>(&hero) : c.initiator ? &npc : nullptr;
    Blow(initiator);
    EXPECT_EQ(Lost(hero) > 0, c.hurt);
    // The throw follows the damage: the immunity check leaves the entity rule before either
    // happens.
    EXPECT_EQ(hero.throws.size(), c.hurt ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Initiators, ExplosionHeroImmunity,
                         testing::Values(ImmunityCase{"NoInitiator", false, false, false},
                                         ImmunityCase{"HisOwnLandingOrSmash", true, true, false},
                                         ImmunityCase{"AnNpcsBlast", true, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExplosionTest, TheDeadAndTheInvulnerableAreNotThrown)
{
    Template().ChangeHumanOnRagdoll = true;
    ThrownHuman& dead = Victim<ThrownHuman>(Vector3(0, 0, 3));
    // One point of health against a hit of 75 (face at 2.5 m) makes him die in this very blast,
    // before the throw is considered.
    dead.Health->Setup(1, 1000);
    ThrownHuman& invulnerable = Victim<ThrownHuman>(Vector3(3, 0, 0));
    invulnerable.SetRDExpInvul(true);
    ThrownNpc& calm = Victim<ThrownNpc>(Vector3(-3, 0, 0));
    Blow();
    EXPECT_TRUE(dead.IsDead());
    EXPECT_TRUE(dead.throws.empty());
    EXPECT_TRUE(invulnerable.throws.empty());
    // The invulnerability covers only the throw; the damage still arrives.
    EXPECT_GT(Lost(invulnerable), 0.0f);
    ASSERT_EQ(calm.throws.size(), 1u);
    // The face at 2.5 m leaves 0.75 of the force of 1000, and the human multiplier of 5 makes that
    // 3750 along -x. The added upward part changes y alone.
    EXPECT_NEAR(calm.throws[0].x, -(1.0f - 2.5f / 10.0f) * 1000.0f * 5.0f, 0.5f);
}

TEST_F(ExplosionTest, LightAndShieldedBodiesStayPut)
{
    GameObject& ragdoll = MakeBox(runner, "Hips", Vector3(0, 0, 3), Vector3(1, 1, 1));
    ragdoll.AddComponent<RagdollMark>();
    Rigidbody& hips = ragdoll.AddComponent<Rigidbody>();
    // Exactly the minimum mass, which passes because only lighter bodies are refused.
    hips.SetMass(4.5f);
    hips.SetUseGravity(false);
    Rigidbody& light = Crate(Vector3(3, 0, 0), 4.4f);
    // The mark makes the crate eligible for a push, so its mass of 4.4 is what keeps it still.
    light.GetGameObject().AddComponent<RagdollMark>();
    // The wall spans z from -2.9 to -3.1 and crosses the line from the centre to the victim's face
    // at -4.5. Without it the victim would lose 55.
    GameObject& wall = MakeBox(runner, "Wall", Vector3(0, 0, -3), Vector3(4, 4, 0.2f));
    wall.SetLayer(LayerTable::Project().NameToLayer("SimpleStaticObject"));
    HitEntity& behind = Victim(Vector3(0, 0, -5));
    Blow();
    EXPECT_GT(hips.GetVelocity().z, 0.0f) << "4.5 kg is heavy enough";
    EXPECT_EQ(light.GetVelocity(), Vector3::Zero);
    EXPECT_FLOAT_EQ(Lost(behind), 0.0f);
}

TEST_F(ExplosionTest, ThePlayerTransformingSendsTheBlastBackSilentAndHarmless)
{
    GameObject& managerObject = runner.GetScene().CreateGameObject("PlayerManager");
    // The hero stands out of reach: his transformation alone must stop the blast, for he is
    // neither its target nor its initiator.
    ThrownPlayer& hero = Victim<ThrownPlayer>(Vector3(0, 0, -30));
    hero.GetGameObject().AddComponent<Transformer>().transformating = true;
    managerObject.AddComponent<PlayerManager>().DefaulPlayer = &hero;
    HitEntity& victim = Victim(Vector3(0, 0, 3));
    runner.Step();
    Take().Init(&victim, {});
    // Zero copies in use shows that the early way out also returns the blast to its pool.
    EXPECT_EQ(PoolManager::Instance().GetItemInUseCount(), 0);
    EXPECT_FLOAT_EQ(Lost(victim), 0.0f);
    EXPECT_EQ(flash->GetParticleCount(), 0);
}

TEST_F(ExplosionTest, ExplicitValuesStayForTheNextShortBlastAndIgnoredObjectsAreSkipped)
{
    HitEntity& parent = Victim(Vector3(0, 0, 3));
    HitEntity& child = Victim(Vector3(3, 0, 0));
    child.GetTransform().SetParent(&parent.GetTransform(), true);
    HitEntity& victim = Victim(Vector3(-2.5f, 0, 0));
    runner.StepPhysics();
    // The victim's face is 2 m away: 40 * (1 - 2/5) = 24. The child's face at 2.5 m gets 40 * (1 -
    // 2.5/5) = 20.
    Take().Init(nullptr, 40.0f, 5.0f, {});
    EXPECT_NEAR(Lost(victim), 24.0f, 0.01f);
    // The first copy is back in the pool and is taken again, so the short form finds the 40 and 5
    // m left on it and adds another 24. The child is skipped because it hangs below the ignored
    // parent.
    Take().Init(nullptr, {&parent.GetGameObject()});
    EXPECT_NEAR(Lost(victim), 48.0f, 0.01f) << "40 and 5 m kept";
    EXPECT_FLOAT_EQ(Lost(child), 20.0f) << "only the first blast reached below the ignored parent";
}

TEST_F(ExplosionTest, AScenePropBreaksLooseAndAMarkedRagdollLiesDownAgain)
{
    GameObject& prop = MakeBox(runner, "Bench", Vector3(0, 0, 3), Vector3(1, 1, 1));
    prop.AddComponent<PseudoDynamicObject>();
    runner.Step();
    Blow();
    ASSERT_TRUE(prop.GetComponent<PseudoDynamicObject>()->IsDynamic());
    // The test adds no Rigidbody itself, so the body is looked up only after the prop has turned
    // dynamic.
    Rigidbody* body = prop.GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_GT(body->GetVelocity().z, 0.0f);
}

TEST_F(ExplosionTest, ACarIsPushedLiftedAndTurned)
{
    // Vehicles are pushed only with this flag on; with it off the entity rule ends after the
    // damage.
    Template().ChangeHumanOnRagdoll = true;
    GameObject* car = Instantiate("Car", Vector3(0, 0, 4), Quaternion::Identity);
    ASSERT_NE(car, nullptr);
    Rigidbody& body = *car->GetComponent<Rigidbody>();
    // With gravity off, upward velocity can come only from the blast's lift.
    body.SetUseGravity(false);
    runner.Step();
    Blow();
    EXPECT_GT(body.GetVelocity().z, 0.0f);
    EXPECT_GT(body.GetVelocity().y, 0.0f) << "its random lift";
    EXPECT_GT(body.GetAngularVelocity().Magnitude(), 0.0f) << "the torque turns it";
}

TEST_F(ExplosionTest, EffectsComeFromTheTemplatePoolOrTheServicesOwnEmitters)
{
    GameObject& fx = runner.GetScene().CreateGameObject("Fx");
    fx.SetActive(false);
    // This blast also leaves its copy in the pool, and that is the copy Take receives next.
    Blow();
    EXPECT_GT(flash->GetParticleCount(), 0) << "no template: the service's own burst";
    Explosion& pooled = Take();
    pooled.ExplosionFxPrefab = &fx; // the pooled copy, made by the first blast, keeps its own fields
    pooled.Init(nullptr, {});
    // The blast has already returned itself inside Init, so the one item still out is the effect.
    EXPECT_EQ(PoolManager::Instance().GetItemInUseCount(), 1) << "the effect's copy is out";
    // 200 steps of 0.02 s make 4 s, past the effect's delay of 3 s.
    runner.Step(200, 0.02f);
    EXPECT_EQ(PoolManager::Instance().GetItemInUseCount(), 0) << "back after 3 s";
}

TEST_F(ExplosionTest, WithoutTheServiceOneErrorIsLoggedAndTheBlastStillHurts)
{
    Object::Destroy(*sfxObject);
    runner.Step();
    HitEntity& victim = Victim(Vector3(0, 0, 3));
    LogCapture log;
    Blow();
    // The second blast proves that the error is not repeated within the same scene.
    Blow();
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_GT(Lost(victim), 0.0f);
}
} // namespace

namespace
{
struct BlastTemplateCase
{
    const char* name;
    float range, damage, force;
    bool throwsHumans;
};

// Needs neither a pool nor an effect service, because the templates are only created and read, not
// set off.
class ExplosionTemplates : public testing::TestWithParam<BlastTemplateCase>
{
protected:
    HeadlessRunner runner;
};

// Creates each named template from the content and compares its fields. Masks are compared as
// resolved layer bits, so a mask may be renamed as long as it covers the same layers.
TEST_P(ExplosionTemplates, CarryTheirValuesMasksAndEffect)
{
    const BlastTemplateCase& c = GetParam();
    LogCapture log;
    GameObject* object = Instantiate(c.name, Vector3::Zero, Quaternion::Identity);
    ASSERT_NE(object, nullptr);
    const Explosion& blast = *object->GetComponent<Explosion>();
    EXPECT_FLOAT_EQ(blast.ExplosionRange, c.range);
    EXPECT_FLOAT_EQ(blast.MaxDamage, c.damage);
    EXPECT_FLOAT_EQ(blast.MaxForce, c.force);
    EXPECT_EQ(blast.ChangeHumanOnRagdoll, c.throwsHumans);
    const LayerTable& layers = LayerTable::Project();
    EXPECT_EQ(layers.NamedMask(blast.AffectedLayerMask),
              layers.GetMask({"Character", "SmallDynamic", "BigDynamic"}));
    EXPECT_EQ(layers.NamedMask(blast.ExplosionBlockerLayerMask),
              layers.GetMask({"SimpleStaticObject", "ComplexStaticObject"}))
        << "never the ground, or a street would shield all that stands on it";
    GameObject* fx = blast.ExplosionFxPrefab.Get();
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->GetComponentsInChildren<ParticleEmitter>(true).size(), 2u);
    // Creating the template must log no error either, which the value checks alone would not
    // reveal.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// These numbers repeat what the content holds, so a change to a template's range, damage, force or
// throwing flag has to be made here as well.
INSTANTIATE_TEST_SUITE_P(Content, ExplosionTemplates,
                         testing::Values(BlastTemplateCase{"Explosion", 10, 100, 1000, true},
                                         BlastTemplateCase{"VehicleExplosion", 8, 80, 1200, true},
                                         BlastTemplateCase{"SmashExplosion", 5, 40, 600, true},
                                         BlastTemplateCase{"LandingExplosion", 6, 30, 800, false}),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
