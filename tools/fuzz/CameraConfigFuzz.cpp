/*
 * Feeds one fuzzer input, as text, to nine camera configuration components living in a single
 * headless scene. The entry point passes each component to Check, which loads the text, tests the
 * result and steps through the modes. A broken expectation or a caught exception ends in Fault,
 * whose abort the fuzzer records as a crash. The scene is built once and reused, so state can
 * carry over from one input to the next.
 */
#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/camera/AircraftConfig.h"
#include "game/camera/CarConfig.h"
#include "game/camera/CollisionConfig.h"
#include "game/camera/DeadConfig.h"
#include "game/camera/EmptyConfig.h"
#include "game/camera/FlyConfig.h"
#include "game/camera/SharkConfig.h"
#include "game/camera/ThirdPersonConfig.h"
#include "game/camera/ThirdPersonConfigBIG.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

// Any text as the document of every configuration type: the store must end with "Default" current,
// a working copy holding every key of its first mode, and every mode selectable and blendable.
namespace
{
[[noreturn]] void Fault(const char* type, const char* what, const std::string& text)
{
    // Written straight to stderr because World turns the console log off. The precision prints at
    // most 400 bytes of the input and stops earlier at a zero byte.
    std::fprintf(stderr, "CameraConfigFuzz: %s: %s\n%.400s\n", type, what, text.c_str());
    std::abort();
}

struct World
{
    World()
    {
        Log::SetConsoleEnabled(false);
        GameObject& object = runner.GetScene().CreateGameObject("Configs");
        configs = {&object.AddComponent<ThirdPersonConfig>(), &object.AddComponent<ThirdPersonConfigBIG>(),
                   &object.AddComponent<CarConfig>(),         &object.AddComponent<FlyConfig>(),
                   &object.AddComponent<AircraftConfig>(),    &object.AddComponent<SharkConfig>(),
                   &object.AddComponent<CollisionConfig>(),   &object.AddComponent<DeadConfig>(),
                   &object.AddComponent<EmptyConfig>()};
    }

    HeadlessRunner runner;
    // Plain pointers to components created in the runner's scene, usable only while runner lives.
    std::vector<Config*> configs;
};

World& TheWorld()
{
    static World world;
    return world;
}

void Check(Config& config, const std::string& input)
{
    const std::string type = config.GetTypeName();
    config.SetResourceAsset(input);
    config.LoadDefault();
    if (config.GetCurrentMode() != "Default")
        Fault(type.c_str(), "the current mode is not Default", input);
    const Config::ModeTable& first = config.GetParams().At(0).second;
    for (const auto& [key, param] : first)
        if (!config.GetWorkingCopy().Contains(key))
            Fault(type.c_str(), ("the working copy lacks " + key).c_str(), input);
    for (const auto& [mode, table] : config.GetParams())
    {
        config.SetCameraMode(mode);
        config.Step(); // throws if a mode lacks a key or holds another kind
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    World& world = TheWorld();
    for (Config* config : world.configs)
        try
        {
            Check(*config, input);
        }
        catch (const std::exception& error)
        {
            // Malformed text is no excuse for throwing: an exception that leaves Check counts as a
            // failure.
            Fault(config->GetTypeName().c_str(), error.what(), input);
        }
    // Runs outside the try, so an exception here ends the process without Fault's message.
    world.runner.Step(0.02f);
    return 0;
}
