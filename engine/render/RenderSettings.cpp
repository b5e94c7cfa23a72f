/*
 * Forwards each static call to the current runtime's RenderSystem and keeps no state of its own.
 * Fog and ambient light live in the system's lighting, which goes to the backend with every view,
 * while the skybox is a field of the system.
 */
#include "engine/render/RenderSettings.h"

#include "engine/render/RenderSystem.h"

namespace
{
// Looked up anew on each call, so the values belong to whichever runtime is current, and returned
// by reference so that the setters write in place.
FrameLighting& Lighting()
{
    return RenderSystem::Get().GetLighting();
}
} // namespace

bool RenderSettings::GetFog()
{
    return Lighting().fog.enabled;
}

void RenderSettings::SetFog(bool enabled)
{
    Lighting().fog.enabled = enabled;
}

FogMode RenderSettings::GetFogMode()
{
    return Lighting().fog.mode;
}

void RenderSettings::SetFogMode(FogMode mode)
{
    Lighting().fog.mode = mode;
}

Color RenderSettings::GetFogColor()
{
    return Lighting().fog.color;
}

void RenderSettings::SetFogColor(const Color& color)
{
    Lighting().fog.color = color;
}

float RenderSettings::GetFogStartDistance()
{
    return Lighting().fog.startDistance;
}

void RenderSettings::SetFogStartDistance(float metres)
{
    Lighting().fog.startDistance = metres;
}

float RenderSettings::GetFogEndDistance()
{
    return Lighting().fog.endDistance;
}

void RenderSettings::SetFogEndDistance(float metres)
{
    Lighting().fog.endDistance = metres;
}

float RenderSettings::GetFogDensity()
{
    return Lighting().fog.density;
}

void RenderSettings::SetFogDensity(float density)
{
    Lighting().fog.density = density;
}

Color RenderSettings::GetAmbientLight()
{
    return Lighting().ambient;
}

void RenderSettings::SetAmbientLight(const Color& color)
{
    Lighting().ambient = color;
}

Material* RenderSettings::GetSkybox()
{
    return RenderSystem::Get().GetSkybox();
}

// Set on the system because UpdateSun copies its skybox over the one in the lighting at each
// collect.
void RenderSettings::SetSkybox(Material* material)
{
    RenderSystem::Get().SetSkybox(material);
}
