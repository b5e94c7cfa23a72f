/*
 * Draws queued meshes, sky, lines and full-screen passes with OpenGL. GPU copies of meshes,
 * pictures and render textures are made on first use, kept in the asset's GPU slot and rebuilt
 * when the asset's version differs from the one last uploaded. BeginFrame comes first and marks
 * the shadow map stale; DrawShadowMap must then run before any DrawView that is to show shadows,
 * and EndFrame closes the frame. A pass writes its instances into one shared buffer and its
 * batches find theirs by a running offset, so upload order and draw order must agree.
 */
#include "engine/render/GlBackend.h"

#include "engine/core/Log.h"
#include "engine/render/GlShaderSources.h"
#include "engine/render/LineBatch.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderView.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr GLuint PositionAttribute = 0;
constexpr GLuint NormalAttribute = 1;
constexpr GLuint UvAttribute = 2;
constexpr GLuint ColorAttribute = 3;
constexpr GLuint ModelAttribute = 4; // four columns: 4..7
// The first location after the model matrix: 4 + 4 columns = 8.
constexpr GLuint TintAttribute = 8;
// Unit numbers go into the sampler uniforms uMainTex and uShadowMap, and the same numbers choose
// the active unit when a texture is bound.
constexpr int MainTextureUnit = 0;
constexpr int ShadowTextureUnit = 1;
// Casters are pushed away from the sun by this much so lit faces do not shadow themselves.
constexpr float ShadowSlopeBias = 2.0f;
// glPolygonOffset adds 2 times the face's depth slope plus 4 of the smallest depth steps the map
// can resolve.
constexpr float ShadowConstantBias = 4.0f;

// Interleaved layout of a mesh's vertex buffer, eight floats each. Upload describes it to GL
// through offsetof and sizeof, so a new field needs its own attribute there.
struct MeshVertex
{
    float position[3];
    float normal[3];
    float uv[2];
};

// Layout of the line buffer, described to GL once in the constructor. DrawLines puts the vertex's
// `along` value in uv[0] and leaves uv[1] at zero.
struct GpuLineVertex
{
    float position[3];
    float uv[2];
    float color[4];
};

const char* KindName(ShaderProgramKind kind)
{
    switch (kind)
    {
    case ShaderProgramKind::PixelLit:
        return "PixelLit";
    case ShaderProgramKind::VertexLit:
        return "VertexLit";
    case ShaderProgramKind::Unlit:
        return "Unlit";
    case ShaderProgramKind::Line:
        return "Line";
    case ShaderProgramKind::Skybox:
        return "Skybox";
    case ShaderProgramKind::Ui:
        return "Ui";
    case ShaderProgramKind::PostCopy:
        return "PostCopy";
    case ShaderProgramKind::PostCrosshatch:
        return "PostCrosshatch";
    }
    // Reached only by a value outside the listed kinds.
    return "?";
}

// Returns an array by value so that a caller can pass .data() straight to a uniform setter. The
// temporary lives to the end of that full expression; a stored pointer would dangle.
std::array<float, 4> Rgba(const Color& color)
{
    return {color.r, color.g, color.b, color.a};
}

std::array<float, 3> Rgb(const Color& color, float scale = 1.0f)
{
    return {color.r * scale, color.g * scale, color.b * scale};
}

std::array<float, 3> Xyz(const Vector3& v)
{
    return {v.x, v.y, v.z};
}

// Gives the number sent as uFog: 0 switches fog off, 1 to 3 choose the curve. An unlisted mode
// falls back to linear.
int FogModeIndex(const FogSettings& fog)
{
    if (!fog.enabled)
        return 0;
    switch (fog.mode)
    {
    case FogMode::Linear:
        return 1;
    case FogMode::Exponential:
        return 2;
    case FogMode::ExponentialSquared:
        return 3;
    }
    return 1;
}
} // namespace

// The vertex array and buffers of one mesh, owned by the mesh's GPU slot and therefore able to
// outlive the backend.
struct GlBackend::MeshBuffers : GpuResource
{
    explicit MeshBuffers(std::shared_ptr<bool> alive) : alive(std::move(alive)) {}
    ~MeshBuffers() override
    {
        // Once the backend is gone its GL names are gone with it, so there is nothing left to
        // delete and no context to call.
        if (!*alive)
            return;
        glDeleteVertexArrays(1, &array);
        glDeleteBuffers(1, &vertices);
        glDeleteBuffers(1, &indices);
    }
    // Shared with the backend, whose destructor sets the value to false; sharing keeps the flag
    // itself readable after that.
    std::shared_ptr<bool> alive;
    GLuint array = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    GLsizei indexCount = 0;
    // The mesh version these buffers hold; Upload refills them when it differs.
    std::uint64_t version = 0;
};

struct GlBackend::TextureObject : GpuResource
{
    explicit TextureObject(std::shared_ptr<bool> alive) : alive(std::move(alive)) {}
    ~TextureObject() override
    {
        if (*alive)
            glDeleteTextures(1, &name);
    }
    std::shared_ptr<bool> alive;
    GLuint name = 0;
    std::uint64_t version = 0;
};

