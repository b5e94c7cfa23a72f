#pragma once

#include "engine/render/LineBatch.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderView.h"

#include <cstdint>
#include <vector>

// The headless backend: draws nothing and remembers what each frame asked for, so tests read what the
// GL backend would have drawn. The render system's own one, made with recording off, is what a
// headless run draws through: no one reads it, so its frames are skipped.
class NullBackend : public RenderBackend
{
public:
    struct DrawnView
    {
        RenderView view;
        int opaqueBatches = 0;
        int blendedBatches = 0;
        int instances = 0;
        std::int64_t triangles = 0;
        std::vector<LineBatch> lines; // as handed over, in world space
    };

    explicit NullBackend(bool recording = true) : recording(recording) {}

    bool IsHeadless() const override { return true; }
    bool NeedsFrames() const override { return recording; }
    void BeginFrame(int screenWidth, int screenHeight) override;
    void DrawShadowMap(const RenderView& sunView, const RenderQueue& casters) override;
    void DrawView(const RenderView& view, const FrameLighting& lighting, const RenderQueue& queue,
                  const std::vector<LineBatch>& lines) override;
    void Blit(const Texture& source, Texture* destination, const Material* material) override;
    void EndFrame() override {}
    Image ReadScreen() override; // the screen's size, transparent black: nothing was drawn
    Image ReadTexture(const Texture& texture) override;
    std::uintptr_t GetNativeTexture(const Texture&) override { return 0; }

    // What the last frame drew, in order.
    const std::vector<DrawnView>& GetViews() const { return views; }
    int GetShadowCasters() const { return shadowCasters; }
    int GetBlits() const { return blits; }
    int GetFrameCount() const { return frames; }

private:
    bool recording;
    std::vector<DrawnView> views;
    int screenWidth = 0;
    int screenHeight = 0;
    int shadowCasters = 0;
    int blits = 0;
    int frames = 0;
};
