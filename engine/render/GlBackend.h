#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/render/GlApi.h"
#include "engine/render/GlProgram.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Shader.h"

#include <array>
#include <memory>
#include <utility>
#include <vector>

class Mesh;
class RenderTexture;
class Texture2D;
struct DrawBatch;

// The OpenGL 3.3 core backend. Needs a current context when made and for every call after (the windowed
// runner makes one). Meshes and textures upload on first use and again when their version moves.
class GlBackend : public RenderBackend
{
public:
    GlBackend();
    ~GlBackend() override;
    GlBackend(const GlBackend&) = delete;
    GlBackend& operator=(const GlBackend&) = delete;

    // False when a program failed to build (the log says which); drawing then skips that program.
    bool IsReady() const { return ready; }
    void SetShadowMapSize(int size);

    bool IsHeadless() const override { return false; }
    void BeginFrame(int screenWidth, int screenHeight) override;
    void DrawShadowMap(const RenderView& sunView, const RenderQueue& casters) override;
    void DrawView(const RenderView& view, const FrameLighting& lighting, const RenderQueue& queue,
                  const std::vector<LineBatch>& lines) override;
    void Blit(const Texture& source, Texture* destination, const Material* material) override;
    void EndFrame() override;
    Image ReadScreen() override;
    Image ReadTexture(const Texture& texture) override;
    std::uintptr_t GetNativeTexture(const Texture& texture) override;

private:
    struct MeshBuffers;
    struct TextureObject;
    struct TargetObject;

    GlProgram& Program(ShaderProgramKind kind) { return programs[static_cast<int>(kind)]; }
    MeshBuffers& Upload(const Mesh& mesh);
    GLuint TextureName(const Texture* texture);
    TargetObject* Target(const RenderTexture& texture);
    // Binds the framebuffer a view or blit draws into and gives its size in pixels.
    std::pair<int, int> BindTarget(RenderTexture* target);
    void ResolveTarget(RenderTexture* target);
    void Clear(const RenderView& view, const FrameLighting& lighting);
    void SetFrameUniforms(GlProgram& program, const RenderView& view, const FrameLighting& lighting);
    void SetMaterialUniforms(GlProgram& program, const Material& material);
    // Every batch's instances in one buffer, in draw order: opaque, then blended.
    void UploadInstances(const std::vector<DrawBatch>& first, const std::vector<DrawBatch>& second);
    void DrawBatches(const std::vector<DrawBatch>& batches, const RenderView& view,
                     const FrameLighting& lighting, std::size_t& instanceOffset);
    void BindInstances(std::size_t offset);
    void DrawSky(const RenderView& view, const FrameLighting& lighting);
    void DrawLines(const RenderView& view, const std::vector<LineBatch>& lines);
    void EnsureShadowMap();

    std::shared_ptr<bool> alive; // resources owned by assets check it before deleting GL objects
    bool ready = true;
    std::array<GlProgram, 8> programs;
    GlProgram shadowProgram;
    GLuint instanceBuffer = 0;
    std::size_t instanceCapacity = 0;
    GLuint lineArray = 0;
    GLuint lineBuffer = 0;
    GLuint emptyArray = 0; // full-screen passes make their vertices from gl_VertexID
    GLuint shadowFramebuffer = 0;
    GLuint shadowTexture = 0;
    int shadowMapSize = 1024;
    int shadowTextureSize = 0;
    bool shadowValid = false;
    Matrix4x4 shadowMatrix;
    int screenWidth = 1;
    int screenHeight = 1;
};
