#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class GameObject;
class HitEntity;

// What a shot ray met, as the shooter sees it.
enum class TargetType
{
    Enemy = 0,   // an entity the shooter may hurt
    Default = 1, // anything else: scenery, a friend, the shooter himself
    UseObject = 2,
    None = 3, // nothing on the ray
};

// The one record every shot ray of the aiming service writes; read it before the next cast.
struct CastResult
{
    Ref<GameObject> TargetObject; // the object of the collider hit; none on a miss
    Vector3 HitPosition;          // the hit point, or the ray's end on a miss
    ::TargetType TargetType = ::TargetType::None;
    Ref<::HitEntity> HitEntity; // the entity hit, when it is not the shooter
    Vector3 HitVector;          // the ray's direction
    float RayLength = 0.0f;     // m from the origin to the hit point or the ray's end
};
