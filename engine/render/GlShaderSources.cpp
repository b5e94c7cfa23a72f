/*
 * Holds the GLSL text of the renderer's programs and pairs a vertex with a fragment stage for each
 * ShaderProgramKind. The three mesh kinds share one vertex stage and join a common fragment head
 * to a short main of their own, while the two post kinds share a full-screen triangle. Stages are
 * tied together by the names of their in and out variables, so a rename must be made on both
 * sides, and a uniform's name must match the code that sets it.
 */
#include "engine/render/GlShaderSources.h"

#include <string>

namespace
{
// Shared by the mesh programs: world position, normal and fog depth, with the instance's matrix.
constexpr const char* MeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;
layout(location = 8) in vec4 aTint;

uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;
uniform vec4 uMainTexST;
uniform mat4 uShadowMatrix;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;

out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out float vDepth;
out vec4 vShadow;
out vec3 vLight;

void main()
{
    vec4 world = aModel * vec4(aPosition, 1.0);
    // The inverse transpose keeps normals square to stretched faces (a tall building's walls).
    vNormal = normalize(transpose(inverse(mat3(aModel))) * aNormal);
    vUv = aUv * uMainTexST.xy + uMainTexST.zw;
    vColor = aColor * aTint;
    vDepth = dot(world.xyz - uCameraPosition, uCameraForward);
    vShadow = uShadowMatrix * world;
    vLight = uAmbient + uSunColor * max(dot(vNormal, -uSunDirection), 0.0);
    gl_Position = uViewProjection * world;
}
)";

// Starts with #version, which GLSL wants ahead of all other code, so the bodies joined to it carry
// none. Albedo drops pixels whose alpha is below uAlphaCutoff; a cutoff of 0 keeps them. In
// Fogged, linear fog from 10 to 50 leaves 20 / 40 = 0.5 of the colour at depth 30, and a density
// of 0.02 at depth 50 leaves exp(-1), about 0.37, in both exponential modes. The 0.0001 floor
// avoids dividing by zero when start equals end.
constexpr const char* FragmentCommon = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in float vDepth;
in vec4 vShadow;
in vec3 vLight;

uniform sampler2D uMainTex;
uniform sampler2DShadow uShadowMap;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform int uShadows;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec3 uFogParameters; // start, end, density
uniform float uAlphaCutoff;

out vec4 outColor;

vec4 Albedo()
{
    vec4 albedo = texture(uMainTex, vUv) * uColor * vColor;
    if (albedo.a < uAlphaCutoff)
        discard;
    return albedo;
}

vec3 Fogged(vec3 color)
{
    float visible = 1.0;
    if (uFog == 1)
        visible = (uFogParameters.y - vDepth) / max(uFogParameters.y - uFogParameters.x, 0.0001);
    else if (uFog == 2)
        visible = exp(-uFogParameters.z * vDepth);
    else if (uFog == 3)
        visible = exp(-pow(uFogParameters.z * vDepth, 2.0));
    return mix(uFogColor, color, clamp(visible, 0.0, 1.0));
}

float SunVisibility()
{
    if (uShadows == 0)
        return 1.0;
    vec3 p = vShadow.xyz / vShadow.w;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0)
        return 1.0;
    return mix(0.35, 1.0, texture(uShadowMap, p));
}
)";

// The normal is normalized again because interpolation between corners shortens it. Shadow dims
// only the sun term and never below 0.35 of it; points outside the shadow map count as lit.
// SunVisibility compares against 0..1, so uShadowMatrix must already map into that range, not
// -1..1.
constexpr const char* PixelLitFragment = R"(
void main()
{
    vec4 albedo = Albedo();
    vec3 n = normalize(vNormal);
    float facing = max(dot(n, -uSunDirection), 0.0);
    vec3 light = uAmbient + uSunColor * facing * SunVisibility();
    outColor = vec4(Fogged(albedo.rgb * light + uEmission), albedo.a);
}
)";

// Uses the light worked out at the corners, so it skips the per-pixel normal and takes no shadows
// even when uShadows is set.
constexpr const char* VertexLitFragment = R"(
void main()
{
    vec4 albedo = Albedo();
    outColor = vec4(Fogged(albedo.rgb * vLight + uEmission), albedo.a);
}
)";

