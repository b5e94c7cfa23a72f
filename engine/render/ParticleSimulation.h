#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

#include <cstdint>
#include <vector>

class FieldVisitor;
class Material;
class RenderCollector;
class Renderer;
class Transform;

// How new particles start: drawn between the bounds given, in the emitter's frame.
struct ParticleLaunch
{
    float minLifetime = 1.0f; // seconds
    float maxLifetime = 1.0f;
    float minSpeed = 1.0f; // metres a second along the emitter's forward, spread by spreadAngle
    float maxSpeed = 1.0f;
    float minSize = 0.2f; // metres across
    float maxSize = 0.2f;
    float spreadAngle = 25.0f; // degrees off the forward axis, at most
    float gravity = 0.0f; // metres a second squared, downward

    void Reflect(FieldVisitor& visitor); // flat, beside the component's own fields
};

// The particles of one emitter in world space: born at the emitter, moving, ageing and dying. Both
// particle components keep one. Its own random source keeps the look of effects from shifting the
// game's seeded sequence.
class ParticleSimulation
{
public:
    struct Particle
    {
        Vector3 position;
        Vector3 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 0.2f;
    };

    // Beyond this many alive, new particles are not born: one runaway effect cannot eat the frame.
    static constexpr int MaxParticles = 2000;

    // Speeds and sizes are multiplied by scale (the emitter's scale in the world).
    void Spawn(int count, const ParticleLaunch& launch, const Vector3& origin, const Quaternion& rotation,
               float scale);
    void Advance(float seconds, float gravity);
    void Clear() { particles.clear(); }

    int GetAliveCount() const { return static_cast<int>(particles.size()); }
    std::int64_t GetEmittedCount() const { return emitted; }
    const std::vector<Particle>& GetParticles() const { return particles; }

    // The size of an emitter's object in the world, by which its particles grow.
    static float ScaleOf(const Transform& transform);
    // Around the living particles; a zero box at the emitter when none live.
    Bounds GetBounds(const Vector3& emitter) const;
    // Two crossed squares a particle, seen from both sides, in world space, with the owner's material.
    void Collect(Renderer& owner, RenderCollector& collector);
    // What an emitter draws with unless given a material: soft, blended, unlit.
    static Material& DefaultMaterial();

private:
    std::vector<Particle> particles;
    std::int64_t emitted = 0;
    Random random{0x5eed};
    Mesh mesh{"Particles"};
};
