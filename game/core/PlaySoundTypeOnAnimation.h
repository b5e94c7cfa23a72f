#pragma once

#include "engine/animation/StateMachineBehaviour.h"
#include "game/core/TypeOfSound.h"

// On an animator state: entering it plays a point sound of the kind at the animator.
class PlaySoundTypeOnAnimation : public StateMachineBehaviour
{
public:
    void Reflect(FieldVisitor& visitor) override;
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;

    TypeOfSound soundType = TypeOfSound::None;
};