// Sun and ambient have no effect here, but emission, the alpha cutoff and fog still do.
constexpr const char* UnlitFragment = R"(
void main()
{
    vec4 albedo = Albedo();
    outColor = vec4(Fogged(albedo.rgb + uEmission), albedo.a);
}
)";

// Positions are already in world space, so there is no instance matrix; aUv.x carries the place
// along the line for the reveal.
constexpr const char* LineVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
out float vAlong;
void main()
{
    vColor = aColor;
    vAlong = aUv.x;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

constexpr const char* LineFragment = R"(#version 330 core
in vec4 vColor;
in float vAlong;
uniform vec4 uColor;
uniform float uProgress;
out vec4 outColor;
void main()
{
    // The line reveals itself from its start: "_Progress" 0.5 shows its first half.
    if (vAlong > uProgress)
        discard;
    outColor = vColor * uColor;
}
)";

// A triangle covering the screen, with its 0..1 screen position.
constexpr const char* ScreenVertex = R"(#version 330 core
out vec2 vScreen;
void main()
{
    vec2 corner = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vScreen = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 1.0, 1.0);
}
)";

// The sky's view rays, found at the corners: across a flat screen a ray's direction changes linearly,
// so the interpolated corner rays are exact and no pixel pays for the inverse matrix.
constexpr const char* SkyboxVertex = R"(#version 330 core
uniform mat4 uInverseViewProjection;
out vec3 vDirection;
void main()
{
    vec2 corner = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vec2 clip = corner * 2.0 - 1.0;
    vec4 far = uInverseViewProjection * vec4(clip, 1.0, 1.0);
    vec4 near = uInverseViewProjection * vec4(clip, -1.0, 1.0);
    vDirection = far.xyz / far.w - near.xyz / near.w;
    gl_Position = vec4(clip, 1.0, 1.0);
}
)";

// The panorama puts +Z at u = 0.5 and +X at 0.75; a uRotation of 90 moves +Z to 0.25. Turning can
// push u outside 0..1, so the texture has to repeat sideways. Without a panorama the ground colour
// is reached in full at direction.y = -0.25, and the power of 400 keeps the sun small: 5 degrees
// off its centre only about a fifth of the glow is left.
constexpr const char* SkyboxFragment = R"(#version 330 core
in vec3 vDirection;
uniform vec4 uSkyColor;
uniform vec4 uHorizonColor;
uniform vec4 uGroundColor;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform int uPanorama;
uniform sampler2D uMainTex;
uniform float uRotation;
out vec4 outColor;
void main()
{
    vec3 direction = normalize(vDirection);
    if (uPanorama != 0)
    {
        float turned = atan(direction.x, direction.z) - radians(uRotation);
        vec2 uv = vec2(turned / 6.2831853 + 0.5, asin(clamp(direction.y, -1.0, 1.0)) / 3.1415927 + 0.5);
        outColor = texture(uMainTex, uv);
        return;
    }
    float up = direction.y;
    vec3 sky = up >= 0.0 ? mix(uHorizonColor.rgb, uSkyColor.rgb, pow(up, 0.6))
                         : mix(uHorizonColor.rgb, uGroundColor.rgb, min(-up * 4.0, 1.0));
    float sun = max(dot(direction, -uSunDirection), 0.0);
    sky += uSunColor * pow(sun, 400.0) * 2.0;
    outColor = vec4(sky, 1.0);
}
)";

// Flips y, since clip space points up: on an 800 by 600 screen, pixel (0, 0) becomes (-1, 1) and
// (400, 300) becomes (0, 0).
constexpr const char* UiVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main()
{
    vUv = aUv;
    vColor = aColor;
    // Pixels from the top left, as the UI lays out.
    gl_Position = vec4(aPosition.x / uScreenSize.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreenSize.y * 2.0, 0.0, 1.0);
}
)";

constexpr const char* UiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uMainTex;
uniform vec4 uColor;
out vec4 outColor;
void main()
{
    outColor = texture(uMainTex, vUv) * vColor * uColor;
}
)";