// A render texture's framebuffer; with anti-aliasing it draws into multisampled buffers and resolves
// into the texture that materials sample.
struct GlBackend::TargetObject : GpuResource
{
    explicit TargetObject(std::shared_ptr<bool> alive) : alive(std::move(alive)) {}
    ~TargetObject() override { Release(); }
    // Frees what exists and zeroes the names, so Target can call it before a rebuild and after a
    // failed one, and the destructor can follow without deleting a name twice. GL ignores the name
    // 0, so a target that was never built passes through harmlessly.
    void Release()
    {
        if (!*alive)
            return;
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteFramebuffers(1, &multisampleFramebuffer);
        glDeleteTextures(1, &color);
        glDeleteRenderbuffers(1, &depth);
        glDeleteRenderbuffers(1, &multisampleColor);
        glDeleteRenderbuffers(1, &multisampleDepth);
        framebuffer = multisampleFramebuffer = color = depth = multisampleColor = multisampleDepth = 0;
    }
    std::shared_ptr<bool> alive;
    GLuint framebuffer = 0;
    GLuint color = 0;
    GLuint depth = 0;
    // Stays 0 without anti-aliasing; BindTarget and ResolveTarget test it to tell whether a
    // resolve is needed.
    GLuint multisampleFramebuffer = 0;
    GLuint multisampleColor = 0;
    GLuint multisampleDepth = 0;
    std::uint64_t version = 0;
};

// Needs a current GL context. Builds one program per kind, then the buffers and vertex arrays that
// the draw methods share.
GlBackend::GlBackend() : alive(std::make_shared<bool>(true))
{
    for (int i = 0; i < static_cast<int>(programs.size()); ++i)
    {
        // The loop index is the kind, so the enumerators must run from 0 without gaps and match
        // the size of programs.
        const auto kind = static_cast<ShaderProgramKind>(i);
        const GlShaderSource source = GetGlShaderSource(kind);
        // The &= still calls Build after an earlier failure, so a bad shader does not keep the
        // remaining ones from being built.
        ready &= programs[i].Build(KindName(kind), source.vertex, source.fragment);
    }
    const GlShaderSource shadow = GetGlShadowDepthSource();
    ready &= shadowProgram.Build("ShadowDepth", shadow.vertex, shadow.fragment);
    glGenBuffers(1, &instanceBuffer);
    // Core profile refuses to draw without a bound vertex array, even when no attributes are read;
    // DrawSky and Blit bind this one.
    glGenVertexArrays(1, &emptyArray);
    glGenVertexArrays(1, &lineArray);
    glGenBuffers(1, &lineBuffer);
    // The vertex array remembers lineBuffer for each attribute pointer set below. DrawLines can
    // then refill the buffer without describing the layout again.
    glBindVertexArray(lineArray);
    glBindBuffer(GL_ARRAY_BUFFER, lineBuffer);
    glEnableVertexAttribArray(PositionAttribute);
    glVertexAttribPointer(PositionAttribute, 3, GL_FLOAT, GL_FALSE, sizeof(GpuLineVertex),
                          reinterpret_cast<void*>(offsetof(GpuLineVertex, position)));
    glEnableVertexAttribArray(UvAttribute);
    glVertexAttribPointer(UvAttribute, 2, GL_FLOAT, GL_FALSE, sizeof(GpuLineVertex),
                          reinterpret_cast<void*>(offsetof(GpuLineVertex, uv)));
    glEnableVertexAttribArray(ColorAttribute);
    glVertexAttribPointer(ColorAttribute, 4, GL_FLOAT, GL_FALSE, sizeof(GpuLineVertex),
                          reinterpret_cast<void*>(offsetof(GpuLineVertex, color)));
    glBindVertexArray(0);
}

// The context must still be current here, because the names are deleted before the shared flag is
// turned off.
GlBackend::~GlBackend()
{
    glDeleteBuffers(1, &instanceBuffer);
    glDeleteVertexArrays(1, &emptyArray);
    glDeleteVertexArrays(1, &lineArray);
    glDeleteBuffers(1, &lineBuffer);
    glDeleteFramebuffers(1, &shadowFramebuffer);
    glDeleteTextures(1, &shadowTexture);
    *alive = false; // assets outliving the context must not touch it
}

// Only stores the size, held to 256..8192 (100 becomes 256). The texture itself is replaced by
// EnsureShadowMap at the next shadow pass.
void GlBackend::SetShadowMapSize(int size)
{
    shadowMapSize = std::clamp(size, 256, 8192);
}

