/*
 * Keeps the process-wide application state and answers the game's questions about platform,
 * memory, folders and the browser. Nearly all of it sits in one lazily built object that a
 * registered reset replaces whole; the screenshot capturer is held apart. Notifications run the
 * component hooks of the current Runtime first, then raise the matching event. Folder, memory and
 * browser calls use a value set by the caller if there is one, and otherwise ask the system.
 */
#include "engine/platform/Application.h"

#include "engine/core/AssetFiles.h"
#include "engine/core/ComponentHooks.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticReset.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <system_error>
#include <unistd.h>

extern char** environ;

namespace
{
struct State
{
    PlatformFlags flags;
    bool quitRequested = false;
    // Zero or below means no override, so the machine is asked.
    int memoryOverride = 0;
    // Empty until a path is set or first asked for.
    std::string persistentDataPath;
    Application::UrlOpener urlOpener;
    Event<bool> focusChanged;
    Event<bool> pauseChanged;
    Event<> quitting;
};

// Built on the first call, so static initialisers in other source files can use it whatever order
// they run in.
State& GetState()
{
    static State state;
    return state;
}

// Assigning a fresh State also drops the event listeners and the URL opener, so they must be added
// again after a reset.
const bool stateReset = StaticReset::Register([] { GetState() = State(); });

// Outside State: the renderer registers once per process, and a test's reset must not unplug it.
Application::ScreenshotCapturer& GetCapturer()
{
    static Application::ScreenshotCapturer capturer;
    return capturer;
}

std::string DefaultPersistentDataPath()
{
    // A variable that is set but empty counts as unset. With neither variable usable, the result
    // is relative to the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/herocity";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/herocity";
    return "herocity-data";
}

// Starts the desktop's opener directly (no shell, so nothing in the address is ever interpreted).
void OpenWithDesktop(const std::string& url)
{
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    {
        Log::Warning("Application: no desktop to open ", url, " in");
        return;
    }
    const char* arguments[] = {"xdg-open", url.c_str(), nullptr};
    pid_t child = 0;
    // A zero result means only that the process was started; how xdg-open itself ends is not
    // looked at.
    if (posix_spawnp(&child, "xdg-open", nullptr, nullptr, const_cast<char* const*>(arguments), environ) != 0)
        Log::Warning("Application: could not start xdg-open for ", url);
}

bool IsOpenableUrl(std::string_view url)
{
    auto startsWith = [&](std::string_view prefix) {
        if (url.size() <= prefix.size())
            return false;
        for (std::size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i])
                return false;
        return true;
    };
    if (!startsWith("http://") && !startsWith("https://"))
        return false;
    // The cast keeps UTF-8 bytes acceptable: 0xC3 compares as 195, while as a signed char it would
    // be negative and count as a control.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F) // spaces and controls belong escaped
            return false;
    return true;
}
} // namespace

const PlatformFlags& Application::GetFlags()
{
    return GetState().flags;
}

void Application::SetFlags(const PlatformFlags& flags)
{
    GetState().flags = flags;
}

void Application::Quit()
{
    GetState().quitRequested = true;
}

bool Application::IsQuitRequested()
{
    return GetState().quitRequested;
}

void Application::NotifyFocus(bool focused)
{
    // Between runs there is no Runtime; the hooks are skipped and the listeners still hear the
    // change.
    if (Runtime* runtime = Runtime::TryCurrent())
        ComponentHooks::ApplicationFocus(*runtime, focused);
    GetState().focusChanged.Raise(focused);
}

void Application::NotifyPause(bool paused)
{
    if (Runtime* runtime = Runtime::TryCurrent())
        ComponentHooks::ApplicationPause(*runtime, paused);
    GetState().pauseChanged.Raise(paused);
}

void Application::NotifyQuit()
{
    if (Runtime* runtime = Runtime::TryCurrent())
        ComponentHooks::ApplicationQuit(*runtime);
    GetState().quitting.Raise();
}

Event<bool>& Application::FocusChanged()
{
    return GetState().focusChanged;
}

Event<bool>& Application::PauseChanged()
{
    return GetState().pauseChanged;
}

Event<>& Application::Quitting()
{
    return GetState().quitting;
}

int Application::SystemMemorySize()
{
    if (GetState().memoryOverride > 0)
        return GetState().memoryOverride;
    long pages = sysconf(_SC_PHYS_PAGES);
    long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return 0;
    // Widened before multiplying so a 32-bit long cannot overflow: 4194304 pages of 4096 bytes
    // give 16384 MB.
    return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

void Application::SetSystemMemorySize(int megabytes)
{
    GetState().memoryOverride = megabytes;
}

std::string Application::PersistentDataPath()
{
    // A reference, so the default is stored and later changes to the environment have no effect
    // while it stays set.
    std::string& path = GetState().persistentDataPath;
    if (path.empty())
        path = DefaultPersistentDataPath();
    std::error_code error;
    // Runs on each call, and an existing folder is no error. A failure is logged without throwing,
    // and the path is still returned.
    std::filesystem::create_directories(path, error);
    if (error)
        Log::Error("Application: cannot create the data folder '", path, "': ", error.message());
    return path;
}

void Application::SetPersistentDataPath(std::string path)
{
    GetState().persistentDataPath = std::move(path);
}

std::string Application::DataPath()
{
    return AssetFiles::GetRoot();
}

std::string Application::DeveloperPath()
{
    return HEROCITY_SOURCE_DIR;
}

std::string Application::CaptureScreenshot(const std::string& file, int superSize)
{
    std::filesystem::path path(file);
    // An absolute path is used as given, without touching the data folder.
    if (path.is_relative())
        path = std::filesystem::path(PersistentDataPath()) / path;
    if (!GetCapturer())
    {
        Log::Error("Application: no renderer to capture ", path.string());
        return path.string();
    }
    GetCapturer()(path.string(), std::max(1, superSize));
    return path.string();
}

bool Application::SetScreenshotCapturer(ScreenshotCapturer capturer)
{
    GetCapturer() = std::move(capturer);
    return true;
}

bool Application::OpenURL(std::string_view url)
{
    if (!IsOpenableUrl(url))
    {
        Log::Error("Application: refusing to open '", url, "': only http and https addresses open");
        return false;
    }
    // posix_spawnp needs a null-terminated string, which a string_view does not promise.
    std::string address(url);
    if (GetState().urlOpener)
        GetState().urlOpener(address);
    else
        OpenWithDesktop(address);
    return true;
}

void Application::SetUrlOpener(UrlOpener opener)
{
    GetState().urlOpener = std::move(opener);
}
