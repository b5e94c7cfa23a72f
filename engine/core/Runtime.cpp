/*
 * Drives one game run: owns scenes, services and frame slots, and advances time through a fixed
 * frame order. Step sets the clocks once, spends scaled time in whole physics steps, then runs
 * update hooks, waiting routines, timed calls and the later slots, and ends with deferred
 * destruction and callbacks. Runtimes can nest: the current pointer names the one in effect, each
 * runtime remembers its predecessor, and CurrentScope puts a stepping runtime in front for the
 * length of its step.
 */
#include "engine/core/Runtime.h"

#include "engine/core/HookSchedule.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/TimedCalls.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace
{
Runtime* current = nullptr;

} // namespace

Runtime::Runtime()
    : lifecycle(std::make_unique<Lifecycle>(*this)), routines(std::make_unique<RoutineScheduler>(*this)),
      timedCalls(std::make_unique<TimedCalls>(*this)), previous(current)
{
    for (int hook = 0; hook < ScheduledHookCount; ++hook)
        schedules[hook] = std::make_unique<HookSchedule>(static_cast<ScheduledHook>(hook));
    current = this;
    activeScene = &CreateScene("Main");
}

Runtime::~Runtime()
{
    tearingDown = true;
    // Objects first, so their OnDisable/OnDestroy still reach the services they used.
    while (!scenes.empty())
    {
        scenes.back()->DestroyAll();
        scenes.pop_back();
    }
    activeScene = nullptr;
    while (!services.empty())
        services.pop_back();
    // Restored last, so the hooks and service destructors above still see this runtime. Nested
    // runtimes must end in reverse order of creation for the chain to hold.
    current = previous;
}

Runtime& Runtime::Current()
{
    if (!current)
    {
        Log::Error("Runtime::Current: no runtime is running");
        throw std::logic_error("no runtime is running");
    }
    return *current;
}

Runtime* Runtime::TryCurrent()
{
    return current;
}

Scene& Runtime::CreateScene(std::string name)
{
    scenes.push_back(std::make_unique<Scene>(*this, std::move(name)));
    return *scenes.back();
}

Scene* Runtime::FindScene(std::string_view name) const
{
    for (const auto& scene : scenes)
        if (scene->GetName() == name)
            return scene.get();
    return nullptr;
}

void Runtime::UnloadScene(Scene& scene)
{
    if (scenes.size() <= 1)
    {
        Log::Error("UnloadScene: '", scene.GetName(), "' is the only loaded scene; it stays");
        return;
    }
    scene.DestroyAll();
    // Looked up after DestroyAll, because hooks run there could add or unload a scene and
    // invalidate an iterator taken earlier.
    auto found =
        std::find_if(scenes.begin(), scenes.end(), [&](const auto& each) { return each.get() == &scene; });
    if (found == scenes.end())
        return;
    // Keeps the Scene object alive until the function returns, after activeScene has been moved
    // off it.
    std::unique_ptr<Scene> unloaded = std::move(*found);
    scenes.erase(found);
    if (activeScene == unloaded.get())
        activeScene = scenes.front().get();
}

void Runtime::MoveToScene(GameObject& root, Scene& target)
{
    Scene& from = root.GetScene();
    if (&from == &target)
        return;
    if (root.GetTransform().GetParent())
    {
        Log::Error("MoveToScene: '", root.GetName(), "' is not a root object; it stays in '", from.GetName(),
                   "'");
        return;
    }
    from.RemoveRoot(root.GetTransform());
    target.AdoptSubtree(from, root);
    target.AddRoot(root.GetTransform(), target.GetRootCount());
}

GameObject* Runtime::Find(std::string_view nameOrPath) const
{
    for (const auto& scene : scenes)
        if (GameObject* found = scene->Find(nameOrPath))
            return found;
    return nullptr;
}

GameObject* Runtime::FindWithTag(std::string_view tag) const
{
    for (const auto& scene : scenes)
        if (GameObject* found = scene->FindWithTag(tag))
            return found;
    return nullptr;
}

std::vector<GameObject*> Runtime::FindGameObjectsWithTag(std::string_view tag) const
{
    std::vector<GameObject*> found;
    for (const auto& scene : scenes)
        for (GameObject* object : scene->FindGameObjectsWithTag(tag))
            found.push_back(object);
    return found;
}

// Compares the exact type, so a service created as a derived class is not found through its base.
void* Runtime::FindServiceOf(std::type_index type) const
{
    for (const Service& service : services)
        if (service.type == type)
            return service.instance.get();
    return nullptr;
}

void Runtime::AddService(std::type_index type, std::shared_ptr<void> instance)
{
    services.push_back(Service{type, std::move(instance)});
}

// Handle 0 marks a free slot and also reports a refusal. Numbers start at 1 and are not reused, so
// an old handle cannot remove the system that later took the slot.
Runtime::PhaseHandle Runtime::AddPhase(FrameSlot slot, std::string system, PhaseCallback callback)
{
    SlotEntry& entry = slots[static_cast<int>(slot)];
    if (entry.handle != 0)
    {
        Log::Error("Runtime: frame slot ", FrameSlotName(slot), " already runs ", entry.system, "; ", system,
                   " is not added");
        return 0;
    }
    entry = SlotEntry{nextPhaseHandle++, std::move(system), std::move(callback)};
    return entry.handle;
}

