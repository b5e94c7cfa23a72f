#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/RenderView.h"

// A scene's fog and ambient light, as its document lists them; applied when the scene's objects are
// enabled, so loading a scene sets its look.
class SceneRenderSettings : public Component
{
public:
    void Reflect(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;

private:
    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    float fogDensity = 0.01f;
    Color ambientLight{0.35f, 0.38f, 0.45f, 1.0f};
};
