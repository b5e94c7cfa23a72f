#pragma once

#include <string>
#include <vector>

// How a shader's pixels are made; the GL backend keeps one GLSL program per kind.
enum class ShaderProgramKind
{
    PixelLit,  // sun and ambient per pixel, shadows, fog, main texture
    VertexLit, // the same light per vertex: cheaper, flatter
    Unlit,     // colour and texture only, still fogged
    Line,      // vertex colours, revealed up to "_Progress" along the line
    Skybox,    // gradient sky or a panorama turned by "_Rotation"
    Ui,        // screen-space textured quads
    PostCopy,  // full-screen copy of a source picture
    PostCrosshatch,
};

// The catalogue of named shaders. A name not in it gives null and a logged error; a shader whose level
// of detail is above the global maximum draws with its cheaper fallback.
class Shader
{
public:
    static const Shader* Find(const std::string& name);
    static const std::vector<const Shader*>& All();

    // The global cap on shader level of detail, as the quality levels set it (600..900).
    static void SetGlobalMaximumLOD(int lod);
    static int GetGlobalMaximumLOD();

    const std::string& GetName() const { return name; }
    int GetMaximumLOD() const { return lod; }
    bool IsSupported() const { return true; } // every catalogue program compiles on GL 3.3 core
    // Draws blended whatever the material's alpha: particles, sprites, UI, lines, "Transparent" shaders.
    bool IsTransparent() const { return transparent; }
    bool IsLit() const { return kind == ShaderProgramKind::PixelLit || kind == ShaderProgramKind::VertexLit; }
    // The program to draw with now, after the global level-of-detail cap.
    ShaderProgramKind GetProgramKind() const;

    Shader(std::string name, ShaderProgramKind kind, int lod, const char* fallback);

private:
    std::string name;
    ShaderProgramKind kind;
    int lod;
    const char* fallback; // catalogue name used above the cap; null when the shader has none
    bool transparent;
};
