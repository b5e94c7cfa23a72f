/*
 * Carries host callbacks from any thread to game objects. Post stores a call in one locked queue
 * shared by the process and, if there is a current runtime, hooks delivery into its frame; that
 * phase later empties the queue and sends each call by object and method name.
 */
#include "engine/platform/HostCallbacks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticReset.h"

#include <mutex>
#include <utility>
#include <vector>

namespace
{
struct PendingCall
{
    std::string objectName;
    std::string method;
    MethodArgument argument;
};

struct Queue
{
    std::mutex mutex;
    std::vector<PendingCall> calls;
};

// Made on first use, so a post or reset during static initialisation still finds a built queue.
Queue& GetQueue()
{
    static Queue queue;
    return queue;
}

const bool queueReset = StaticReset::Register([] {
    std::lock_guard lock(GetQueue().mutex);
    GetQueue().calls.clear();
});

// The run's delivery point: one per runtime, registered in its platform-events phase.
class HostCallbackDelivery
{
public:
    explicit HostCallbackDelivery(Runtime& runtime)
        : runtime(runtime), handle(runtime.AddPhase(FrameSlot::HostCallbacks, "HostCallbacks",
                                                    [&runtime] { HostCallbacks::DeliverPending(runtime); }))
    {
    }
    // The phase's function holds a reference to the runtime, so it is removed together with this
    // object.
    ~HostCallbackDelivery() { runtime.RemovePhase(handle); }
    HostCallbackDelivery(const HostCallbackDelivery&) = delete;
    HostCallbackDelivery& operator=(const HostCallbackDelivery&) = delete;

private:
    Runtime& runtime;
    Runtime::PhaseHandle handle;
};
} // namespace

void HostCallbacks::Post(std::string objectName, std::string method, MethodArgument argument)
{
    {
        std::lock_guard lock(GetQueue().mutex);
        GetQueue().calls.push_back({std::move(objectName), std::move(method), std::move(argument)});
    }
    // With no current runtime the call simply stays queued until a runtime is attached and runs
    // its phase.
    if (Runtime* runtime = Runtime::TryCurrent())
        Attach(*runtime);
}

void HostCallbacks::DeliverPending(Runtime& runtime)
{
    std::vector<PendingCall> due;
    {
        std::lock_guard lock(GetQueue().mutex);
        // The calls are taken out under the lock and sent without it. A receiver may therefore
        // post again: sending under the lock would deadlock, and the new call lands in the emptied
        // queue for the next delivery.
        due.swap(GetQueue().calls);
    }
    for (const PendingCall& call : due)
    {
        GameObject* target = runtime.Find(call.objectName);
        if (!target)
        {
            Log::Error("HostCallbacks: no object '", call.objectName, "' for the host's '", call.method,
                       "'; dropped");
            continue;
        }
        target->SendMessage(call.method, call.argument);
    }
}

void HostCallbacks::Attach(Runtime& runtime)
{
    runtime.GetService<HostCallbackDelivery>();
}

std::size_t HostCallbacks::PendingCount()
{
    std::lock_guard lock(GetQueue().mutex);
    return GetQueue().calls.size();
}
