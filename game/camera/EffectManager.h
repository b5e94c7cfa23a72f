#pragma once

#include "engine/core/Component.h"

// The camera's effects (shakes, nods, kicks): they offset the pose the camera mode has just set, last
// in the camera's frame. A rig without one shows the mode's pose unchanged.
class EffectManager : public Component
{
public:
    // The one registered at creation; none in a rig without effects.
    static EffectManager* Instance();

    // After the mode placed the camera and the transition smoothed it.
    void PostUpdate() {}

protected:
    void OnCreate() override;
    void OnDestroy() override;
};
