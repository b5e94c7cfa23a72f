/*
 * Runs the particle components through a headless scene with fixed frame times and checks counts,
 * positions and what reaches the null backend. The fixture supplies the scene, a camera and an
 * empty object called Smoke, to which each test adds the component it needs. Emission over time,
 * world scale, drawing, bad input and the emitter's own settings are covered in turn. Expected
 * counts follow from rate, frame length and number of frames, so changing one of these means
 * working out the others again.
 */
#include "engine/app/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

// Effects seen from a camera 10 m back along -Z; the null renderer shows what reached the frame.
class ParticleTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RenderSystem::Get().SetBackend(&backend);
        GameObject& eye = runner.GetScene().CreateGameObject("Eye");
        eye.GetTransform().SetPosition({0, 0, -10});
        eye.AddComponent<Camera>();
    }

    HeadlessRunner runner;
    NullBackend backend;
    // Initialised from runner, so it must stay declared after it: members are built in order of
    // declaration.
    GameObject& smoke = runner.GetScene().CreateGameObject("Smoke");
};

struct RateCase
{
    const char* name;
    float rate; // particles a second
    float delta;
    int frames;
    float timeScale;
    // Rate times game time, rounded down: 51 frames of 0.02 s at 25 a second build up 25.5, giving
    // 25. At 3 a second they build up 3.06, where 50 frames would land right on 3 and leave the
    // result to rounding.
    int emitted;
};

// Fractions of a particle carry over between frames, so slow rates and short frames still add up;
// stopped time emits nothing.
const RateCase RateCases[] = {
    {"OnePerFrame", 10, 0.1f, 11, 1, 11},
    {"HalfPerFrame", 25, 0.02f, 51, 1, 25},
    {"SlowerThanFrames", 3, 0.02f, 51, 1, 3},
    {"None", 0, 0.02f, 50, 1, 0},
    {"TimeStands", 25, 0.02f, 50, 0, 0},
};

class ParticleRate : public ParticleTest, public testing::WithParamInterface<RateCase>
{
};

TEST_P(ParticleRate, EmitsTheRateOverGameTime)
{
    const RateCase& c = GetParam();
    ParticleSystem& system = smoke.AddComponent<ParticleSystem>();
    system.SetEmissionRate(c.rate);
    // Far longer than the longest case, so nothing dies and the living count must equal the
    // emitted count.
    system.GetLaunch().minLifetime = system.GetLaunch().maxLifetime = 100.0f;
    runner.SetTimeScale(c.timeScale);

    runner.Step(c.frames, c.delta);

    EXPECT_EQ(system.GetEmittedCount(), c.emitted);
    EXPECT_EQ(system.GetParticleCount(), c.emitted);
}

