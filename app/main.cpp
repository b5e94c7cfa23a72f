/*
 * Parses the command line into launch options, then passes them to the launcher with a callback
 * that adds the health startup to the scenes.
 */
#include "engine/app/LaunchFlags.h"
#include "engine/app/Launcher.h"
#include "game/ui/Health.h"

#include <cstdio>
#include <optional>
#include <span>
#include <string>

int main(int argc, char** argv)
{
    std::optional<LaunchFlags> flags = LaunchFlags::Parse(std::span<const char* const>(argv + 1, argc - 1));
    if (!flags)
    {
        std::fputs(LaunchFlags::Usage(), stderr);
        return Launcher::ExitBadStart;
    }
    if (flags->help)
    {
        std::fputs(LaunchFlags::Usage(), stdout);
        return Launcher::ExitOk;
    }
    // The callback captures this string by reference, so it must live until Launch returns.
    const std::string sceneFlag = flags->options.scene;
    return Launcher::Launch(flags->options,
                            [&sceneFlag](SceneManager& scenes) { Health::AddStartup(scenes, sceneFlag); });
}
