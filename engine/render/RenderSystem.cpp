/*
 * Gathers what the enabled renderers offer and draws it once per camera through a backend.
 * RenderFrame first asks whether anyone will look, then Collect fills the collector and the
 * lighting, and DrawCamera builds a queue from them for each camera by depth, hands it to the
 * backend and runs the camera's image effects. Collect must come before DrawCamera, which reads
 * that shared state. A second phase, later in the frame, writes the screenshots asked for.
 * Cameras, renderers and lights are held as plain pointers and must be removed before they die.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/render/SunShadow.h"
#include "engine/render/Texture.h"

#include <algorithm>

namespace
{
constexpr int ShadowMapSize = 1024; // 6 cm a texel over the default 60 m
constexpr int MaxSuperSize = 4;

// Clamps before scaling, so 1.3 gives 255 and 0.2 gives 51; without the clamp the cast to eight
// bits would wrap.
std::uint8_t Channel(float value)
{
    return static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(value) * 255.0f));
}

// Screenshots asked of the application are written by the current run's renderer.
const bool capturerRegistered = Application::SetScreenshotCapturer(
    [](const std::string& path, int superSize) { RenderSystem::Get().RequestScreenshot(path, superSize); });

template <typename T> void Erase(std::vector<T*>& list, T& item)
{
    list.erase(std::remove(list.begin(), list.end(), &item), list.end());
}
} // namespace

RenderSystem::RenderSystem(Runtime& runtime) : runtime(runtime)
{
    renderPhase = runtime.AddPhase(FrameSlot::Cameras, "RenderSystem", [this] { RenderFrame(); });
    endPhase =
        runtime.AddPhase(FrameSlot::ScreenCapture, "RenderSystem", [this] { WritePendingScreenshots(); });
}

// The phases capture this, so they must go before the object does. Resetting the indices makes a
// later RemoveRenderer on one of these renderers return early instead of using a stale index.
RenderSystem::~RenderSystem()
{
    runtime.RemovePhase(renderPhase);
    runtime.RemovePhase(endPhase);
    for (Renderer* renderer : renderers)
        renderer->registryIndex = -1;
}

RenderSystem& RenderSystem::Get()
{
    return Runtime::Current().GetService<RenderSystem>();
}

void RenderSystem::SetBackend(RenderBackend* value)
{
    backend = value ? value : &nullBackend;
}

void RenderSystem::SetScreenSize(int width, int height)
{
    Screen::SetSize(width, height);
}

int RenderSystem::GetScreenWidth() const
{
    return Screen::Width();
}

int RenderSystem::GetScreenHeight() const
{
    return Screen::Height();
}

void RenderSystem::AddCamera(Camera& camera)
{
    if (std::find(cameras.begin(), cameras.end(), &camera) == cameras.end())
        cameras.push_back(&camera);
}

void RenderSystem::RemoveCamera(Camera& camera)
{
    Erase(cameras, camera);
}

// Sorts a copy, so cameras keeps the order of enabling. The sort is stable: of two cameras at
// depth 0, the one enabled first draws first.
std::vector<Camera*> RenderSystem::GetCamerasInOrder() const
{
    std::vector<Camera*> ordered = cameras;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Camera* a, const Camera* b) { return a->GetDepth() < b->GetDepth(); });
    return ordered;
}

void RenderSystem::AddRenderer(Renderer& renderer)
{
    if (renderer.registryIndex >= 0)
        return;
    renderer.registryIndex = static_cast<int>(renderers.size());
    renderers.push_back(&renderer);
}

void RenderSystem::RemoveRenderer(Renderer& renderer)
{
    const int index = renderer.registryIndex;
    if (index < 0)
        return;
    // Swap with the last: removal stays cheap with thousands of renderers.
    renderers[index] = renderers.back();
    // When A leaves A, B, C, C takes slot 0 and must learn its new index. If the leaving renderer
    // is itself the last, this writes its own index back, so the reset to -1 has to come after.
    renderers[index]->registryIndex = index;
    renderers.pop_back();
    renderer.registryIndex = -1;
}

void RenderSystem::AddLight(Light& light)
{
    if (std::find(lights.begin(), lights.end(), &light) == lights.end())
        lights.push_back(&light);
}

void RenderSystem::RemoveLight(Light& light)
{
    Erase(lights, light);
}

// The first directional light in the order of enabling is the sun. The flags are cleared first so
// that a frame without one has neither sun nor shadows; direction and colour then keep their old
// values.
void RenderSystem::UpdateSun()
{
    lighting.skybox = skybox;
    lighting.sunEnabled = false;
    lighting.shadows = false;
    for (const Light* light : lights)
        if (light->GetType() == LightType::Directional)
        {
            lighting.sunEnabled = true;
            lighting.sunDirection = light->GetTransform().GetForward();
            lighting.sunColor = light->GetColor();
            lighting.sunIntensity = light->GetIntensity();
            lighting.shadows = shadowsEnabled && light->GetShadows() != LightShadows::None;
            return;
        }
}

void RenderSystem::Collect()
{
    collector.Clear();
    for (Renderer* renderer : renderers)
    {
        // Set before the call, so that the items this renderer adds can be traced back to it when
        // DrawCamera marks what was seen.
        collector.SetOwner(renderer);
        renderer->Collect(collector);
    }
    for (LineBatch& line : frameLines)
        collector.AddLine(line);
    UpdateSun();
    collected = true;
}

// The order of the components on the camera's object is the order the effects run in.
std::vector<ImageEffect*> RenderSystem::EffectsOn(const Camera& camera)
{
    std::vector<ImageEffect*> effects;
    const GameObject& object = camera.GetGameObject();
    for (std::size_t i = 0; i < object.GetComponentCount(); ++i)
    {
        Component& component = object.GetComponentAt(i);
        if (auto* effect = dynamic_cast<ImageEffect*>(&component); effect && component.IsActiveAndEnabled())
            effects.push_back(effect);
    }
    return effects;
}

// Textures are made on first use and kept between frames. Cameras with effects share them, so
// differing viewport sizes cause a resize at each switch. The reference stays good when the vector
// grows, since only the owning pointers move.
RenderTexture& RenderSystem::EffectTexture(std::size_t index, int width, int height)
{
    if (effectTextures.size() <= index)
        effectTextures.resize(index + 1);
    std::unique_ptr<RenderTexture>& texture = effectTextures[index];
    if (!texture)
        texture = std::make_unique<RenderTexture>(width, height, 1, "ImageEffect");
    else if (texture->GetWidth() != width || texture->GetHeight() != height)
        texture->Resize(width, height);
    return *texture;
}

// The camera's picture goes through each effect in turn, between two textures, and the last effect
// writes where the camera would have drawn.
void RenderSystem::RunEffects(const std::vector<ImageEffect*>& effects, Camera& camera,
                              RenderTexture& picture)
{
    RenderTexture* source = &picture;
    for (std::size_t i = 0; i < effects.size(); ++i)
    {
        // With three effects the picture goes from texture 0 to 1, from 1 to 0, then from 0 to the
        // camera's target, which is null for the window.
        RenderTexture* destination = i + 1 == effects.size()
                                         ? camera.GetTargetTexture()
                                         : &EffectTexture(source == effectTextures[0].get() ? 1 : 0,
                                                          picture.GetWidth(), picture.GetHeight());
        effects[i]->OnRenderImage(*source, destination);
        source = destination;
    }
}

void RenderSystem::DrawCamera(Camera& camera, bool withShadows)
{
    RenderView view = camera.MakeView();
    const std::vector<ImageEffect*> effects = EffectsOn(camera);
    RenderTexture* picture = nullptr;
    if (!effects.empty())
    {
        picture = &EffectTexture(0, view.viewportWidth, view.viewportHeight);
        view.target = picture;
        // The texture is just the size of the viewport, so the offset that placed the picture in
        // the window or target drops to zero.
        view.viewportX = 0;
        view.viewportY = 0;
    }
    if (withShadows && lighting.shadows)
    {
        // Casters are culled by the sun's view, since one outside the camera's can still throw its
        // shadow into it. The map is drawn before the view that uses it.
        const RenderView sunView = SunShadow::MakeView(view, lighting, ShadowMapSize);
        casters.BuildCasters(Frustum(sunView.viewProjection), collector.GetItems());
        backend->DrawShadowMap(sunView, casters);
        stats.shadowCasters = casters.GetVisibleCount();
    }
    queue.Build(view, collector.GetItems(), cullingEnabled);
    // Stamps the owners with the current frame number. A stamp grows old when the number moves on,
    // so nothing has to reset it.
    for (const DrawItem* item : queue.GetVisibleItems())
        if (Renderer* owner = collector.GetOwner(*item))
            owner->MarkVisible(renderedFrame);
    backend->DrawView(view, lighting, queue, collector.GetLines());
    if (picture)
        RunEffects(effects, camera, *picture);
    ++stats.cameras;
    stats.visible += queue.GetVisibleCount();
    stats.triangles += queue.GetTriangleCount();
    stats.batches += static_cast<int>(queue.GetOpaque().size() + queue.GetBlended().size());
}

// A pending screenshot counts because it is taken from this frame's result, and a texture target
// because something may read it even when nobody sees the window.
bool RenderSystem::IsFrameWanted() const
{
    return backend->NeedsFrames() || !pendingShots.empty() ||
           std::any_of(cameras.begin(), cameras.end(),
                       [](const Camera* camera) { return camera->GetTargetTexture() != nullptr; });
}

void RenderSystem::RenderFrame()
{
    // Cleared before the early return, so a skipped frame reports zeros and not the counts of the
    // last drawn one.
    stats = FrameStats();
    if (!IsFrameWanted())
    {
        // A headless run draws nothing and nobody reads its frames: tests, replays and the soak
        // skip the gathering of every renderer and the culling.
        frameLines.clear();
        // The lines go even when nothing is drawn, or a long headless run would pile them up.
        return;
    }
    ++renderedFrame;
    Collect();
    backend->BeginFrame(Screen::Width(), Screen::Height());
    const Camera* main = Camera::GetMain();
    const std::vector<Camera*> ordered = GetCamerasInOrder();
    // When the sun casts shadows, only the main camera has the map redrawn; without a main camera
    // each one does.
    for (Camera* camera : ordered)
        DrawCamera(*camera, camera == main || !main);
    backend->EndFrame();
    WarnOnceWithoutScreenCamera(ordered);
    frameLines.clear();
    collected = false;
}

// A window with no camera drawing into it is a blank picture; say so once rather than leave a new
// scene's author looking at it.
void RenderSystem::WarnOnceWithoutScreenCamera(const std::vector<Camera*>& ordered)
{
    if (warnedWithoutScreenCamera || backend->IsHeadless())
        return;
    if (std::any_of(ordered.begin(), ordered.end(),
                    [](const Camera* camera) { return !camera->GetTargetTexture(); }))
        return;
    warnedWithoutScreenCamera = true;
    Log::Warning("RenderSystem: no enabled camera renders to the window; it shows only the GUI");
}

void RenderSystem::RenderCamera(Camera& camera)
{
    if (!collected)
        Collect();
    DrawCamera(camera, false);
}

Image RenderSystem::RenderToImage(Camera& camera, int width, int height, int antiAliasing)
{
    if (backend->IsHeadless())
    {
        Image image(width, height);
        const Color& background = camera.GetBackgroundColor();
        image.Fill(Channel(background.r), Channel(background.g), Channel(background.b),
                   Channel(background.a));
        return image;
    }
    RenderTexture target(width, height, antiAliasing, "RenderToImage");
    RenderTexture* previous = camera.GetTargetTexture();
    camera.SetTargetTexture(&target);
    RenderCamera(camera);
    // The camera gets its old target back before the local one goes out of scope, or it would keep
    // a pointer to a dead texture.
    camera.SetTargetTexture(previous);
    return backend->ReadTexture(target);
}

Image RenderSystem::CaptureScreen(int superSize)
{
    if (superSize < 1 || superSize > MaxSuperSize)
    {
        Log::Error("RenderSystem: super-size ", superSize, " is outside 1..", MaxSuperSize, ", using 1");
        superSize = 1;
    }
    Image image;
    if (backend->IsHeadless())
    {
        image = Image(Screen::Width(), Screen::Height());
        const Camera* main = Camera::GetMain();
        const Color background = main ? main->GetBackgroundColor() : Color::Black;
        // Opaque whatever the background's alpha, unlike RenderToImage, which keeps it.
        image.Fill(Channel(background.r), Channel(background.g), Channel(background.b), 255);
    }
    else
        image = backend->ReadScreen();
    return image.Enlarged(superSize);
}

void RenderSystem::RequestScreenshot(std::string path, int superSize)
{
    pendingShots.push_back({std::move(path), superSize});
}

void RenderSystem::WritePendingScreenshots()
{
    for (const PendingShot& shot : pendingShots)
    {
        // Ends up holding the outcome of the last shot in the list alone. The list is emptied
        // either way, so a failed write is not tried again.
        lastScreenshotWritten = CaptureScreen(shot.superSize).WritePng(shot.path);
        if (lastScreenshotWritten)
            Log::Info("RenderSystem: screenshot written to '", shot.path, "'");
    }
    pendingShots.clear();
}