INSTANTIATE_TEST_SUITE_P(Rates, ParticleRate, testing::ValuesIn(RateCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticleTest, StopLetsTheLivingFinishAndClearRemovesThem)
{
    ParticleSystem& system = smoke.AddComponent<ParticleSystem>();
    system.SetEmissionRate(50);
    system.GetLaunch().minLifetime = system.GetLaunch().maxLifetime = 0.5f;
    ASSERT_TRUE(system.IsPlaying()) << "plays on awake";
    // At 50 a second this is about one birth a frame over 0.2 s, well inside the half-second
    // lifetime, so none has died yet.
    runner.Step(10, 0.02f);
    const int living = system.GetParticleCount();
    ASSERT_GT(living, 0);

    system.Stop();
    // An unchanged count after this step shows both that emission ended and that Stop killed
    // nothing.
    runner.Step();
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_TRUE(system.IsAlive());
    EXPECT_EQ(system.GetParticleCount(), living);
    // 30 frames make 0.6 s, enough for even the youngest particle to pass 0.5 s.
    runner.Step(30, 0.02f);
    EXPECT_EQ(system.GetParticleCount(), 0) << "each lived its half second";
    EXPECT_FALSE(system.IsAlive());

    system.Emit(5);
    EXPECT_EQ(system.GetParticleCount(), 5) << "a burst needs no playing";
    system.Clear();
    EXPECT_EQ(system.GetParticleCount(), 0);
    // The total covers the first run and the burst, though all of those particles are gone by now.
    EXPECT_EQ(system.GetEmittedCount(), living + 5);
}

struct ScaleCase
{
    const char* name;
    float ownScale;
    float parentScale;
    float factor;
};

// The object's size in the world scales its particles, however it got that size.
const ScaleCase ScaleCases[] = {
    {"Unscaled", 1, 1, 1},
    {"ScaledItself", 2, 1, 2},
    {"UnderAScaledParent", 1, 3, 3},
};

class ParticleScale : public ParticleTest, public testing::WithParamInterface<ScaleCase>
{
};

TEST_P(ParticleScale, SizeAndSpeedFollowTheWorldScale)
{
    const ScaleCase& c = GetParam();
    GameObject& holder = runner.GetScene().CreateGameObject("Holder");
    holder.GetTransform().SetLocalScale(Vector3::One * c.parentScale);
    smoke.GetTransform().SetParent(&holder.GetTransform(), false);
    // Set after parenting, so the local scale ends up as ownScale whatever SetParent did to it.
    smoke.GetTransform().SetLocalScale(Vector3::One * c.ownScale);
    ParticleSystem& system = smoke.AddComponent<ParticleSystem>();
    system.SetPlayOnAwake(false);
    // Adding the component may already have started it, and changing playOnAwake does not stop it.
    // Left running at the default rate, it would add particles and break the count of one.
    system.Stop();
    ParticleLaunch& launch = system.GetLaunch();
    launch.minSpeed = launch.maxSpeed = 1.0f;
    launch.minSize = launch.maxSize = 0.2f;
    // With no spread the direction is exactly forward, so the distance travelled can be read from
    // z alone.
    launch.spreadAngle = 0.0f;

    system.Emit(1);
    // Half a second at 1 m/s is 0.5 m, or 1.5 m under the parent scaled by 3. The default lifetime
    // of 1 s keeps the particle alive for the check.
    runner.Step(5, 0.1f);

    ASSERT_EQ(system.GetParticleCount(), 1);
    const ParticleSimulation::Particle& particle = system.GetSimulation().GetParticles()[0];
    EXPECT_NEAR(particle.size, 0.2f * c.factor, 1e-5f);
    EXPECT_NEAR(particle.position.z, 0.5f * c.factor, 1e-4f) << "half a second along forward";
}

INSTANTIATE_TEST_SUITE_P(Scales, ParticleScale, testing::ValuesIn(ScaleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticleTest, LivingParticlesAreDrawnBlendedAndNoneDrawNothing)
{
    ParticleSystem& system = smoke.AddComponent<ParticleSystem>();
    system.Stop();
    runner.Step();
    // Stopped before its first frame, the system has no particles, and Collect returns without
    // adding a mesh.
    EXPECT_EQ(backend.GetViews().at(0).triangles, 0);

    system.Emit(3);
    runner.Step();

    EXPECT_EQ(backend.GetViews().at(0).blendedBatches, 1);
    EXPECT_EQ(backend.GetViews().at(0).triangles, 3 * 8) << "two squares a particle, both sides";
    EXPECT_TRUE(system.IsVisible());
}

TEST_F(ParticleTest, BadValuesAreRefusedAndRunawayBurstsCapped)
{
    ParticleSystem& system = smoke.AddComponent<ParticleSystem>();
    system.Stop();
    // Captures from here on. The one error expected below belongs to the NaN rate; the negative
    // and oversized bursts are clamped without a message.
    LogCapture log;

    system.SetEmissionRate(std::nanf(""));
    system.Emit(-4);
    system.Emit(ParticleSimulation::MaxParticles + 500);

    EXPECT_EQ(system.GetEmissionRate(), 0.0f);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(system.GetParticleCount(), ParticleSimulation::MaxParticles);
}

TEST_F(ParticleTest, EmitterBurstsStayBetweenItsBoundsEitherWayRound)
{
    ParticleEmitter& emitter = smoke.AddComponent<ParticleEmitter>();
    emitter.SetEmitting(false);
    // In order, reversed and equal bounds. The checks sort each pair with min and max, so a
    // reversed pair must behave like the ordered one.
    for (auto [low, high] : {std::pair(3.0f, 5.0f), std::pair(5.0f, 3.0f), std::pair(7.0f, 7.0f)})
    {
        emitter.SetMinEmission(low);
        emitter.SetMaxEmission(high);
        for (int burst = 0; burst < 20; ++burst)
        {
            // Leaves just one burst to count; without it the bursts would pile up past the upper
            // bound.
            emitter.ClearParticles();
            emitter.Emit();
            EXPECT_GE(emitter.GetParticleCount(), std::min(low, high)) << low << ".." << high;
            EXPECT_LE(emitter.GetParticleCount(), std::max(low, high)) << low << ".." << high;
        }
    }
}

TEST_F(ParticleTest, EmitterSwitchAndLifetimesSurvivePooling)
{
    ParticleEmitter& emitter = smoke.AddComponent<ParticleEmitter>();
    emitter.SetMinEmission(20);
    emitter.SetMaxEmission(20);
    emitter.SetMinLifetime(0.3f);
    emitter.SetMaxLifetime(0.3f);
    emitter.SetEmitting(false);
    runner.Step(10, 0.02f);
    EXPECT_EQ(emitter.GetEmittedCount(), 0) << "switched off";

    emitter.SetEmitting(true);
    runner.Step(50, 0.02f);
    // 50 frames of 0.02 s make one second at 20 a second; the tolerance allows for a fraction
    // still owed at the end.
    EXPECT_NEAR(static_cast<double>(emitter.GetEmittedCount()), 20.0, 1.0);
    // 20 a second living 0.3 s makes 6 alive, with one more allowed for where the frame edges
    // fall.
    EXPECT_LE(emitter.GetParticleCount(), 7) << "only the last 0.3 s live";

    // Back to the pool and out again: the settings stay, the old particles go when asked.
    smoke.SetActive(false);
    smoke.SetActive(true);
    emitter.ClearParticles();
    emitter.SetEmitting(false);
    emitter.Emit(4);
    // 0.2 s in, the burst is younger than its 0.3 s lifetime; the second run of ten frames takes
    // it to 0.4 s and past its end.
    runner.Step(10, 0.02f);
    EXPECT_EQ(emitter.GetParticleCount(), 4);
    runner.Step(10, 0.02f);
    EXPECT_EQ(emitter.GetParticleCount(), 0);
    EXPECT_FLOAT_EQ(emitter.GetMaxLifetime(), 0.3f);
}
