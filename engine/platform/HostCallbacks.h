#pragma once

#include "engine/core/MethodList.h"

#include <string>

class Runtime;

// Calls from the host into the game ("RewardSuccess" on the callback object). They may arrive at any
// moment, from any thread; they are queued and delivered on the main thread at the start of the next
// frame (the platform-events phase), by method name to the object of that name in the loaded scenes.
// A callback for an object that does not exist is logged and dropped.
class HostCallbacks
{
public:
    static void Post(std::string objectName, std::string method, MethodArgument argument = {});
    // Delivers what is queued now; callbacks posted during delivery wait for the next frame.
    static void DeliverPending(Runtime& runtime);
    // Hooks delivery into the run's frame (done on first Post from the main thread, or by a runner).
    static void Attach(Runtime& runtime);
    static std::size_t PendingCount();
};
