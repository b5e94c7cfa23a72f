#pragma once

#include "engine/render/Image.h"

#include <cstdint>
#include <vector>

class Material;
class RenderQueue;
class Texture;
struct FrameLighting;
struct LineBatch;
struct RenderView;

// What the render system asks of a graphics API for one frame. The GL backend draws; the null backend
// keeps what it was given so tests can read it.
class RenderBackend
{
public:
    virtual ~RenderBackend() = default;

    virtual bool IsHeadless() const = 0;
    // False when nothing would come of a frame (a headless backend nobody reads): the render system
    // then skips gathering and culling, unless a screenshot or a camera's target texture asks.
    virtual bool NeedsFrames() const { return true; }
    virtual void BeginFrame(int screenWidth, int screenHeight) = 0;
    // Depth from the sun over the area the next views will shade; casters already culled to it.
    virtual void DrawShadowMap(const RenderView& sunView, const RenderQueue& casters) = 0;
    virtual void DrawView(const RenderView& view, const FrameLighting& lighting, const RenderQueue& queue,
                          const std::vector<LineBatch>& lines) = 0;
    // source -> material -> destination (null: the screen); a null material copies.
    virtual void Blit(const Texture& source, Texture* destination, const Material* material) = 0;
    virtual void EndFrame() = 0;
    // The screen as it stands after the last frame, top row first.
    virtual Image ReadScreen() = 0;
    virtual Image ReadTexture(const Texture& texture) = 0;
    // The API's name for a texture, uploading it first if needed, for Dear ImGui to draw with; 0 headless.
    virtual std::uintptr_t GetNativeTexture(const Texture& texture) = 0;
};
