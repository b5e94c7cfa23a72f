// Renders the game scene's city from above into a map picture, the way the map's snapshot tool does:
//   MapSnapshot [size]
// It needs a display (xvfb-run); the PNG lands under the assets' map folder and its path is printed.
#include "engine/app/WindowedRunner.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/ui/SnapShotForMiniMap.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

int main(int argc, char** argv)
{
    const float size = argc > 1 ? static_cast<float>(std::atof(argv[1])) : 1024.0f;
    WindowedRunner runner("MapSnapshot", 640, 360, false);
    if (!runner.IsOpen())
    {
        Log::Error("MapSnapshot: no window: ", runner.GetError());
        return 1;
    }
    runner.GetRuntime().GetService<SceneManager>().LoadScene("Game");
    runner.Step();
    try
    {
        const std::string file = SnapShotForMiniMap::CreateNewMinimapSnapshot(runner.GetScene(), size);
        if (file.empty())
            return 1;
        std::printf("%s\n", file.c_str());
    }
    catch (const std::runtime_error& error)
    {
        Log::Error("MapSnapshot: ", error.what());
        return 1;
    }
    return 0;
}
