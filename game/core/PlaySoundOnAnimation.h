#pragma once

#include "engine/animation/StateMachineBehaviour.h"

#include <string>

// On an animator state: entering it plays the clip at the animator on the default point-sound object.
class PlaySoundOnAnimation : public StateMachineBehaviour
{
public:
    void Reflect(FieldVisitor& visitor) override;
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;

    std::string sound; // a clip of assets/audio
};