// Works in two steps: the first call for a mesh creates its vertex array and describes the layout,
// and a version change refills the buffers. The returned reference is to an object owned by the
// mesh's slot.
GlBackend::MeshBuffers& GlBackend::Upload(const Mesh& mesh)
{
    auto* buffers = static_cast<MeshBuffers*>(mesh.GetGpuSlot().Get());
    if (!buffers)
    {
        auto made = std::make_unique<MeshBuffers>(alive);
        buffers = made.get();
        glGenVertexArrays(1, &buffers->array);
        glGenBuffers(1, &buffers->vertices);
        glGenBuffers(1, &buffers->indices);
        glBindVertexArray(buffers->array);
        glBindBuffer(GL_ARRAY_BUFFER, buffers->vertices);
        glEnableVertexAttribArray(PositionAttribute);
        glVertexAttribPointer(PositionAttribute, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(NormalAttribute);
        glVertexAttribPointer(NormalAttribute, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(UvAttribute);
        glVertexAttribPointer(UvAttribute, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
        // Unlike the GL_ARRAY_BUFFER binding, the index buffer binding is stored in the vertex
        // array, so binding the array later brings it back.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers->indices);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        // Per-instance attributes are only enabled here. Their pointers depend on where a batch
        // starts, so BindInstances sets them before each draw.
        for (GLuint column = 0; column < 4; ++column)
        {
            glEnableVertexAttribArray(ModelAttribute + column);
            // A divisor of 1 advances the attribute once per instance instead of once per vertex.
            glVertexAttribDivisor(ModelAttribute + column, 1);
        }
        glEnableVertexAttribArray(TintAttribute);
        glVertexAttribDivisor(TintAttribute, 1);
        glBindVertexArray(0);
        // Ownership moves to the slot while the object stays at the same address, so `buffers`
        // remains valid below.
        mesh.GetGpuSlot().Set(std::move(made));
    }
    if (buffers->version != mesh.GetVersion())
    {
        // Missing normals or texture coordinates read as zeros: a procedural mesh may leave them out.
        const auto& positions = mesh.GetVertices();
        const auto& normals = mesh.GetNormals();
        const auto& uv = mesh.GetUV();
        std::vector<MeshVertex> packed(positions.size(), MeshVertex{});
        for (std::size_t i = 0; i < positions.size(); ++i)
        {
            packed[i].position[0] = positions[i].x;
            packed[i].position[1] = positions[i].y;
            packed[i].position[2] = positions[i].z;
            // Checked for each vertex because the normal list may be shorter than the position
            // list; any extra normals are ignored.
            if (i < normals.size())
                std::memcpy(packed[i].normal, Xyz(normals[i]).data(), sizeof(packed[i].normal));
            if (i < uv.size())
            {
                packed[i].uv[0] = uv[i].x;
                packed[i].uv[1] = uv[i].y;
            }
        }
        const std::vector<int>& triangles = mesh.GetTriangles();
        std::vector<GLuint> indices(triangles.begin(), triangles.end());
        // Must come before the index upload: it restores this mesh's index buffer, which the
        // GL_ELEMENT_ARRAY_BUFFER call below then fills.
        glBindVertexArray(buffers->array);
        glBindBuffer(GL_ARRAY_BUFFER, buffers->vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(MeshVertex)),
                     packed.data(), GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)),
                     indices.data(), GL_STATIC_DRAW);
        glBindVertexArray(0);
        // An empty mesh stores 0 here, and drawing it then produces nothing.
        buffers->indexCount = static_cast<GLsizei>(indices.size());
        buffers->version = mesh.GetVersion();
    }
    return *buffers;
}

// Returns the GL name for a texture, uploading or building it first if it is out of date. Null
// means the white texture, so a material without a picture keeps its plain colour.
GLuint GlBackend::TextureName(const Texture* texture)
{
    if (!texture)
        texture = Texture2D::White();
    if (const auto* target = dynamic_cast<const RenderTexture*>(texture))
    {
        TargetObject* object = Target(*target);
        // A render texture gives its single-sampled colour texture, the one anti-aliased drawing
        // is resolved into. If it could not be built, the white texture is used.
        return object ? object->color : TextureName(nullptr);
    }
    // Whatever is not a RenderTexture is taken to be a Texture2D; another Texture subclass would
    // have to be handled before this unchecked cast.
    const auto& picture = static_cast<const Texture2D&>(*texture);
    auto* object = static_cast<TextureObject*>(picture.GetGpuSlot().Get());
    if (!object)
    {
        auto made = std::make_unique<TextureObject>(alive);
        object = made.get();
        glGenTextures(1, &object->name);
        picture.GetGpuSlot().Set(std::move(made));
    }
    if (object->version != picture.GetVersion())
    {
        const Image& image = picture.GetImage();
        glBindTexture(GL_TEXTURE_2D, object->name);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Pictures are stored top row first; GL's texture rows start at the bottom, so v = 0 is the picture's
        // foot.
        Image flipped = image;
        flipped.FlipVertically();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.GetWidth(), image.GetHeight(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, flipped.GetPixels().data());
        // The filter below reads smaller levels, so they must be remade after each upload of the
        // full-size one.
        glGenerateMipmap(GL_TEXTURE_2D);
        object->version = picture.GetVersion();
    }
    glBindTexture(GL_TEXTURE_2D, object->name);
    // Filter and wrap are applied on each call, not only on upload, so a change to either takes
    // effect even if the version stays the same.
    const bool point = picture.GetFilter() == TextureFilter::Point;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, point ? GL_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    const GLint wrap = picture.GetWrap() == TextureWrap::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return object->name;
}

