#pragma once

#include "engine/math/Color.h"
#include "engine/render/RenderView.h"

class Material;

// The frame-wide look of the current run: fog, ambient light, the skybox. Every value reads back as
// written, so a state can be saved and restored exactly (the underwater look does).
class RenderSettings
{
public:
    static bool GetFog();
    static void SetFog(bool enabled);
    static FogMode GetFogMode();
    static void SetFogMode(FogMode mode);
    static Color GetFogColor();
    static void SetFogColor(const Color& color);
    static float GetFogStartDistance();
    static void SetFogStartDistance(float metres);
    static float GetFogEndDistance();
    static void SetFogEndDistance(float metres);
    static float GetFogDensity();
    static void SetFogDensity(float density);

    static Color GetAmbientLight();
    static void SetAmbientLight(const Color& color);
    static Material* GetSkybox();
    static void SetSkybox(Material* material); // null: the built-in gradient sky
};
