#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderView.h"

// The look below the water surface: close fog and a solid background in the water's colour while the
// camera is at or below the surface the player's water sensor reports. The fog and the camera's
// background of the moment it dives are kept and put back exactly when it surfaces, so the distance
// fog of the quality level stays above water.
class UnderwaterEffect : public Component
{
public:
    static constexpr float NoSurface = -1000.0f;

    // The registered effect, else the first in the loaded scenes; null when there is none.
    static UnderwaterEffect* Instance();

    void Reflect(FieldVisitor& visitor) override;

    // The water surface's height under the player, each physics step while over or in water.
    void SetDepth(float surfaceHeight) { depth = surfaceHeight; }
    void EnableEffect();
    void DisableEffect();
    bool IsEffectEnabled() const { return effectEnabled; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    // What the dive replaced.
    struct Saved
    {
        bool fog = false;
        FogMode mode = FogMode::Linear;
        float start = 0.0f;
        float end = 0.0f;
        Color color;
        Ref<Camera> camera; // the camera whose background was replaced, if any
        CameraClear clear = CameraClear::Skybox;
        Color background;
    };

    Color fogColor{0.1f, 0.3f, 0.4f, 1.0f};
    float fogStartDistance = 20.0f; // metres: the underwater fog's far end, despite the name
    Ref<Camera> gameCamera;
    float depth = NoSurface;
    bool effectEnabled = false;
    Saved saved;
};
