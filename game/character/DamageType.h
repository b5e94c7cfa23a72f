#pragma once

// The kind of a hit: each defence entry guards against one kind, and the death handling and the
// ragdoll choice read the kind of the killing hit.
enum class DamageType
{
    Instant = 0,
    MeleeHit = 1,
    Bullet = 2,
    Explosion = 3,
    Water = 4,
    Collision = 5,
    Energy = 6,
};
