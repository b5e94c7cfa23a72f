#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Collider;
struct Collision;
class FieldVisitor;
class GameObject;
class MethodList;
class Runtime;
class Transform;

// The hooks the frame loop schedules per component; the others are called directly.
enum class ScheduledHook
{
    FixedUpdate,
    Update,
    LateUpdate,
    Gui,
};
constexpr int ScheduledHookCount = 4;

// The base of everything attached to a GameObject.
//
// Lifecycle, all hooks optional (override only what you need; an idle component costs nothing per
// frame because only classes that override a per-frame hook are scheduled for it):
//   OnCreate       once, when the object is first active in the hierarchy (also when disabled)
//   OnEnable       each time the component becomes enabled on an active object, right after OnCreate
//                  the first time; runs inside SetActive(true), AddComponent, SetEnabled(true)
//   OnStart        once, before the first OnFixedUpdate/OnUpdate/OnLateUpdate, after its whole batch
//                  (a scene load, an instantiation) ran OnCreate/OnEnable
//   OnFixedUpdate  each physics step          OnUpdate  each frame
//   OnLateUpdate   after all per-frame work    OnGUI     in the debug GUI pass
//   OnDisable      on SetEnabled(false), deactivation (IsActiveInHierarchy() already reads false),
//                  and before OnDestroy
//   OnDestroy      at real destruction (end of the frame of Destroy), if OnCreate ran
// Contact, animator, render-image and application hooks are called by their subsystems through
// ComponentHooks (engine/core/ComponentHooks.h), on enabled components only.
//
// Do set-up in OnCreate, not in the constructor: the component is attached after construction.
// Never call Component's own (empty) per-frame, contact or animator hooks from an override: reaching
// them tells the loop (or ComponentHooks) that the class does not use that hook.
//
// Within a pass, components run by GetExecutionPriority() (lower first), then creation order. An
// exception escaping a hook is logged with the object's and the component's names; the frame goes on.
class Component : public Object
{
public:
    ~Component() override;

    GameObject& GetGameObject() const { return *gameObject; }
    Transform& GetTransform() const;
    const std::string& GetName() const; // the object's name
    std::string GetTypeName() const;    // the class's name, e.g. "CameraManager"

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const { return live; }

    template <typename T> T* GetComponent() const;
    template <typename T> std::vector<T*> GetComponents() const;
    // A service of this component's own run, whichever run is current (a service is made on first
    // use; FindService never makes one). Defined in Runtime.h.
    template <typename T> T& GetService() const;
    template <typename T> T* FindService() const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> T* GetComponentInParent() const;
    // Checked down-cast to another component class (or interface): null when it is not one.
    template <typename T> T* As() { return dynamic_cast<T*>(this); }

    // Lists the fields documents, the inspector and copies read and write. Call the base class first.
    virtual void Reflect(FieldVisitor& visitor);
    // Lists the methods callable by name (messages, timed calls, animation events, listener lists).
    // Called once per class, on its first use; call the base class first.
    virtual void ListMethods(MethodList& methods);
    // Lower runs first in every pass and activation batch; 0 by default.
    virtual int GetExecutionPriority() const { return 0; }

    // Routines: coroutines owned by this component. They stop when the object is deactivated or
    // destroyed and go on while only the component is disabled. Refused (logged, empty handle) on an
    // inactive or destroyed object.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& routine);
    void StopAllRoutines();

    // Timed calls of a method listed by ListMethods, in scaled time; they stop like routines.
    void Invoke(std::string_view method, float delay);
    void InvokeRepeating(std::string_view method, float firstDelay, float period);
    void CancelInvoke(); // all of this component's
    void CancelInvoke(std::string_view method);
    bool IsInvoking(std::string_view method) const;
    bool IsInvoking() const;

protected:
    Component() = default;

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnFixedUpdate();
    virtual void OnUpdate();
    virtual void OnLateUpdate();
    virtual void OnGUI();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    virtual void OnCollisionEnter(const Collision&);
    virtual void OnCollisionStay(const Collision&);
    virtual void OnCollisionExit(const Collision&);
    virtual void OnTriggerEnter(Collider&);
    virtual void OnTriggerStay(Collider&);
    virtual void OnTriggerExit(Collider&);
    // Overriding this replaces the animator's own root motion.
    virtual void OnAnimatorMove();
    virtual void OnAnimatorIK(int layer);
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Lifecycle;
    friend class HookSchedule;
    friend class ComponentClass;
    friend class ComponentHooks;
    friend class RoutineScheduler;
    friend class TimedCalls;

    void MarkDestroyed() override;
    void DestroyNow() override;
    Runtime& GetRuntime() const;

    GameObject* gameObject = nullptr;
    uint64_t creationSerial = 0;
    std::uint32_t classIndex = 0; // see ComponentClass
    std::array<int32_t, ScheduledHookCount> hookSlots{-1, -1, -1, -1}; // see HookSchedule
    std::uint8_t hooksRan = 0; // a bit per ScheduledHook: its override ran here (see HookSchedule)
    std::vector<std::shared_ptr<RoutineState>> routines;
    int timedCallCount = 0;
    bool enabled = true;
    bool created = false; // OnCreate ran
    bool live = false;    // OnEnable ran and OnDisable has not since
    bool started = false; // OnStart ran
    bool startPending = false;
    bool scheduled = false; // in the per-frame passes
};