void Runtime::RemovePhase(PhaseHandle handle)
{
    if (handle == 0)
        return;
    for (SlotEntry& entry : slots)
        if (entry.handle == handle)
            entry = SlotEntry{};
}

const std::string& Runtime::GetSlotSystem(FrameSlot slot) const
{
    return slots[static_cast<int>(slot)].system;
}

void Runtime::RunSlot(FrameSlot slot)
{
    const SlotEntry& entry = slots[static_cast<int>(slot)];
    if (!entry.callback)
        return;
    // A copy: the system may leave its slot from inside its own callback.
    const PhaseCallback callback = entry.callback;
    try
    {
        callback();
    }
    catch (const std::exception& error)
    {
        const std::string& system = entry.system.empty() ? std::string("a system that left") : entry.system;
        Log::Exception(error, system + " in frame slot " + FrameSlotName(slot));
    }
}

// Both ends are included, and the range follows the numeric order of FrameSlot, so reordering that
// enum changes what runs.
void Runtime::RunSlots(FrameSlot first, FrameSlot last)
{
    for (int slot = static_cast<int>(first); slot <= static_cast<int>(last); ++slot)
        RunSlot(static_cast<FrameSlot>(slot));
}

void Runtime::PhysicsStep()
{
    time.inFixedStep = true;
    time.fixedTime += time.fixedDeltaTime;
    lifecycle->RunPendingStarts();
    schedules[static_cast<int>(ScheduledHook::FixedUpdate)]->Run();
    RunSlots(FrameSlot::FixedAnimators, FrameSlot::PhysicsContacts);
    routines->ResumeFixedStepWaits();
    time.inFixedStep = false;
}

// While a runtime steps, Time and the other static readers see it, even when another one was made later.
class CurrentScope
{
public:
    CurrentScope(Runtime* runtime, bool& stepping)
        : saved(std::exchange(current, runtime)), stepping(stepping),
          wasStepping(std::exchange(stepping, true))
    {
    }
    // Puts back the saved values rather than clearing them: StepPhysics called from within Step
    // must leave the stepping flag true. As a destructor it also runs when an exception leaves the
    // step.
    ~CurrentScope()
    {
        current = saved;
        stepping = wasStepping;
    }

private:
    Runtime* saved;
    bool& stepping;
    bool wasStepping;
};

void Runtime::StepPhysics()
{
    CurrentScope scope(this, stepping);
    PhysicsStep();
    // Flushed here because no end of frame follows. time.time and the accumulator stay untouched.
    lifecycle->FlushDestroyed();
}

void Runtime::RunGuiPass()
{
    schedules[static_cast<int>(ScheduledHook::Gui)]->Run();
}

void Runtime::Step(float unscaledDelta)
{
    // Written as a negated comparison so that NaN is caught along with negative values.
    if (!(unscaledDelta >= 0.0f))
    {
        Log::Error("Runtime::Step: frame delta ", unscaledDelta, " s is not a duration; using 0");
        unscaledDelta = 0.0f;
    }
    CurrentScope scope(this, stepping);
    unscaledDelta = std::min(unscaledDelta, time.maximumDeltaTime);
    time.unscaledDeltaTime = unscaledDelta;
    time.deltaTime = unscaledDelta * time.timeScale;
    time.unscaledTime += unscaledDelta;
    time.realtime += unscaledDelta;
    time.time += time.deltaTime;

    RunSlots(FrameSlot::AudioClock, FrameSlot::VirtualLatch);

    time.fixedAccumulator += time.deltaTime;
    // Time short of a whole step is carried over: with 0.02 s steps and 0.008 s frames, the third
    // frame reaches 0.024, runs one step and keeps 0.004. The test for a positive fixedDeltaTime
    // prevents an endless loop.
    while (time.fixedDeltaTime > 0.0f && time.fixedAccumulator + FrameTime::Tolerance >= time.fixedDeltaTime)
    {
        time.fixedAccumulator -= time.fixedDeltaTime;
        PhysicsStep();
    }
    // The tolerance can let a step start slightly early, leaving a tiny negative rest.
    time.fixedAccumulator = std::max(time.fixedAccumulator, 0.0);

    // Needed again, since a frame may contain no physics step, and a step may have created
    // objects.
    lifecycle->RunPendingStarts();
    schedules[static_cast<int>(ScheduledHook::Update)]->Run();
    routines->ResumeFrameWaits();
    timedCalls->RunDue();
    RunSlot(FrameSlot::FrameAnimators);
    schedules[static_cast<int>(ScheduledHook::LateUpdate)]->Run();
    RunSlots(FrameSlot::UILayout, FrameSlot::GuiOverlay);
    routines->ResumeEndOfFrameWaits();
    RunSlot(FrameSlot::ScreenCapture);

    lifecycle->FlushDestroyed();
    std::vector<std::function<void()>> callbacks;
    // Swapped out first, so a callback that registers another one does not change the vector being
    // walked; the new one waits for the next frame.
    callbacks.swap(endOfFrameCallbacks);
    for (const std::function<void()>& callback : callbacks)
        callback();
    ++time.frameCount;
}