// Finds or builds the framebuffer behind a render texture. A matching version returns at once;
// otherwise the old objects are released and new ones made at the current size and sample count.
// Returns null when GL reports the result incomplete.
GlBackend::TargetObject* GlBackend::Target(const RenderTexture& texture)
{
    auto* object = static_cast<TargetObject*>(texture.GetGpuSlot().Get());
    if (!object)
    {
        auto made = std::make_unique<TargetObject>(alive);
        object = made.get();
        texture.GetGpuSlot().Set(std::move(made));
    }
    if (object->version == texture.GetVersion())
        return object;
    object->Release();
    const int width = texture.GetWidth();
    const int height = texture.GetHeight();
    glGenTextures(1, &object->color);
    glBindTexture(GL_TEXTURE_2D, object->color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // GL's default minifying filter expects mipmaps, which this texture lacks; without a plain
    // filter it could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &object->depth);
    glBindRenderbuffer(GL_RENDERBUFFER, object->depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glGenFramebuffers(1, &object->framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, object->framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, object->color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, object->depth);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // With a count of 4, for example, drawing goes to four-sample renderbuffers; with 1 or less
    // the plain framebuffer is drawn into directly.
    if (texture.GetAntiAliasing() > 1)
    {
        glGenRenderbuffers(1, &object->multisampleColor);
        glBindRenderbuffer(GL_RENDERBUFFER, object->multisampleColor);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, texture.GetAntiAliasing(), GL_RGBA8, width, height);
        glGenRenderbuffers(1, &object->multisampleDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, object->multisampleDepth);
        // Uses the colour buffer's sample count, because a framebuffer with mixed counts is
        // incomplete.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, texture.GetAntiAliasing(), GL_DEPTH24_STENCIL8,
                                         width, height);
        glGenFramebuffers(1, &object->multisampleFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, object->multisampleFramebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  object->multisampleColor);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  object->multisampleDepth);
        complete &= glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete)
    {
        Log::Error("GlBackend: render texture '", texture.GetName(), "' (", width, " x ", height,
                   ") cannot be drawn into; its camera draws nothing");
        // The version is left unchanged, so the next call tries to build it again.
        object->Release();
        return nullptr;
    }
    object->version = texture.GetVersion();
    return object;
}

// Makes a render texture, or the window when target is null, the place drawing goes to, and
// returns its size in pixels. Blit uses that size for its viewport, while DrawView takes its
// rectangle from the view.
std::pair<int, int> GlBackend::BindTarget(RenderTexture* target)
{
    // Looked up before binding, because building a target ends with framebuffer 0 bound.
    TargetObject* object = target ? Target(*target) : nullptr;
    if (!object)
    {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return {screenWidth, screenHeight};
    }
    glBindFramebuffer(GL_FRAMEBUFFER,
                      object->multisampleFramebuffer ? object->multisampleFramebuffer : object->framebuffer);
    return {target->GetWidth(), target->GetHeight()};
}

// Averages an anti-aliased target's samples into the texture that materials read. Does nothing for
// the window or for a target without anti-aliasing, which was drawn into directly.
void GlBackend::ResolveTarget(RenderTexture* target)
{
    TargetObject* object = target ? Target(*target) : nullptr;
    if (!object || !object->multisampleFramebuffer)
        return;
    const int width = target->GetWidth();
    const int height = target->GetHeight();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, object->multisampleFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, object->framebuffer);
    // Source and destination rectangles must match for a multisample resolve. The copy obeys the
    // scissor test, so that has to be off or only part of the texture is updated.
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlBackend::BeginFrame(int width, int height)
{
    // At least one pixel each way, so a 0 x 0 window still gives a usable viewport and a readable
    // image.
    screenWidth = std::max(1, width);
    screenHeight = std::max(1, height);
    // Keeps views from sampling last frame's shadows when no shadow pass runs in this one.
    shadowValid = false;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screenWidth, screenHeight);
    // glClear obeys the scissor rectangle and the depth mask, so both are reset before the clear.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Makes the depth texture and its framebuffer on first use, and again only when the requested size
// has changed.
void GlBackend::EnsureShadowMap()
{
    if (shadowTexture && shadowTextureSize == shadowMapSize)
        return;
    glDeleteFramebuffers(1, &shadowFramebuffer);
    glDeleteTextures(1, &shadowTexture);
    glGenTextures(1, &shadowTexture);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowMapSize, shadowMapSize, 0, GL_DEPTH_COMPONENT,
                 GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Turns a lookup into a comparison: it yields 1 where the given depth is at or before the
    // stored one, and 0 behind it. With linear filtering, GL may blend several such results, which
    // softens shadow edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
    // There is no colour attachment, so drawing and reading colour must be switched off for the
    // framebuffer to be complete. The setting belongs to this framebuffer and leaves the window's
    // alone.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    shadowTextureSize = shadowMapSize;
}

