#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <functional>

// One running move or turn of a transform over a set time, called back when done.
struct Tween
{
    using OnFinish = std::function<void()>;

    Ref<::Transform> Transform;
    float Time = 0.0f;    // s the tween lasts
    float Timeout = 0.0f; // s elapsed
    OnFinish callback;

    virtual ~Tween() = default;
    // One physics step of dt seconds.
    virtual void Update(float dt) = 0;

protected:
    // The share of the time done after this step, 0..1.
    float Advance(float dt);
};

struct TweenPos : Tween
{
    Vector3 TargetPos;
    Vector3 StartPos;
    void Update(float dt) override;
};

struct TweenRot : Tween
{
    Quaternion TargetRot;
    Quaternion StartRot;
    void Update(float dt) override;
};
