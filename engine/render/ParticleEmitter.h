#pragma once

#include "engine/render/ParticleSimulation.h"
#include "engine/render/Renderer.h"

// The older kind of particle effect (exhaust, wheel dust, tracers, hit sparks): while emit is on it
// emits between minEmission and maxEmission particles a second, each living between minLifetime and
// maxLifetime seconds; Emit() is one burst of a count drawn between the two emission bounds;
// ClearParticles removes the living ones. Effects are pooled and parented to wheels and muzzles, so
// everything here survives being switched off and on.
class ParticleEmitter : public Renderer
{
public:
    bool IsEmitting() const { return emit; }
    void SetEmitting(bool value) { emit = value; }
    void Emit();          // one burst
    void Emit(int count); // exactly count
    void ClearParticles() { simulation.Clear(); }

    float GetMinEmission() const { return minEmission; }
    float GetMaxEmission() const { return maxEmission; }
    void SetMinEmission(float perSecond);
    void SetMaxEmission(float perSecond);
    float GetMinLifetime() const { return launch.minLifetime; }
    float GetMaxLifetime() const { return launch.maxLifetime; }
    void SetMinLifetime(float seconds);
    void SetMaxLifetime(float seconds);
    ParticleLaunch& GetLaunch() { return launch; }

    int GetParticleCount() const { return simulation.GetAliveCount(); }
    std::int64_t GetEmittedCount() const { return simulation.GetEmittedCount(); }

    Bounds GetBounds() const override;
    void Collect(RenderCollector& collector) override;
    void Reflect(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    float Checked(float value, const char* what) const;

    ParticleSimulation simulation;
    ParticleLaunch launch;
    Random random{0xe417};
    float minEmission = 10.0f;
    float maxEmission = 10.0f;
    float owed = 0.0f;
    bool emit = true;
};