// Packs the instances of both lists into the shared buffer, first list before second. Callers must
// draw in that order and move their offset on by each batch's size.
void GlBackend::UploadInstances(const std::vector<DrawBatch>& first, const std::vector<DrawBatch>& second)
{
    std::size_t count = 0;
    for (const auto* batches : {&first, &second})
        for (const DrawBatch& batch : *batches)
            count += batch.instances.size();
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    if (count > instanceCapacity)
    {
        // At least doubles, so steady growth does not reallocate each time: from 100, a need for
        // 120 gives 200 and a need for 300 gives 300. The old contents are dropped, which is fine
        // as everything is rewritten below.
        instanceCapacity = std::max(count, instanceCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity * sizeof(InstanceData)),
                     nullptr, GL_STREAM_DRAW);
    }
    std::size_t offset = 0;
    for (const auto* batches : {&first, &second})
        for (const DrawBatch& batch : *batches)
        {
            glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset * sizeof(InstanceData)),
                            static_cast<GLsizeiptr>(batch.instances.size() * sizeof(InstanceData)),
                            batch.instances.data());
            offset += batch.instances.size();
        }
}

// Points the instance attributes at the batch that starts `offset` instances into the buffer.
// OpenGL 3.3 has no draw call with a base instance, so the start is built into the pointers. They
// are stored in the bound vertex array, so the mesh's array must be bound first.
void GlBackend::BindInstances(std::size_t offset)
{
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const std::size_t base = offset * sizeof(InstanceData);
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(
            ModelAttribute + column, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
            reinterpret_cast<void*>(base + offsetof(InstanceData, model) + column * 4 * sizeof(float)));
    glVertexAttribPointer(TintAttribute, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          reinterpret_cast<void*>(base + offsetof(InstanceData, tint)));
}

// Renders the opaque casters' depth as seen from the sun and keeps the matrix that later finds a
// world point in that map. If the program failed to build, shadowValid stays as it was, which is
// false after BeginFrame, so views draw unshadowed.
void GlBackend::DrawShadowMap(const RenderView& sunView, const RenderQueue& casters)
{
    if (!shadowProgram.IsValid())
        return;
    EnsureShadowMap();
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
    glViewport(0, 0, shadowMapSize, shadowMapSize);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Only faces turned away from the sun: half the fill, and the lit faces cannot shadow themselves.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    glFrontFace(GL_CW);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(ShadowSlopeBias, ShadowConstantBias);
    shadowProgram.Use();
    shadowProgram.SetMatrix("uViewProjection", sunView.viewProjection.m);
    UploadInstances(casters.GetOpaque(), casters.GetBlended());
    std::size_t offset = 0;
    // Blended batches cast no shadow. Their instances lie after the opaque ones in the buffer, so
    // skipping them does not disturb the offsets.
    for (const DrawBatch& batch : casters.GetOpaque())
    {
        MeshBuffers& buffers = Upload(*batch.mesh);
        glBindVertexArray(buffers.array);
        BindInstances(offset);
        glDrawElementsInstanced(GL_TRIANGLES, buffers.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(batch.instances.size()));
        offset += batch.instances.size();
    }
    glBindVertexArray(0);
    // Back-face culling and no depth offset are what later passes expect; an offset left on would
    // shift the depth of ordinary meshes.
    glCullFace(GL_BACK);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Clip space [-1, 1] to texture space [0, 1] for the lookups.
    Matrix4x4 bias = Matrix4x4::Identity;
    // Halves and then adds one half: -1 becomes 0, 0 becomes 0.5 and 1 becomes 1. Depth is
    // included, since the map stores it from 0 to 1.
    for (int axis = 0; axis < 3; ++axis)
    {
        bias(axis, axis) = 0.5f;
        bias(axis, 3) = 0.5f;
    }
    // Multiplied on the left so that the remapping happens after the sun's projection, which must
    // be the one the casters were drawn with.
    shadowMatrix = bias * sunView.viewProjection;
    shadowValid = true;
}

