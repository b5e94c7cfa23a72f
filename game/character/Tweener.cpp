/*
 * Keeps a list of running tweens and steps them all once per fixed update. MoveTo and RotateTo
 * take the transform's pose at the call as the start, and motion begins with the next step. A
 * tween that reaches its time calls back, then leaves the list after the walk.
 */
#include "game/character/Tweener.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/camera/CameraInstance.h"

#include <algorithm>

static const bool tweenerType = ComponentTypes::Register<Tweener>("Tweener");

Tweener& Tweener::Instance()
{
    return CameraInstance::CreateInstance<Tweener>("Tweener");
}

void Tweener::MoveTo(Transform& transform, const Vector3& targetPos, float time, Tween::OnFinish callback)
{
    auto tween = std::make_unique<TweenPos>();
    tween->Transform = &transform;
    tween->StartPos = transform.GetPosition();
    tween->TargetPos = targetPos;
    tween->Time = time;
    tween->callback = std::move(callback);
    tweens.push_back(std::move(tween));
}

void Tweener::RotateTo(Transform& transform, const Quaternion& targetRot, float time,
                       Tween::OnFinish callback)
{
    auto tween = std::make_unique<TweenRot>();
    tween->Transform = &transform;
    tween->StartRot = transform.GetRotation();
    tween->TargetRot = targetRot;
    tween->Time = time;
    tween->callback = std::move(callback);
    tweens.push_back(std::move(tween));
}

void Tweener::OnFixedUpdate()
{
    const float dt = Time::DeltaTime();
    for (const std::unique_ptr<Tween>& tween : tweens)
    {
        tween->Update(dt);
        // Update has already put the transform on its target here, so the callback sees the final
        // pose.
        if (tween->Time <= tween->Timeout)
        {
            if (tween->callback)
                tween->callback();
            // Erasing now would invalidate the loop's iterators, so finished tweens are only noted
            // and removed below.
            finishedTweens.push_back(tween.get());
        }
    }
    if (finishedTweens.empty())
        return;
    std::erase_if(tweens, [this](const std::unique_ptr<Tween>& tween) {
        return std::find(finishedTweens.begin(), finishedTweens.end(), tween.get()) != finishedTweens.end();
    });
    finishedTweens.clear();
}
