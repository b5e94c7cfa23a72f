#pragma once

#include "engine/core/Component.h"
#include "engine/core/FrameSlot.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Scene.h"

#include <array>
#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

class HookSchedule;
class Lifecycle;
class RoutineScheduler;
class TimedCalls;

// One game run: its scenes, the frame loop, Time, the per-run services and the frame slots.
// HeadlessRunner owns one for tests; the windowed runner another. While one exists it is Current().
//
// Services: GetService<T>() creates T on first use (T(Runtime&) when T has that constructor, else
// T()) and the runtime destroys them in reverse creation order when it ends, after the scenes.
//   PhysicsWorld& world = Runtime::Current().GetService<PhysicsWorld>();
//
// Slots: each system that runs at a fixed place in the frame holds one slot of FrameSlot.h, the frame
// read top to bottom:
//   runtime.AddPhase(FrameSlot::PhysicsWorldStep, "PhysicsWorld", [this] { Step(); });
// returns a handle for RemovePhase. A slot refuses a second system; a system that throws is logged by
// name and the frame goes on.
//
// Frame order of Step(delta), as FrameSlot.h lists it: the frame-start, platform-event and input
// slots; each due physics step (pending OnStart, OnFixedUpdate, the physics slots, FixedStep waits);
// pending OnStart; OnUpdate; Frame/Seconds/Realtime/Until waits, then timed calls; FrameAnimators;
// OnLateUpdate; the UI, GUI and drawing slots; EndOfFrame waits; ScreenCapture; deferred destruction,
// then the scene switch.
class Runtime
{
public:
    using PhaseCallback = std::function<void()>;
    using PhaseHandle = int;

    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The innermost living runtime; Current() logs and aborts the call with an exception when none.
    static Runtime& Current();
    static Runtime* TryCurrent();

    // Scenes
    Scene& CreateScene(std::string name);
    Scene& GetActiveScene() const { return *activeScene; }
    void SetActiveScene(Scene& scene) { activeScene = &scene; }
    std::size_t GetSceneCount() const { return scenes.size(); }
    Scene& GetSceneAt(std::size_t index) const { return *scenes[index]; }
    Scene* FindScene(std::string_view name) const;
    // Destroys the scene and its objects now (their OnDisable/OnDestroy run); refused for the last scene.
    void UnloadScene(Scene& scene);
    // Moves a root object and its subtree into another loaded scene.
    void MoveToScene(GameObject& root, Scene& target);
    // A callback the end of frame runs after deferred destruction (scene switches).
    void AtEndOfFrame(std::function<void()> callback) { endOfFrameCallbacks.push_back(std::move(callback)); }

    // Lookups across every loaded scene, in scene order (see Scene).
    GameObject* Find(std::string_view nameOrPath) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <typename T> T* FindObjectOfType(bool includeInactive = false) const;
    template <typename T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    // Services
    template <typename T> T& GetService();
    template <typename T> T* FindService() const;

    // Slots
    PhaseHandle AddPhase(FrameSlot slot, std::string system, PhaseCallback callback);
    void RemovePhase(PhaseHandle handle);
    // The name of the system in a slot; empty when the slot is free.
    const std::string& GetSlotSystem(FrameSlot slot) const;

    // Frame loop
    void Step(float unscaledDelta);
    // One physics step alone: step 3 of the frame, without the rest of the frame.
    void StepPhysics();
    void RunGuiPass();
    FrameTime& GetTime() { return time; }
    const FrameTime& GetTime() const { return time; }

    bool IsTearingDown() const { return tearingDown; }
    bool IsStepping() const { return stepping; } // inside Step or StepPhysics

private:
    friend struct RuntimeInternal; // the object model's wiring into the loop (RuntimeInternal.h)

    struct SlotEntry
    {
        PhaseHandle handle = 0;
        std::string system;
        PhaseCallback callback;
    };
    struct Service
    {
        std::type_index type;
        std::shared_ptr<void> instance;
    };

    void RunSlot(FrameSlot slot);
    void RunSlots(FrameSlot first, FrameSlot last);
    void PhysicsStep();
    void* FindServiceOf(std::type_index type) const;
    void AddService(std::type_index type, std::shared_ptr<void> instance);

    FrameTime time;
    std::unique_ptr<Lifecycle> lifecycle;
    std::array<std::unique_ptr<HookSchedule>, ScheduledHookCount> schedules;
    std::unique_ptr<RoutineScheduler> routines;
    std::unique_ptr<TimedCalls> timedCalls;
    std::vector<std::unique_ptr<Scene>> scenes;
    Scene* activeScene = nullptr;
    std::vector<Service> services; // in creation order
    std::array<SlotEntry, FrameSlotCount> slots;
    std::vector<std::function<void()>> endOfFrameCallbacks;
    Runtime* previous = nullptr;
    PhaseHandle nextPhaseHandle = 1;
    uint64_t creationSerial = 0;
    bool tearingDown = false;
    bool stepping = false;
};

template <typename T> T* Runtime::FindObjectOfType(bool includeInactive) const
{
    for (const auto& scene : scenes)
        if (T* found = scene->FindObjectOfType<T>(includeInactive))
            return found;
    return nullptr;
}

template <typename T> std::vector<T*> Runtime::FindObjectsOfType(bool includeInactive) const
{
    std::vector<T*> found;
    for (const auto& scene : scenes)
        scene->FindObjectsOfType(found, includeInactive);
    return found;
}

template <typename T> T* Runtime::FindService() const
{
    return static_cast<T*>(FindServiceOf(std::type_index(typeid(T))));
}

template <typename T> T& Component::GetService() const
{
    return GetRuntime().GetService<T>();
}

template <typename T> T* Component::FindService() const
{
    return GetRuntime().FindService<T>();
}

template <typename T> T& Runtime::GetService()
{
    if (T* existing = FindService<T>())
        return *existing;
    std::shared_ptr<T> created;
    if constexpr (std::constructible_from<T, Runtime&>)
        created = std::make_shared<T>(*this);
    else
        created = std::make_shared<T>();
    T& service = *created;
    AddService(std::type_index(typeid(T)), std::move(created));
    return service;
}