// Clears what the view asks for. A skybox view clears colour as well, so the background shows if
// the sky program is not available. DrawView turns the scissor on first, which keeps the clear
// inside the view's rectangle.
void GlBackend::Clear(const RenderView& view, const FrameLighting&)
{
    GLbitfield bits = 0;
    if (view.clear == CameraClear::SolidColor || view.clear == CameraClear::Skybox)
    {
        glClearColor(view.background.r, view.background.g, view.background.b, view.background.a);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (view.clear != CameraClear::Nothing)
        bits |= GL_DEPTH_BUFFER_BIT;
    // A clear skips channels whose write mask is off, so the masks are opened first.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (bits)
        glClear(bits);
}

// Sets the values shared by the batches of a view: camera, sun, ambient, fog and shadows.
// DrawBatches makes the program current first and calls this once per change of program.
void GlBackend::SetFrameUniforms(GlProgram& program, const RenderView& view, const FrameLighting& lighting)
{
    program.SetMatrix("uViewProjection", view.viewProjection.m);
    program.SetVector3("uCameraPosition", Xyz(view.position).data());
    program.SetVector3("uCameraForward", Xyz(view.forward).data());
    program.SetVector3("uSunDirection", Xyz(lighting.sunDirection.Normalized()).data());
    // A disabled sun becomes a black light, so the program itself needs no separate switch for it.
    const float sun = lighting.sunEnabled ? lighting.sunIntensity : 0.0f;
    program.SetVector3("uSunColor", Rgb(lighting.sunColor, sun).data());
    program.SetVector3("uAmbient", Rgb(lighting.ambient).data());
    program.SetInt("uFog", view.fog ? FogModeIndex(lighting.fog) : 0);
    program.SetVector3("uFogColor", Rgb(lighting.fog.color).data());
    program.SetVector3("uFogParameters", std::array<float, 3>{lighting.fog.startDistance,
                                                              lighting.fog.endDistance, lighting.fog.density}
                                             .data());
    // Shadows need the setting, a map drawn since BeginFrame and an enabled sun; otherwise the
    // program is told not to use the map.
    const bool shadows = lighting.shadows && shadowValid && lighting.sunEnabled;
    program.SetInt("uShadows", shadows ? 1 : 0);
    program.SetMatrix("uShadowMatrix", shadowMatrix.m);
    program.SetInt("uMainTex", MainTextureUnit);
    program.SetInt("uShadowMap", ShadowTextureUnit);
}

// Sets what differs from one material to the next, so it runs for each batch, and for each line
// that has a material.
void GlBackend::SetMaterialUniforms(GlProgram& program, const Material& material)
{
    program.SetVector4("uColor", Rgba(material.GetColor()).data());
    // Function statics look up each property id once, on the first call, rather than for each
    // batch.
    static const int emissionId = Material::PropertyToID("_Emission");
    static const int progressId = Material::PropertyToID("_Progress");
    static const int cutoffId = Material::PropertyToID("_Cutoff");
    program.SetVector3("uEmission", Rgb(material.GetColor(emissionId)).data());
    const Vector2 scale = material.GetTextureScale("_MainTex");
    const Vector2 offset = material.GetTextureOffset("_MainTex");
    // Packs tiling into x and y and offset into z and w.
    program.SetVector4("uMainTexST", std::array<float, 4>{scale.x, scale.y, offset.x, offset.y}.data());
    program.SetFloat("uAlphaCutoff", material.GetFloat(cutoffId));
    // A material without _Progress counts as complete, the same value DrawLines uses when there is
    // no material.
    program.SetFloat("uProgress", material.HasProperty("_Progress") ? material.GetFloat(progressId) : 1.0f);
    // DrawView leaves the shadow unit active; without this switch the picture would be bound over
    // the shadow map.
    glActiveTexture(GL_TEXTURE0 + MainTextureUnit);
    TextureName(material.GetTexture("_MainTex"));
}

// Draws batches in list order. instanceOffset is both input and output: DrawView passes one
// variable through the opaque and blended calls, so the second continues where the first stopped.
void GlBackend::DrawBatches(const std::vector<DrawBatch>& batches, const RenderView& view,
                            const FrameLighting& lighting, std::size_t& instanceOffset)
{
    int lastProgram = -1;
    for (const DrawBatch& batch : batches)
    {
        const ShaderProgramKind kind = batch.material->GetShader().GetProgramKind();
        const bool meshProgram = kind == ShaderProgramKind::PixelLit ||
                                 kind == ShaderProgramKind::VertexLit || kind == ShaderProgramKind::Unlit;
        // A material made for lines, sky, UI or post effects has no mesh program, so a mesh using
        // it is drawn unlit.
        const ShaderProgramKind drawnKind = meshProgram ? kind : ShaderProgramKind::Unlit;
        GlProgram& program = Program(drawnKind);
        if (!program.IsValid())
        {
            // A skipped batch still occupies its place in the instance buffer; without this step
            // later batches would take the wrong transforms.
            instanceOffset += batch.instances.size();
            continue;
        }
        // Neighbouring batches with the same program share one set of frame uniforms. The -1 start
        // matches no kind, so the first drawn batch sets them.
        if (lastProgram != static_cast<int>(drawnKind))
        {
            program.Use();
            SetFrameUniforms(program, view, lighting);
            lastProgram = static_cast<int>(drawnKind);
        }
        SetMaterialUniforms(program, *batch.material);
        MeshBuffers& buffers = Upload(*batch.mesh);
        glBindVertexArray(buffers.array);
        BindInstances(instanceOffset);
        glDrawElementsInstanced(GL_TRIANGLES, buffers.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(batch.instances.size()));
        instanceOffset += batch.instances.size();
    }
    glBindVertexArray(0);
}

// Fills the pixels no opaque mesh covered, with colours from the skybox material or built-in ones
// where the material or property is absent.
void GlBackend::DrawSky(const RenderView& view, const FrameLighting& lighting)
{
    GlProgram& program = Program(ShaderProgramKind::Skybox);
    if (!program.IsValid())
        return;
    program.Use();
    program.SetMatrix("uInverseViewProjection", view.viewProjection.Inverse().m);
    const Material* sky = lighting.skybox;
    static const int skyId = Material::PropertyToID("_SkyTint");
    static const int horizonId = Material::PropertyToID("_HorizonColor");
    static const int groundId = Material::PropertyToID("_GroundColor");
    static const int rotationId = Material::PropertyToID("_Rotation");
    const Color skyColor =
        sky && sky->HasProperty("_SkyTint") ? sky->GetColor(skyId) : Color(0.25f, 0.45f, 0.8f);
    const Color horizon =
        sky && sky->HasProperty("_HorizonColor") ? sky->GetColor(horizonId) : Color(0.72f, 0.8f, 0.9f);
    const Color ground =
        sky && sky->HasProperty("_GroundColor") ? sky->GetColor(groundId) : Color(0.35f, 0.33f, 0.3f);
    program.SetVector4("uSkyColor", Rgba(skyColor).data());
    program.SetVector4("uHorizonColor", Rgba(horizon).data());
    program.SetVector4("uGroundColor", Rgba(ground).data());
    program.SetVector3("uSunDirection", Xyz(lighting.sunDirection.Normalized()).data());
    // The sun's colour is only switched on or off here; its intensity is not applied, unlike in
    // SetFrameUniforms.
    program.SetVector3("uSunColor", Rgb(lighting.sunColor, lighting.sunEnabled ? 1.0f : 0.0f).data());
    const Texture* panorama = sky ? sky->GetTexture("_MainTex") : nullptr;
    program.SetInt("uPanorama", panorama ? 1 : 0);
    program.SetFloat("uRotation", sky ? sky->GetFloat(rotationId) : 0.0f);
    program.SetInt("uMainTex", MainTextureUnit);
    glActiveTexture(GL_TEXTURE0 + MainTextureUnit);
    TextureName(panorama);
    // Drawn after the opaque pass at the far plane: only pixels nothing covered pay for the sky.
    glDepthFunc(GL_LEQUAL);
    // The cleared depth is 1.0 and the far plane is also 1.0, so GL_LESS would reject the sky and
    // GL_LEQUAL lets it through. With writes off, the depth buffer keeps only the meshes.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(emptyArray);
    // Three vertices without attributes; the vertex shader has to place them from the vertex
    // index.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // Puts back the culling and depth state that the blended pass in DrawView relies on.
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

// Draws each line batch with its own upload and draw call, reusing one buffer and one packing
// vector.
void GlBackend::DrawLines(const RenderView& view, const std::vector<LineBatch>& lines)
{
    GlProgram& program = Program(ShaderProgramKind::Line);
    if (!program.IsValid() || lines.empty())
        return;
    program.Use();
    program.SetMatrix("uViewProjection", view.viewProjection.m);
    glBindVertexArray(lineArray);
    glBindBuffer(GL_ARRAY_BUFFER, lineBuffer);
    std::vector<GpuLineVertex> packed;
    for (const LineBatch& line : lines)
    {
        // One vertex makes no segment. Layer 3 tests mask bit 8; the & 31 keeps the shift within
        // 32 bits, so layer 32 shares bit 0 with layer 0.
        if (line.vertices.size() < 2 || !(view.cullingMask & (1u << (line.layer & 31))))
            continue;
        packed.clear();
        for (const LineVertex& vertex : line.vertices)
            packed.push_back({{vertex.position.x, vertex.position.y, vertex.position.z},
                              {vertex.along, 0.0f},
                              {vertex.color.r, vertex.color.g, vertex.color.b, vertex.color.a}});
        if (line.material)
            SetMaterialUniforms(program, *line.material);
        else
        {
            // Set explicitly, because the program still holds the colour and progress of the
            // previous line's material.
            program.SetVector4("uColor", std::array<float, 4>{1, 1, 1, 1}.data());
            program.SetFloat("uProgress", 1.0f);
        }
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(GpuLineVertex)),
                     packed.data(), GL_STREAM_DRAW);
        // A strip joins neighbours, so 5 vertices give 4 segments; otherwise each pair is a
        // segment of its own and 4 vertices give 2.
        glDrawArrays(line.strip ? GL_LINE_STRIP : GL_LINES, 0, static_cast<GLsizei>(packed.size()));
    }
    glBindVertexArray(0);
}

