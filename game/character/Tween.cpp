/*
 * Steps a move or a turn by blending from its start to its target by the share of time elapsed.
 */
#include "game/character/Tween.h"

#include "engine/math/Mathf.h"

float Tween::Advance(float dt)
{
    Timeout += dt;
    // A zero Time is done at once, without a division.
    return Time > 0.0f ? Mathf::Clamp01(Timeout / Time) : 1.0f;
}

void TweenPos::Update(float dt)
{
    const float share = Advance(dt);
    if (::Transform* moved = Transform.Get())
        moved->SetPosition(Vector3::Lerp(StartPos, TargetPos, share));
}

void TweenRot::Update(float dt)
{
    const float share = Advance(dt);
    if (::Transform* turned = Transform.Get())
        turned->SetRotation(Quaternion::Slerp(StartRot, TargetRot, share));
}
