#pragma once

#include "engine/core/Event.h"

#include <functional>
#include <string>
#include <string_view>

// What the running platform is. A desktop build answers as "not the phone"; tests switch isAndroid on
// (with a recording host) to walk the phone's branches.
struct PlatformFlags
{
    bool isAndroid = false;
    bool isEditor = false; // never: the game takes its device paths, not an editor's
    bool isPlaying = true;
    bool isDevelopmentBuild = HEROCITY_DEVELOPMENT_BUILD; // the DEVELOPMENT_BUILD build option
};

// The application around the game: flags, quitting, focus and pause, memory, folders and the browser.
// All static: one application per process. Everything here returns to its first state between tests.
class Application
{
public:
    static const PlatformFlags& GetFlags();
    static void SetFlags(const PlatformFlags& flags);
    static bool IsAndroid() { return GetFlags().isAndroid; }
    static bool IsEditor() { return GetFlags().isEditor; }
    static bool IsPlaying() { return GetFlags().isPlaying; }
    static bool IsDevelopmentBuild() { return GetFlags().isDevelopmentBuild; }

    // Asks the runner to end the game after the current frame; the runner then calls NotifyQuit.
    static void Quit();
    static bool IsQuitRequested();

    // Platform notifications, raised by the runner (window events) or by tests. Each reaches every
    // enabled component of the current run through its hook, then the static listeners below.
    // Pause means minimised or hidden; focus is its own notification.
    static void NotifyFocus(bool focused);
    static void NotifyPause(bool paused);
    // Before the teardown's OnDisable/OnDestroy.
    static void NotifyQuit();
    static Event<bool>& FocusChanged();
    static Event<bool>& PauseChanged();
    static Event<>& Quitting();

    // Megabytes of memory the machine has; tests set a figure (0 returns to the machine's).
    static int SystemMemorySize();
    static void SetSystemMemorySize(int megabytes);

    // Where the player's data lives (the store file, screenshots): --data-dir, else the user's data
    // folder ($XDG_DATA_HOME/herocity or ~/.local/share/herocity). Created when first asked for.
    static std::string PersistentDataPath();
    static void SetPersistentDataPath(std::string path);
    // The game's own read-only content (the assets folder), and the source tree for developer tools.
    static std::string DataPath();
    static std::string DeveloperPath();

    // Opens an http or https address in the browser, without a shell; any other address is refused with
    // a logged error. Returns whether the address was handed to the opener.
    static bool OpenURL(std::string_view url);
    // Replaces what opens a checked address (tests record instead of starting a browser).
    using UrlOpener = std::function<void(const std::string& url)>;
    static void SetUrlOpener(UrlOpener opener);

    // A PNG of the screen at the end of this frame (after the GUI), each pixel repeated superSize times
    // each way (below 1 counts as 1). A relative file name lands in the persistent data folder. Returns
    // the path it will be written to.
    static std::string CaptureScreenshot(const std::string& file, int superSize = 1);
    // What writes the screen to a file: the renderer registers itself here, so the application never
    // reaches up into it. Without one a capture is refused with a logged error.
    using ScreenshotCapturer = std::function<void(const std::string& path, int superSize)>;
    static bool SetScreenshotCapturer(ScreenshotCapturer capturer);

    // The game asks for collections at quiet moments; memory here is freed as it goes, so nothing to do.
    static void CollectGarbage() {}
};