// Draws one camera's view: clear, opaque meshes, sky, blended meshes, then lines. Opaque goes
// first to fill the depth buffer, so the sky covers only what is left and blended surfaces have
// finished colours to mix with. It sets its own depth, cull and blend state, so it does not depend
// on what Blit left behind.
void GlBackend::DrawView(const RenderView& view, const FrameLighting& lighting, const RenderQueue& queue,
                         const std::vector<LineBatch>& lines)
{
    BindTarget(view.target);
    glViewport(view.viewportX, view.viewportY, view.viewportWidth, view.viewportHeight);
    // The viewport alone does not limit glClear; the scissor does, so a camera covering half the
    // window leaves the other half untouched.
    glScissor(view.viewportX, view.viewportY, view.viewportWidth, view.viewportHeight);
    glEnable(GL_SCISSOR_TEST);
    Clear(view, lighting);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW); // clockwise fronts in the world stay clockwise on screen
    glDisable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0 + ShadowTextureUnit);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    // Location 3 is not enabled in a mesh's vertex array, so the program reads this constant white
    // there.
    glVertexAttrib4f(ColorAttribute, 1.0f, 1.0f, 1.0f, 1.0f); // meshes have no vertex colours

    UploadInstances(queue.GetOpaque(), queue.GetBlended());
    std::size_t offset = 0;
    DrawBatches(queue.GetOpaque(), view, lighting, offset);
    if (view.clear == CameraClear::Skybox)
        DrawSky(view, lighting);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are still tested against opaque depth but do not write their own, so one
    // does not cut out another drawn after it.
    glDepthMask(GL_FALSE);
    DrawBatches(queue.GetBlended(), view, lighting, offset);
    DrawLines(view, lines);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Has to precede ResolveTarget, whose copy would otherwise be cut to the view's rectangle.
    glDisable(GL_SCISSOR_TEST);
    ResolveTarget(view.target);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Runs a full-screen pass from source into a render texture, or into the window when destination
