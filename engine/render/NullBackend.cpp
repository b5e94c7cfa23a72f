/*
 * Records the draw requests of a frame as counts and copied data instead of drawing them.
 * BeginFrame resets the record, and the shadow, view and blit calls then fill it until the next
 * frame starts.
 */
#include "engine/render/NullBackend.h"

#include "engine/render/LineBatch.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Texture.h"

void NullBackend::BeginFrame(int width, int height)
{
    screenWidth = width;
    screenHeight = height;
    views.clear();
    shadowCasters = 0;
    blits = 0;
    // The frame count alone runs on across frames.
    ++frames;
}

void NullBackend::DrawShadowMap(const RenderView&, const RenderQueue& casters)
{
    shadowCasters = casters.GetVisibleCount();
}

void NullBackend::DrawView(const RenderView& view, const FrameLighting&, const RenderQueue& queue,
                           const std::vector<LineBatch>& lines)
{
    // View and lines are copied, so the record stays readable after the caller reuses its own.
    DrawnView drawn;
    drawn.view = view;
    drawn.opaqueBatches = static_cast<int>(queue.GetOpaque().size());
    drawn.blendedBatches = static_cast<int>(queue.GetBlended().size());
    drawn.instances = queue.GetVisibleCount();
    drawn.triangles = queue.GetTriangleCount();
    drawn.lines = lines;
    views.push_back(drawn);
}

void NullBackend::Blit(const Texture&, Texture*, const Material*)
{
    ++blits;
}

Image NullBackend::ReadScreen()
{
    // The size comes from the latest BeginFrame, and is 0 by 0 before the first.
    return Image(screenWidth, screenHeight);
}

Image NullBackend::ReadTexture(const Texture& texture)
{
    return Image(texture.GetWidth(), texture.GetHeight());
}
