#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class HitEntity;

// How the pending attack aims: by itself (the player's camera), along a direction, or at an entity.
enum class AttackMethod
{
    None = -1,
    Attack = 0,
    AttackByDirection = 1,
    AttackEntity = 2,
};

// The attack a weapon holder was last asked for; the animator's attack states fire it, as often as
// they come round, until the next request replaces it.
struct AttackTargetParameters
{
    ::AttackMethod AttackMethod = ::AttackMethod::Attack; // until the holder is initialised
    Ref<HitEntity> Victim;
    Vector3 Direction;
};
