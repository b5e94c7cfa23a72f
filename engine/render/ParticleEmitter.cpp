/*
 * Emits particles at a random rate between two bounds, or in bursts on request, and leaves their
 * movement, bounds and drawing to a ParticleSimulation. Each update first advances the living
 * particles, then spawns the newly due ones from the object's current position, rotation and
 * scale.
 */
#include "engine/render/ParticleEmitter.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

static const bool particleEmitterType = ComponentTypes::Register<ParticleEmitter>("ParticleEmitter");

float ParticleEmitter::Checked(float value, const char* what) const
{
    // NaN fails this comparison too, so it also ends up as 0.
    if (value >= 0.0f)
        return value;
    Log::Error("ParticleEmitter on '", GetName(), "': ", what, " ", value, " is negative; using 0");
    return 0.0f;
}

void ParticleEmitter::SetMinEmission(float perSecond)
{
    minEmission = Checked(perSecond, "minimum emission");
}

void ParticleEmitter::SetMaxEmission(float perSecond)
{
    maxEmission = Checked(perSecond, "maximum emission");
}

void ParticleEmitter::SetMinLifetime(float seconds)
{
    launch.minLifetime = Checked(seconds, "minimum lifetime");
}

void ParticleEmitter::SetMaxLifetime(float seconds)
{
    launch.maxLifetime = Checked(seconds, "maximum lifetime");
}

void ParticleEmitter::Emit()
{
    // Bounds given the wrong way round still mean "between these two".
    const float low = std::min(minEmission, maxEmission);
    const float high = std::max(minEmission, maxEmission);
    // Rounds to the nearest whole count, so a draw of 7.6 gives 8 particles.
    Emit(static_cast<int>(std::lround(random.Range(low, high))));
}

void ParticleEmitter::Emit(int count)
{
    const Transform& transform = GetTransform();
    simulation.Spawn(count, launch, transform.GetPosition(), transform.GetRotation(),
                     ParticleSimulation::ScaleOf(transform));
}

void ParticleEmitter::OnEnable()
{
    Renderer::OnEnable();
    // Only fills a gap, so a material assigned earlier survives the effect being switched off and
    // on.
    if (!GetSharedMaterial())
        SetSharedMaterial(&ParticleSimulation::DefaultMaterial());
}

void ParticleEmitter::OnUpdate()
{
    const float delta = Time::DeltaTime();
    // Runs before spawning, so new particles are not aged by the frame they appear in, and before
    // the emit check, so living ones play out after emission stops.
    simulation.Advance(delta, launch.gravity);
    if (!emit)
    {
        // Drops the leftover fraction, so switching back on starts from nothing owed.
        owed = 0.0f;
        return;
    }
    // Carries fractions between frames, or low rates would never emit: at 10 a second and 0.016 s
    // a frame, 0.16 is added each time, the seventh frame reaches 1.12, one particle spawns and
    // 0.12 stays owed.
    owed += random.Range(std::min(minEmission, maxEmission), std::max(minEmission, maxEmission)) * delta;
    const float whole = std::floor(owed);
    owed -= whole;
    Emit(static_cast<int>(whole));
}

Bounds ParticleEmitter::GetBounds() const
{
    return simulation.GetBounds(GetTransform().GetPosition());
}

void ParticleEmitter::Collect(RenderCollector& collector)
{
    simulation.Collect(*this, collector);
}

void ParticleEmitter::Reflect(FieldVisitor& visitor)
{
    Renderer::Reflect(visitor);
    visitor.Field("emit", emit);
    visitor.Field("minEmission", minEmission);
    visitor.Field("maxEmission", maxEmission);
    launch.Reflect(visitor);
}
