#pragma once

#include "engine/render/ParticleSimulation.h"
#include "engine/render/Renderer.h"

#include <cstdint>

// A particle effect: smoke, bubbles, sparks. While playing it emits rateOverTime particles a second
// from its object along the object's forward; Stop ends emission and lets the living particles finish,
// Clear removes them, Emit(n) adds n at once whether playing or not. Speeds and sizes follow the
// object's scale in the world. Particles live in world space, so a moving emitter leaves them behind.
// With playOnAwake it starts playing when first enabled. Counts read the same headless.
class ParticleSystem : public Renderer
{
public:
    void Play();
    void Stop();
    void Clear() { simulation.Clear(); }
    void Emit(int count);
    bool IsPlaying() const { return playing; }
    bool IsAlive() const { return playing || simulation.GetAliveCount() > 0; }

    float GetEmissionRate() const { return rateOverTime; } // particles a second
    void SetEmissionRate(float perSecond);
    ParticleLaunch& GetLaunch() { return launch; }
    bool GetPlayOnAwake() const { return playOnAwake; }
    void SetPlayOnAwake(bool value) { playOnAwake = value; }

    int GetParticleCount() const { return simulation.GetAliveCount(); }
    std::int64_t GetEmittedCount() const { return simulation.GetEmittedCount(); }
    const ParticleSimulation& GetSimulation() const { return simulation; }

    Bounds GetBounds() const override;
    void Collect(RenderCollector& collector) override;
    void Reflect(FieldVisitor& visitor) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;

private:
    ParticleSimulation simulation;
    ParticleLaunch launch;
    float rateOverTime = 10.0f;
    float owed = 0.0f; // the part of a particle emission has built up toward
    bool playOnAwake = true;
    bool playing = false;
};
