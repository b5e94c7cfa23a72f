#pragma once

#include "engine/core/Component.h"
#include "game/character/Tween.h"

#include <memory>
#include <vector>

// Moves and turns transforms over a given time in the physics step and calls back when each is done:
// the wall climb's hop over a top edge. The transform moves directly, not through physics. A finish
// callback may set flags but must not start a tween: the list is being walked.
class Tweener : public Component
{
public:
    // The one tweener, made as "Tweener" under the camera rig's root on first use.
    static Tweener& Instance();

    void MoveTo(Transform& transform, const Vector3& targetPos, float time, Tween::OnFinish callback = {});
    void RotateTo(Transform& transform, const Quaternion& targetRot, float time,
                  Tween::OnFinish callback = {});
    std::size_t RunningCount() const { return tweens.size(); }

protected:
    void OnFixedUpdate() override;

private:
    std::vector<std::unique_ptr<Tween>> tweens;
    std::vector<Tween*> finishedTweens;
};
