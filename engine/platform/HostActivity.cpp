/*
 * Keeps the one installed host pointer, falls back to a desktop stub when it is null, and carries
 * out that stub's few commands that have an effect.
 */
#include "engine/platform/HostActivity.h"

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/platform/Application.h"
#include "engine/platform/HostCallbacks.h"

namespace
{
HostActivity* installed = nullptr;
const bool installedReset = StaticReset::Register([] { installed = nullptr; });
} // namespace

HostActivity& HostActivity::Current()
{
    // Built on first use and kept until exit, so references to it stay valid.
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