constexpr const char* PostCopyFragment = R"(#version 330 core
in vec2 vScreen;
uniform sampler2D uMainTex;
uniform vec4 uColor;
out vec4 outColor;
void main()
{
    outColor = texture(uMainTex, vScreen) * uColor;
}
)";

// Darker pixels get more sets of diagonal lines: brightness 0.5 passes the 0.8 and 0.6 tests and
// is crossed both ways, while 0.9 gets none. The last two sets run halfway between the first two,
// so at spacing 8 they are shifted by 4 pixels. The floor of 4 keeps lines apart and mod away from
// zero. An ink of 0 means on a line, drawn in a fifth of uColor.
constexpr const char* PostCrosshatchFragment = R"(#version 330 core
in vec2 vScreen;
uniform sampler2D uMainTex;
uniform vec4 uColor;
uniform vec2 uScreenSize;
uniform float uDistortion;
out vec4 outColor;
void main()
{
    vec4 source = texture(uMainTex, vScreen);
    float brightness = dot(source.rgb, vec3(0.299, 0.587, 0.114));
    vec2 pixel = vScreen * uScreenSize;
    float spacing = max(uDistortion, 4.0);
    float ink = 1.0;
    if (brightness < 0.8 && mod(pixel.x + pixel.y, spacing) < 1.0) ink = 0.0;
    if (brightness < 0.6 && mod(pixel.x - pixel.y, spacing) < 1.0) ink = 0.0;
    if (brightness < 0.4 && mod(pixel.x + pixel.y - spacing * 0.5, spacing) < 1.0) ink = 0.0;
    if (brightness < 0.2 && mod(pixel.x - pixel.y - spacing * 0.5, spacing) < 1.0) ink = 0.0;
    outColor = vec4(mix(uColor.rgb * 0.2, source.rgb, ink), source.a);
}
)";

// Reads position and matrix at the same locations as MeshVertex, so one vertex layout serves both
// passes.
constexpr const char* ShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProjection;
void main()
{
    gl_Position = uViewProjection * aModel * vec4(aPosition, 1.0);
}
)";

// Depth is written without any fragment code. Nothing is discarded here, so cut-out materials cast
// the shadow of their whole surface.
constexpr const char* ShadowFragment = R"(#version 330 core
void main()
{
}
)";

// The fragment programs of the mesh family share their helpers; GLSL has no includes, so they are joined
// here.
const std::string PixelLitProgram = std::string(FragmentCommon) + PixelLitFragment;
const std::string VertexLitProgram = std::string(FragmentCommon) + VertexLitFragment;
const std::string UnlitProgram = std::string(FragmentCommon) + UnlitFragment;
} // namespace

// The pointers are to static storage and need no freeing. The joined mesh strings are filled
// during start-up, so don't call this from another file's static initializer.
GlShaderSource GetGlShaderSource(ShaderProgramKind kind)
{
    // GlBackend keeps its programs in an array of 8 indexed by kind, so a new kind needs a larger
    // array as well as a case.
    switch (kind)
    {
    case ShaderProgramKind::PixelLit:
        return {MeshVertex, PixelLitProgram.c_str()};
    case ShaderProgramKind::VertexLit:
        return {MeshVertex, VertexLitProgram.c_str()};
    case ShaderProgramKind::Unlit:
        return {MeshVertex, UnlitProgram.c_str()};
    case ShaderProgramKind::Line:
        return {LineVertex, LineFragment};
    case ShaderProgramKind::Skybox:
        return {SkyboxVertex, SkyboxFragment};
    case ShaderProgramKind::Ui:
        return {UiVertex, UiFragment};
    case ShaderProgramKind::PostCopy:
        return {ScreenVertex, PostCopyFragment};
    case ShaderProgramKind::PostCrosshatch:
        return {ScreenVertex, PostCrosshatchFragment};
    }
    // Reached only by a value without a case, which then draws as unlit.
    return {MeshVertex, UnlitProgram.c_str()};
}

GlShaderSource GetGlShadowDepthSource()
{
    return {ShadowVertex, ShadowFragment};
}
