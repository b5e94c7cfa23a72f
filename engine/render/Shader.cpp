/*
 * Holds a fixed catalogue of shaders, built on first use, and decides which program kind each
 * draws with under a global level-of-detail cap. Lookups and fallbacks both go by name through the
 * same list, and the pointers they give stay valid because the list does not change once built.
 * The cap is read at each GetProgramKind() call, so a new one takes effect without touching any
 * shader.
 */
#include "engine/render/Shader.h"

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"

#include <memory>

namespace
{
// Cheap enough to always run: anything at or below it ignores the cap.
constexpr int BaseLOD = 100;
constexpr int DefaultGlobalMaximumLOD = 900;

int globalMaximumLOD = DefaultGlobalMaximumLOD;
// The cap is a plain static, so StaticReset is given a function that puts it back to the default.
const bool globalMaximumLODReset = StaticReset::Register([] { globalMaximumLOD = DefaultGlobalMaximumLOD; });

// Each fallback must name an entry here, with a lower level: GetProgramKind() follows it through
// Find() and reads the result at once. Order is free, as names are resolved only when asked for.
std::vector<std::unique_ptr<Shader>> MakeCatalogue()
{
    std::vector<std::unique_ptr<Shader>> shaders;
    auto add = [&](const char* name, ShaderProgramKind kind, int lod, const char* fallback = nullptr) {
        shaders.push_back(std::make_unique<Shader>(name, kind, lod, fallback));
    };
    add("Diffuse", ShaderProgramKind::PixelLit, 200, "VertexLit");
    add("Standard", ShaderProgramKind::PixelLit, 300, "Diffuse");
    add("Bumped Diffuse", ShaderProgramKind::PixelLit, 300, "Diffuse");
    add("VertexLit", ShaderProgramKind::VertexLit, BaseLOD);
    add("Unlit/Color", ShaderProgramKind::Unlit, BaseLOD);
    add("Unlit/Texture", ShaderProgramKind::Unlit, BaseLOD);
    add("Unlit/Transparent", ShaderProgramKind::Unlit, BaseLOD);
    add("Map", ShaderProgramKind::Unlit, BaseLOD);
    add("Sprites/Default", ShaderProgramKind::Unlit, BaseLOD);
    add("Particles/Additive", ShaderProgramKind::Unlit, BaseLOD);
    add("Particles/Alpha Blended", ShaderProgramKind::Unlit, BaseLOD);
    add("Line", ShaderProgramKind::Line, BaseLOD);
    add("Hidden/Internal-Colored", ShaderProgramKind::Line, BaseLOD);
    add("Skybox/Procedural", ShaderProgramKind::Skybox, BaseLOD);
    add("Skybox/Panoramic", ShaderProgramKind::Skybox, BaseLOD);
    add("UI/Default", ShaderProgramKind::Ui, BaseLOD);
    add("UI/Custom", ShaderProgramKind::Ui, BaseLOD);
    add("Hidden/BlitCopy", ShaderProgramKind::PostCopy, BaseLOD);
    add("PostEffect/Drawing_Crosshatch", ShaderProgramKind::PostCrosshatch, BaseLOD);
    return shaders;
}

const std::vector<std::unique_ptr<Shader>>& Catalogue()
{
    static const std::vector<std::unique_ptr<Shader>> catalogue = MakeCatalogue();
    return catalogue;
}
} // namespace

Shader::Shader(std::string name, ShaderProgramKind kind, int lod, const char* fallback)
    : name(std::move(name)), kind(kind), lod(lod), fallback(fallback)
{
    // The parameter of the same name has been moved from by now; only the member still holds the
    // text.
    const std::string& n = this->name;
    transparent = n.find("Transparent") != std::string::npos || n.starts_with("Particles/") ||
                  n.starts_with("Sprites/") || n.starts_with("UI/") || kind == ShaderProgramKind::Line;
}

const Shader* Shader::Find(const std::string& name)
{
    for (const auto& shader : Catalogue())
        if (shader->name == name)
            return shader.get();
    Log::Error("Shader: no shader named '", name, "' in the catalogue");
    return nullptr;
}

const std::vector<const Shader*>& Shader::All()
{
    // Filled once, in catalogue order, so callers can keep the reference.
    static const std::vector<const Shader*> all = [] {
        std::vector<const Shader*> list;
        for (const auto& shader : Catalogue())
            list.push_back(shader.get());
        return list;
    }();
    return all;
}

void Shader::SetGlobalMaximumLOD(int lod)
{
    globalMaximumLOD = lod;
}

int Shader::GetGlobalMaximumLOD()
{
    return globalMaximumLOD;
}

// Standard (300) under a cap of 250 steps to Diffuse (200) and stops; under 150 it goes on to
// VertexLit (100). A cap of 0 still gives VertexLit, since reaching BaseLOD ends the walk whatever
// the cap.
ShaderProgramKind Shader::GetProgramKind() const
{
    const Shader* shader = this;
    // Walk down the fallbacks; the chain ends at a base shader, which always runs.
    while (shader->lod > BaseLOD && shader->lod > globalMaximumLOD && shader->fallback)
        shader = Find(shader->fallback);
    return shader->kind;
}