// is null. Only a crosshatch material selects its own program; any other material, or none, gives
// a plain copy.
void GlBackend::Blit(const Texture& source, Texture* destination, const Material* material)
{
    const ShaderProgramKind kind =
        material && material->GetShader().GetProgramKind() == ShaderProgramKind::PostCrosshatch
            ? ShaderProgramKind::PostCrosshatch
            : ShaderProgramKind::PostCopy;
    GlProgram& program = Program(kind);
    if (!program.IsValid())
        return;
    auto* target = dynamic_cast<RenderTexture*>(destination);
    // The cast also gives null for a null destination, so this separates "the window" from "a
    // texture that cannot be drawn into".
    if (destination && !target)
    {
        Log::Error("GlBackend: Blit into '", destination->GetName(),
                   "', which is not a render texture; skipped");
        return;
    }
    const auto [width, height] = BindTarget(target);
    glViewport(0, 0, width, height);
    // The pass must cover every pixel whatever the depth buffer holds, and replace rather than
    // blend.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    program.Use();
    static const int distortionId = Material::PropertyToID("_Distortion");
    program.SetVector4("uColor", Rgba(material ? material->GetColor() : Color::White).data());
    program.SetVector2("uScreenSize", static_cast<float>(width), static_cast<float>(height));
    program.SetFloat("uDistortion", material ? material->GetFloat(distortionId) : 0.0f);
    program.SetInt("uMainTex", MainTextureUnit);
    glActiveTexture(GL_TEXTURE0 + MainTextureUnit);
    // TextureName returns a render texture's name without binding it, so the bind is made here.
    glBindTexture(GL_TEXTURE_2D, TextureName(&source));
    glBindVertexArray(emptyArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    ResolveTarget(target);
    glEnable(GL_DEPTH_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Leaves the window bound with a full viewport for whatever draws next. It does not swap buffers.
void GlBackend::EndFrame()
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screenWidth, screenHeight);
}

// Reads the back buffer, whose contents are undefined after a swap, so call it before the frame is
// presented. GL returns the bottom row first; the flip restores the top-first order of Image.
Image GlBackend::ReadScreen()
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    Image image(screenWidth, screenHeight);
    glReadPixels(0, 0, screenWidth, screenHeight, GL_RGBA, GL_UNSIGNED_BYTE, image.GetPixels().data());
    image.FlipVertically();
    return image;
}

// Reads level 0 back from the GPU. The flip undoes the one made on upload, so a picture returns in
// its stored row order; an anti-aliased render texture gives its resolved colours.
Image GlBackend::ReadTexture(const Texture& texture)
{
    Image image(texture.GetWidth(), texture.GetHeight());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glBindTexture(GL_TEXTURE_2D, TextureName(&texture));
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.GetPixels().data());
    image.FlipVertically();
    return image;
}

// Hands out the GL name as an integer. It may upload or build the texture first, so the context
// must be current, and the name stays owned by the texture's slot.
std::uintptr_t GlBackend::GetNativeTexture(const Texture& texture)
{
    return TextureName(&texture);
}
