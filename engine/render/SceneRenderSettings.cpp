/*
 * Carries a scene's fog and ambient values from its document into the global RenderSettings.
 * Reflect exposes the fields and OnEnable pushes them, so a value changed after enabling has no
 * effect until the next enable.
 */
#include "engine/render/SceneRenderSettings.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSettings.h"

static const bool sceneRenderSettingsType =
    ComponentTypes::Register<SceneRenderSettings>("SceneRenderSettings");

void SceneRenderSettings::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("fog", fog);
    visitor.Field("fogMode", fogMode);
    visitor.Field("fogColor", fogColor);
    visitor.Field("fogStartDistance", fogStartDistance);
    visitor.Field("fogEndDistance", fogEndDistance);
    visitor.Field("fogDensity", fogDensity);
    visitor.Field("ambientLight", ambientLight);
}

// Overwrites the whole set, fog details included even with fog off. Nothing is put back on
// disable, so with several of these the last one enabled wins.
void SceneRenderSettings::OnEnable()
{
    RenderSettings::SetFog(fog);
    RenderSettings::SetFogMode(fogMode);
    RenderSettings::SetFogColor(fogColor);
    RenderSettings::SetFogStartDistance(fogStartDistance);
    RenderSettings::SetFogEndDistance(fogEndDistance);
    RenderSettings::SetFogDensity(fogDensity);
    RenderSettings::SetAmbientLight(ambientLight);
}
