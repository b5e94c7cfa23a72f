#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cstddef>

// The largest angle, in degrees, between a bone of the character's skeleton and its same-named partner
// in the seat skeleton; bones without a partner are left out.
inline float WorstBone(const Transform& character, const Transform& sample)
{
    float worst = Quaternion::Angle(character.GetRotation(), sample.GetRotation());
    for (std::size_t i = 0; i < character.GetChildCount(); ++i)
    {
        const Transform& child = character.GetChild(i);
        if (const Transform* partner = sample.Find(child.GetGameObject().GetName()))
            worst = std::max(worst, WorstBone(child, *partner));
    }
    return worst;
}
