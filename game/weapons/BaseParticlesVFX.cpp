/*
 * Ties a list of particle systems to a timed effect: starting runs the base's timer and then plays
 * them, stopping halts the timer and then stops them. Systems that are gone are skipped, so the
 * list may hold empty references.
 */
#include "game/weapons/BaseParticlesVFX.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"

static const bool baseParticlesVFXType = ComponentTypes::Register<BaseParticlesVFX>("BaseParticlesVFX");

void BaseParticlesVFX::Reflect(FieldVisitor& visitor)
{
    BaseFX::Reflect(visitor);
    visitor.Field("ParticleEffects", ParticleEffects);
}

void BaseParticlesVFX::StartEffect()
{
    StartTimer();
    ActivateFX();
}

void BaseParticlesVFX::StopEffect()
{
    StopTimer();
    DeactivateFX();
}

void BaseParticlesVFX::ActivateFX()
{
    for (const Ref<ParticleSystem>& system : ParticleEffects)
        if (ParticleSystem* particles = system.Get())
            particles->Play();
}

void BaseParticlesVFX::DeactivateFX()
{
    for (const Ref<ParticleSystem>& system : ParticleEffects)
        if (ParticleSystem* particles = system.Get())
            particles->Stop();
}
