#pragma once

// What a blast found behind a collider. Rigidbody is never the answer of the classification: a
// bare body is pushed through whichever rule owns it.
enum class ExplodableTypes
{
    None = 0,
    Rigidbody = 1,
    HitEntity = 2,
    BodyPartDMGReceiver = 3,
    PDO = 4,
    Ragdoll = 5,
};
