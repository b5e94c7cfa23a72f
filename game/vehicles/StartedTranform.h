#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

// Where a loose part of a wreck sat under it, to put it back before the wreck is reused.
struct StartedTranform
{
    Ref<GameObject> Object;
    Vector3 LocalPosition;
    Quaternion LocalRotation = Quaternion::Identity;
};
