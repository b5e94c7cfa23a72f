/*
 * Hands callers the installed host activity, or a desktop one while none is installed; the desktop
 * one answers with a posted callback, a log line or a quit.
 */
#include "engine/app/HostActivity.h"

#include "engine/app/Application.h"
#include "engine/app/HostCallbacks.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"

namespace
{
HostActivity* installed = nullptr;
// StaticReset::RunAll, which WindowedRunner's constructor calls, clears the host, so install one
// after that.
const bool installedReset = StaticReset::Register([] { installed = nullptr; });
} // namespace

HostActivity& HostActivity::Current()
{
    static DesktopHost desktop;
    return installed ? *installed : desktop;
}

void HostActivity::SetCurrent(HostActivity* host)
{
    installed = host;
}

void DesktopHost::OpenVideo()
{
    HostCallbacks::Post(callbackObject, "RewardSuccess");
}

void DesktopHost::Wuchu()
{
    Log::Info("DesktopHost: wuchu has no host to go to");
}

void DesktopHost::Exit()
{
    Application::Quit();
}
