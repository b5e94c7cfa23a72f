#include "engine/app/Launcher.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/app/WindowedRunner.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/AssetFiles.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/gui/GuiSystem.h"
#include "engine/platform/Application.h"
#include "engine/platform/ProjectSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/KeyValueStore.h"

namespace
{
template <typename Runner>
int Play(Runner& runner, const RunOptions& options, int frames, const Launcher::BeforeStart& beforeStart)
{
    // Held for the whole run: a second game on the same folder plays on, but saves nothing.
    KeyValueStore::OpenSharedForGame(Application::PersistentDataPath());
    if (beforeStart)
        beforeStart(SceneManager::Get());
    const bool started = ProjectSettings::Load().Start(options.scene);
    const FrameRun::Result result = started ? runner.Run(frames, options.screenshot) : FrameRun::Result{};
    Application::NotifyQuit(); // before the runner's teardown runs OnDisable/OnDestroy
    if (!started)
        return Launcher::ExitBadStart;
    Log::Info("herocity: ran ", result.framesRun, " frames of scene '",
              SceneManager::Get().GetActiveSceneName(), "'");
    return result.screenshotWritten ? Launcher::ExitOk : Launcher::ExitScreenshotFailed;
}
} // namespace

int Launcher::Launch(const RunOptions& options, const BeforeStart& beforeStart)
{
    Log::Info("herocity: content from ", AssetFiles::GetRoot());
    if (!options.headless)
    {
        WindowedRunner runner(options);
        if (runner.IsOpen())
        {
            runner.GetRuntime()
                .GetService<AudioSystem>()
                .OpenDevice(); // headless runs stay on the silent device
            return Play(runner, options, options.frames, beforeStart);
        }
        Log::Warning("herocity: no window (", runner.GetError(), "); running headless");
    }
    HeadlessRunner runner(options);
    // Made before the scene, in the order a window makes them; OnGUI runs headless too.
    runner.GetRuntime().GetService<RenderSystem>();
    runner.GetRuntime().GetService<GuiSystem>();
    // Without a drawn frame the screenshot would hold the background colour alone.
    if (!options.screenshot.empty() && !runner.DrawOffscreen())
    {
        Log::Error("herocity: a screenshot without a window needs an off-screen OpenGL context, and none opened (",
                   runner.GetOffscreenError(), "); run the game under xvfb-run without --headless instead");
        return ExitScreenshotFailed;
    }
    return Play(runner, options, options.frames > 0 ? options.frames : DefaultHeadlessFrames, beforeStart);
}
