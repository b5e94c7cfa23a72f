#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/camera/CameraEffect.h"

#include <concepts>

// The camera's effects (shakes, nods, kicks): they offset the pose the camera mode has just set, last
// in the camera's frame. A rig without one shows the mode's pose unchanged.
class EffectManager : public Component
{
public:
    // The one registered at creation; none in a rig without effects.
    static EffectManager* Instance();

    // The manager's one effect of that kind, added on first use.
    template <typename T>
    requires std::derived_from<T, CameraEffect> T& Create()
    {
        if (T* existing = GetComponent<T>())
            return *existing;
        return GetGameObject().AddComponent<T>();
    }

    // After the mode placed the camera and the transition smoothed it.
    void PostUpdate() {}

protected:
    void OnCreate() override;
    void OnDestroy() override;
};
