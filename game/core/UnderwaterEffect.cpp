/*
 * Each update compares the main camera's height with the last reported water surface and switches
 * the render settings' fog and the camera's background between the water look and the saved look.
 * EnableEffect saves the old values before it overwrites them, and DisableEffect writes them back.
 * The effectEnabled flag makes the two alternate, so repeated calls return at once and the water
 * look is not saved as if it were the original.
 */
#include "game/core/UnderwaterEffect.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSettings.h"

static const bool underwaterEffectType = ComponentTypes::Register<UnderwaterEffect>("UnderwaterEffect");

// Where the underwater fog begins, as a share of its far end.
constexpr float FogStartShare = 0.25f;

UnderwaterEffect* UnderwaterEffect::Instance()
{
    return FindInstance<UnderwaterEffect>({InstanceKind::FoundInScene, MissingInstance::Null});
}

void UnderwaterEffect::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("FogColor", fogColor);
    visitor.Field("FogStartDistance", fogStartDistance);
}

void UnderwaterEffect::OnCreate()
{
    RegisterInstance(*this);
}

void UnderwaterEffect::OnStart()
{
    gameCamera = Camera::GetMain();
}

void UnderwaterEffect::OnUpdate()
{
    // A missing camera takes the same branch as one above the surface, so a running effect ends
    // when the camera goes away.
    Camera* camera = gameCamera.Get();
    if (camera && camera->GetTransform().GetPosition().y <= depth)
        EnableEffect();
    else
    {
        DisableEffect();
        // Forgets the height, so a new dive needs a fresh SetDepth call: with a surface at 3 and
        // the camera at 3.5, depth becomes -1000, and sinking to 2 later does nothing until a
        // height is reported again.
        depth = NoSurface;
    }
}

void UnderwaterEffect::OnDisable()
{
    // The fog lives in RenderSettings, not in this component, so it would outlast the component if
    // it were not put back here.
    DisableEffect();
}

void UnderwaterEffect::EnableEffect()
{
    if (effectEnabled)
        return;
    // EnableEffect is public and may run before OnStart has looked the camera up.
    if (!gameCamera.Get())
        gameCamera = Camera::GetMain();
    saved.fog = RenderSettings::GetFog();
    saved.mode = RenderSettings::GetFogMode();
    saved.start = RenderSettings::GetFogStartDistance();
    saved.end = RenderSettings::GetFogEndDistance();
    saved.color = RenderSettings::GetFogColor();
    RenderSettings::SetFog(true);
    RenderSettings::SetFogMode(FogMode::Linear);
    // With the default of 20 the fog is full at 20 m and begins at 20 * 0.25 = 5 m.
    RenderSettings::SetFogEndDistance(fogStartDistance);
    RenderSettings::SetFogStartDistance(fogStartDistance * FogStartShare);
    RenderSettings::SetFogColor(fogColor);
    // Remembered apart from gameCamera, so that DisableEffect restores the camera that was changed
    // even if gameCamera refers to another by then.
    saved.camera = gameCamera.Get();
    if (Camera* camera = gameCamera.Get())
    {
        saved.clear = camera->GetClearFlags();
        saved.background = camera->GetBackgroundColor();
        camera->SetClearFlags(CameraClear::SolidColor);
        camera->SetBackgroundColor(fogColor);
    }
    effectEnabled = true;
}

void UnderwaterEffect::DisableEffect()
{
    if (!effectEnabled)
        return;
    RenderSettings::SetFog(saved.fog);
    RenderSettings::SetFogMode(saved.mode);
    RenderSettings::SetFogStartDistance(saved.start);
    RenderSettings::SetFogEndDistance(saved.end);
    RenderSettings::SetFogColor(saved.color);
    if (Camera* camera = saved.camera.Get())
    {
        camera->SetClearFlags(saved.clear);
        camera->SetBackgroundColor(saved.background);
    }
    effectEnabled = false;
}
