#pragma once

#include "engine/core/Component.h"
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

// The named places in the frame where subsystems plug in (see Runtime::Step for the whole order).
enum class Phase
{
    PlatformEvents,   // 1: window, touches, keys; host callbacks
    InputLatch,       // 2: UI pointer dispatch, virtual-button latch
    FixedAnimators,   // 3, per physics step, after OnFixedUpdate: physics-mode animators
    PhysicsWorldStep, // 3, per physics step: the world step
    PhysicsContacts,  // 3, per physics step: contact and trigger hooks
    FrameAnimators,   // 7: frame-mode animators, root motion and IK hooks
    UILayout,         // 9: layout of the retained UI
    Gui,              // 9: the debug GUI pass (call Runtime::RunGuiPass inside it)
    Render,           // 10: drawing
    EndOfFrame,       // 11: after EndOfFrame waits: screen capture
};
constexpr int PhaseCount = 10;

// One game run: its scenes, the frame loop, Time, the per-run services and the phase registry.
// HeadlessRunner owns one for tests; the windowed runner another. While one exists it is Current().
//
// Services: GetService<T>() creates T on first use (T(Runtime&) when T has that constructor, else
// T()) and the runtime destroys them in reverse creation order when it ends, after the scenes.
//   PhysicsWorld& world = Runtime::Current().GetService<PhysicsWorld>();
//
// Phases: AddPhase(Phase::PhysicsWorldStep, [this] { Step(); }) returns a handle for RemovePhase;
// callbacks of one phase run by order, then registration. An exception from a callback is logged.
//
// Frame order of Step(delta):
//   1 PlatformEvents  2 InputLatch
//   3 each due physics step: pending OnStart, OnFixedUpdate, FixedAnimators, PhysicsWorldStep,
//     PhysicsContacts, FixedStep waits
//   4 pending OnStart  5 OnUpdate  6 Frame/Seconds/Realtime/Until waits, then timed calls
//   7 FrameAnimators  8 OnLateUpdate  9 UILayout, Gui  10 Render  11 EndOfFrame waits, EndOfFrame
//   12 deferred destruction, then the scene switch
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

    // Phases
    PhaseHandle AddPhase(Phase phase, PhaseCallback callback, int order = 0);
    void RemovePhase(PhaseHandle handle);

    // Frame loop
    void Step(float unscaledDelta);
    // One physics step alone: step 3 of the frame, without the rest of the frame.
    void StepPhysics();
    void RunGuiPass();
    FrameTime& GetTime() { return time; }
    const FrameTime& GetTime() const { return time; }

    Lifecycle& GetLifecycle() { return *lifecycle; }
    RoutineScheduler& GetRoutines() { return *routines; }
    TimedCalls& GetTimedCalls() { return *timedCalls; }
    HookSchedule& GetSchedule(ScheduledHook hook) { return *schedules[static_cast<int>(hook)]; }
    uint64_t NextCreationSerial() { return ++creationSerial; }
    bool IsTearingDown() const { return tearingDown; }
    bool IsStepping() const { return stepping; } // inside Step or StepPhysics

private:
    struct PhaseEntry
    {
        PhaseHandle handle;
        int order;
        PhaseCallback callback;
    };
    struct Service
    {
        std::type_index type;
        std::shared_ptr<void> instance;
    };

    void RunPhase(Phase phase);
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
    std::array<std::vector<PhaseEntry>, PhaseCount> phases;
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
