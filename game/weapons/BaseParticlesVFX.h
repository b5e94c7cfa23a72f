#pragma once

#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "game/weapons/BaseFX.h"

#include <vector>

// A timed effect shown by particle systems: they play while it runs and stop with it.
class BaseParticlesVFX : public BaseFX
{
public:
    std::vector<Ref<ParticleSystem>> ParticleEffects;

    void Reflect(FieldVisitor& visitor) override;

    void StartEffect() override;
    void StopEffect() override;
    void ActivateFX() override;
    void DeactivateFX() override;
};
