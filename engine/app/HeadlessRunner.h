#pragma once

#include "engine/app/FrameRun.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

#include <cstdint>
#include <memory>
#include <string>

class GlBackend;
class GlContext;
struct RunOptions;

// A game run without a window, sound device or wall clock: every frame lasts the delta it is given,
// so tests and benchmarks are deterministic. Tests build objects in code (or load a scene) and step:
//
//   HeadlessRunner runner;
//   GameObject& lamp = runner.GetScene().CreateGameObject("Lamp");
//   lamp.AddComponent<Blinker>();
//   runner.Step(10, 0.02f); // ten frames of 20 ms
//
// While it lives, a ManualClock is the clock service (it advances by each frame's delta, and sleeps
// are recorded instead of waited) and Random::Global() starts from its default seed (SetSeed changes it).
// Its destructor destroys every object (their OnDisable/OnDestroy run), then the services, then
// runs the registered static resets, so no test leaks state into the next.
class HeadlessRunner
{
public:
    static constexpr float DefaultDelta = 0.02f;

    HeadlessRunner();
    // A launched run: the options' seed, data folder and virtual screen size.
    explicit HeadlessRunner(const RunOptions& options);
    ~HeadlessRunner();
    HeadlessRunner(const HeadlessRunner&) = delete;
    HeadlessRunner& operator=(const HeadlessRunner&) = delete;

    Runtime& GetRuntime() { return runtime; }
    Scene& GetScene() { return runtime.GetActiveScene(); }

    void Step(float delta = DefaultDelta);
    void Step(int frames, float delta);
    // Physics steps alone (pending OnStart, OnFixedUpdate, world step, contacts, FixedStep waits).
    void StepPhysics(int steps = 1);
    void SetTimeScale(float scale);
    void SetFixedDeltaTime(float seconds);
    void SetSeed(std::uint32_t seed);
    // Frames of DefaultDelta, the last one written to screenshotPath when given (FrameRun's rule).
    FrameRun::Result Run(int frames, const std::string& screenshotPath = {});
    ManualClock& GetClock() { return clock; }

    // From now on the frames are drawn with OpenGL into an off-screen surface of the screen's size, so
    // that a screenshot shows the scene, not only the background. False where no such context opens;
    // GetOffscreenError says why, and drawing stays with the null backend.
    bool DrawOffscreen();
    const std::string& GetOffscreenError() const { return offscreenError; }

    // The virtual screen, in pixels.
    int GetScreenWidth() const { return screenWidth; }
    int GetScreenHeight() const { return screenHeight; }
    void SetScreenSize(int width, int height);

private:
    void StepFrame(float delta);

    ManualClock clock;
    ScopedClock clockScope{clock};
    // Outlives the runtime, so what the scene uploaded leaves the card while its context is current.
    std::unique_ptr<GlContext> offscreen;
    Runtime runtime;
    std::unique_ptr<GlBackend> backend;
    std::string offscreenError;
    int screenWidth = 1920;
    int screenHeight = 1080;
};
