#pragma once

#include "engine/core/Runtime.h"
#include "engine/render/Image.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderCollector.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderView.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Camera;
class ImageEffect;
class Light;
class Material;
class Renderer;

// The run's renderer: a runtime service in the Cameras slot that draws every enabled camera by depth
// through a backend (the null one until the windowed runner installs GL), and takes screenshots at the
// end of the frame. Components register themselves while enabled.
//
//   RenderSystem::Get().RequestScreenshot("shot.png", 1); // written at the end of this frame
class RenderSystem
{
public:
    struct FrameStats
    {
        int cameras = 0;
        int visible = 0;            // items drawn, summed over cameras
        std::int64_t triangles = 0; // submitted, summed over cameras
        int batches = 0;
        int shadowCasters = 0;
    };

    explicit RenderSystem(Runtime& runtime);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    static RenderSystem& Get(); // the current runtime's, made on first use

    // The backend draws; not owned. Null goes back to the built-in null backend.
    void SetBackend(RenderBackend* backend);
    RenderBackend& GetBackend() { return *backend; }
    bool IsHeadless() const { return backend->IsHeadless(); }

    // The Screen's size, which the runners keep: one size for game code, the UI, input and drawing.
    void SetScreenSize(int width, int height); // the same as Screen::SetSize
    int GetScreenWidth() const;
    int GetScreenHeight() const;

    FrameLighting& GetLighting() { return lighting; }
    Material* GetSkybox() const { return skybox; }
    void SetSkybox(Material* material) { skybox = material; }
    // The quality level's switch; the sun's own shadow setting must also allow them.
    void SetShadowsEnabled(bool enabled) { shadowsEnabled = enabled; }
    bool AreShadowsEnabled() const { return shadowsEnabled; }
    void SetShadowDistance(float metres) { lighting.shadowDistance = metres; }
    // Off submits everything each camera's layers hold: only for measuring what culling saves.
    void SetCullingEnabled(bool enabled) { cullingEnabled = enabled; }

    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    std::vector<Camera*> GetCamerasInOrder() const;
    const std::vector<Camera*>& GetCameras() const { return cameras; } // in the order they were enabled
    void AddRenderer(Renderer& renderer);
    void RemoveRenderer(Renderer& renderer);
    int GetRendererCount() const { return static_cast<int>(renderers.size()); }
    void AddLight(Light& light);
    void RemoveLight(Light& light);
    // World-space lines for this frame only (debug drawing).
    void AddFrameLine(LineBatch line) { frameLines.push_back(std::move(line)); }

    // The Cameras slot: every enabled camera by depth, then the frame's lines cleared.
    void RenderFrame();
    void RenderCamera(Camera& camera);
    Image RenderToImage(Camera& camera, int width, int height, int antiAliasing);
    // Counts once per rendered frame; renderers seen in it report IsVisible.
    std::uint64_t GetRenderedFrame() const { return renderedFrame; }
    const FrameStats& GetStats() const { return stats; }

    // The screen as it stands, each pixel repeated superSize times each way. Headless it is the main
    // camera's background colour at the screen size (black without a camera).
    Image CaptureScreen(int superSize = 1);
    // Written at the end of the frame (after every camera and the GUI), to path, as PNG.
    void RequestScreenshot(std::string path, int superSize = 1);
    bool WasLastScreenshotWritten() const { return lastScreenshotWritten; }

private:
    bool IsFrameWanted() const;
    void Collect();
    void UpdateSun();
    void DrawCamera(Camera& camera, bool withShadows);
    static std::vector<ImageEffect*> EffectsOn(const Camera& camera);
    RenderTexture& EffectTexture(std::size_t index, int width, int height);
    void RunEffects(const std::vector<ImageEffect*>& effects, Camera& camera, RenderTexture& picture);
    void WritePendingScreenshots();
    void WarnOnceWithoutScreenCamera(const std::vector<Camera*>& ordered);

    Runtime& runtime;
    NullBackend nullBackend{false};
    RenderBackend* backend = &nullBackend;
    FrameLighting lighting;
    Material* skybox = nullptr;
    bool shadowsEnabled = true;
    bool cullingEnabled = true;
    std::vector<Camera*> cameras;
    std::vector<Renderer*> renderers;
    std::vector<Light*> lights;
    std::vector<LineBatch> frameLines;
    std::vector<std::unique_ptr<RenderTexture>> effectTextures; // two, taken in turn by chained effects
    RenderCollector collector;
    RenderQueue queue;
    RenderQueue casters;
    FrameStats stats;
    std::uint64_t renderedFrame = 0;
    bool collected = false; // the collector holds this frame's items
    bool lastScreenshotWritten = false;
    bool warnedWithoutScreenCamera = false;
    struct PendingShot
    {
        std::string path;
        int superSize;
    };
    std::vector<PendingShot> pendingShots;
    Runtime::PhaseHandle renderPhase;
    Runtime::PhaseHandle endPhase;
};
