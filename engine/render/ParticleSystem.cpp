/*
 * Drives a ParticleSimulation from the component's life cycle. Each update first advances the
 * living particles, then, while playing, turns the emission rate and frame time into a whole
 * number of births and keeps the remainder in owed.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <cmath>

static const bool particleSystemType = ComponentTypes::Register<ParticleSystem>("ParticleSystem");

void ParticleSystem::Play()
{
    playing = true;
}

void ParticleSystem::Stop()
{
    playing = false;
    // Drops the built-up fraction, so a later Play starts counting from zero.
    owed = 0.0f;
}

void ParticleSystem::Emit(int count)
{
    const Transform& transform = GetTransform();
    simulation.Spawn(count, launch, transform.GetPosition(), transform.GetRotation(), ParticleSimulation::ScaleOf(transform));
}

void ParticleSystem::SetEmissionRate(float perSecond)
{
    // Written as a negated comparison so that NaN, which fails every comparison, is caught along
    // with negative rates.
    if (!(perSecond >= 0.0f))
    {
        Log::Error("ParticleSystem on '", GetName(), "': emission rate ", perSecond, " is not a rate; using 0");
        perSecond = 0.0f;
    }
    rateOverTime = perSecond;
}

void ParticleSystem::OnCreate()
{
    SetEmissionRate(rateOverTime); // a document writes the field directly
    if (playOnAwake)
        Play();
}

void ParticleSystem::OnEnable()
{
    Renderer::OnEnable();
    if (!GetSharedMaterial())
        SetSharedMaterial(&ParticleSimulation::DefaultMaterial());
}

void ParticleSystem::OnUpdate()
{
    const float delta = Time::DeltaTime();
    // Runs before the playing check, so particles still age and die after Stop. Those born below
    // stay at the emitter until the next update.
    simulation.Advance(delta, launch.gravity);
    if (!playing)
        return;
    // At 25 a second and 0.02 s frames this grows by 0.5, so one particle is born every second
    // frame.
    owed += rateOverTime * delta;
    const float whole = std::floor(owed);
    owed -= whole;
    Emit(static_cast<int>(whole));
}

Bounds ParticleSystem::GetBounds() const
{
    return simulation.GetBounds(GetTransform().GetPosition());
}

void ParticleSystem::Collect(RenderCollector& collector)
{
    simulation.Collect(*this, collector);
}

void ParticleSystem::Reflect(FieldVisitor& visitor)
{
    Renderer::Reflect(visitor);
    visitor.Field("playOnAwake", playOnAwake);
    visitor.Field("rateOverTime", rateOverTime);
    launch.Reflect(visitor);
}
