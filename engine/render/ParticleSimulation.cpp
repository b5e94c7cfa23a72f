/*
 * Keeps one emitter's particles in a flat vector and carries them through their life: Spawn adds
 * them at the emitter, Advance ages, moves and removes them, and Collect turns the survivors into
 * a single mesh. A particle holds world-space values from birth, so moving, turning or scaling the
 * emitter later does not touch it. Gravity is handed to Advance instead, so a change to it bends
 * the path of particles already in flight.
 */
#include "engine/render/ParticleSimulation.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MaterialCache.h"
#include "engine/render/RenderCollector.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

void ParticleLaunch::Reflect(FieldVisitor& visitor)
{
    visitor.Field("minLifetime", minLifetime);
    visitor.Field("maxLifetime", maxLifetime);
    visitor.Field("minSpeed", minSpeed);
    visitor.Field("maxSpeed", maxSpeed);
    visitor.Field("minSize", minSize);
    visitor.Field("maxSize", maxSize);
    visitor.Field("spreadAngle", spreadAngle);
    visitor.Field("gravity", gravity);
}

Material& ParticleSimulation::DefaultMaterial()
{
    return MaterialCache::Get("Particles/Alpha Blended", Color(1.0f, 1.0f, 1.0f, 0.8f));
}

float ParticleSimulation::ScaleOf(const Transform& transform)
{
    const Vector3 scale = transform.GetLossyScale();
    // The largest axis wins with its sign dropped: a scale of (1, -3, 2) gives 3, so mirroring
    // cannot turn sizes negative.
    return std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
}

Bounds ParticleSimulation::GetBounds(const Vector3& emitter) const
{
    if (particles.empty())
        return Bounds(emitter, Vector3::Zero);
    // Grows from a particle, not from the emitter, which may have moved far from what it left
    // behind.
    Bounds bounds(particles.front().position, Vector3::Zero);
    for (const Particle& particle : particles)
        bounds.Encapsulate(Bounds(particle.position, Vector3::One * particle.size));
    return bounds;
}

void ParticleSimulation::Spawn(int count, const ParticleLaunch& launch, const Vector3& origin,
                               const Quaternion& rotation, float scale)
{
    // Particles are added nowhere else, so room cannot drop below zero and the clamp range stays
    // valid. With 1990 alive, a request for 50 yields 10; a negative request yields none.
    const int room = MaxParticles - GetAliveCount();
    count = std::clamp(count, 0, room);
    for (int i = 0; i < count; ++i)
    {
        // A direction within the cone: tilt off forward by up to the spread, then turn about it.
        const Quaternion tilt = Quaternion::Euler(random.Range(0.0f, launch.spreadAngle), 0.0f, 0.0f);
        const Quaternion turn = Quaternion::Euler(0.0f, 0.0f, random.Range(0.0f, 360.0f));
        // Applied right to left: tilt and turn happen in the emitter's own frame, then rotation
        // carries the result into the world.
        const Vector3 direction = rotation * (turn * (tilt * Vector3::Forward));
        Particle particle;
        particle.position = origin;
        particle.velocity = direction * (random.Range(launch.minSpeed, launch.maxSpeed) * scale);
        particle.lifetime = std::max(random.Range(launch.minLifetime, launch.maxLifetime), 1e-3f);
        particle.size = random.Range(launch.minSize, launch.maxSize) * scale;
        particles.push_back(particle);
    }
    // Counts births after the clamp; deaths and Clear do not lower it.
    emitted += count;
}

void ParticleSimulation::Advance(float seconds, float gravity)
{
    if (seconds <= 0.0f)
        return;
    const Vector3 fall(0.0f, -gravity * seconds, 0.0f);
    for (Particle& particle : particles)
    {
        particle.age += seconds;
        particle.velocity += fall;
        // Uses the velocity already changed by this step's fall: at gravity 10 and 0.1 s, a
        // particle at rest drops 0.1 m in its first step.
        particle.position += particle.velocity * seconds;
    }
    std::erase_if(particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

void ParticleSimulation::Collect(Renderer& owner, RenderCollector& collector)
{
    if (particles.empty())
        return;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<int> triangles;
    // Two squares of four corners make 8 vertices; two squares of four triangles, counting both
    // windings, make 24 indices.
    vertices.reserve(particles.size() * 8);
    normals.reserve(particles.size() * 8);
    triangles.reserve(particles.size() * 24);
    for (const Particle& particle : particles)
    {
        const float half = particle.size * 0.5f;
        const Vector3 axes[2][2] = {{Vector3::Right, Vector3::Up}, {Vector3::Forward, Vector3::Up}};
        for (const auto& axis : axes)
        {
            const int first = static_cast<int>(vertices.size());
            const Vector3 u = axis[0] * half;
            const Vector3 v = axis[1] * half;
            for (const Vector3& corner : {-u - v, -u + v, u + v, u - v})
            {
                vertices.push_back(particle.position + corner);
                normals.push_back(Vector3::Cross(axis[0], axis[1]));
            }
            // Both windings, so the square shows from either side.
            for (int index : {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2})
                triangles.push_back(first + index);
        }
    }
    mesh.Clear();
    mesh.SetVertices(std::move(vertices));
    mesh.SetNormals(std::move(normals));
    mesh.SetTriangles(std::move(triangles));
    mesh.RecalculateBounds();
    // The vertices are already in world space, so the matrix must be identity or the emitter's
    // transform would apply twice.
    collector.AddMesh(mesh, owner.GetDrawnMaterial(), Matrix4x4::Identity, owner.GetGameObject().GetLayer(),
                      false);
}
