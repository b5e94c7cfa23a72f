#pragma once

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

#include <cstdint>

class Material;
class RenderTexture;

enum class CameraClear
{
    Skybox,
    SolidColor,
    DepthOnly,
    Nothing,
};

// One camera's view of a frame, as the backend needs it: matrices from ViewTransform, where on the target
// it draws, and how it clears.
struct RenderView
{
    Matrix4x4 view;       // world to GL eye
    Matrix4x4 projection; // GL eye to clip
    Matrix4x4 viewProjection;
    Vector3 position;
    Vector3 forward{0.0f, 0.0f, 1.0f};
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    // Pixels on the target, from its bottom left.
    int viewportX = 0;
    int viewportY = 0;
    int viewportWidth = 1;
    int viewportHeight = 1;
    CameraClear clear = CameraClear::Skybox;
    Color background{0.19f, 0.3f, 0.47f, 1.0f};
    std::uint32_t cullingMask = 0xffffffffu;
    RenderTexture* target = nullptr; // null: the screen
    bool fog = true;                 // the frame's fog applies; off for a view that is no eye in the scene
};

enum class FogMode
{
    Linear,
    Exponential,
    ExponentialSquared,
};

struct FogSettings
{
    bool enabled = false;
    FogMode mode = FogMode::Linear;
    Color color{0.5f, 0.5f, 0.5f, 1.0f};
    float startDistance = 0.0f;
    float endDistance = 300.0f;
    float density = 0.01f;
};

// The light every camera of a frame shares: one sun, ambient, fog, the sky.
struct FrameLighting
{
    bool sunEnabled = true;
    Vector3 sunDirection{0.3f, -0.8f, 0.5f}; // the way the light travels, unit length
    Color sunColor{1.0f, 0.96f, 0.88f, 1.0f};
    float sunIntensity = 1.0f;
    Color ambient{0.35f, 0.38f, 0.45f, 1.0f};
    FogSettings fog;
    const Material* skybox = nullptr; // null: the built-in gradient sky
    bool shadows = true;
    float shadowDistance = 60.0f; // metres from the camera that get shadows
};
