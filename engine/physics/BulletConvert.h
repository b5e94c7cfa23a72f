#pragma once

// Internal to engine/physics: our math types to Bullet's and back. Bullet's formulas are the same in
// either handedness, so values pass through unchanged.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <btBulletDynamicsCommon.h>

inline btVector3 ToBullet(const Vector3& v)
{
    return {v.x, v.y, v.z};
}

inline Vector3 FromBullet(const btVector3& v)
{
    return {v.x(), v.y(), v.z()};
}

inline btQuaternion ToBullet(const Quaternion& q)
{
    return {q.x, q.y, q.z, q.w};
}

inline Quaternion FromBullet(const btQuaternion& q)
{
    return {q.x(), q.y(), q.z(), q.w()};
}
