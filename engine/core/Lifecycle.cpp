/*
 * Moves components through creation, enabling, start, scheduling and destruction, calling their
 * hooks on the way. Activation collects a subtree into a batch, RunBatch creates and enables it in
 * priority order, and RunPendingStarts later runs OnStart and adds the components to the
 * schedules. Destruction marks and unschedules at once, while the hooks and the release wait for
 * FlushDestroyed unless DestroyNow is called directly. A hook may destroy or switch off objects,
 * so state flags are set before the call and Refs are checked again after it.
 */
#include "engine/core/Lifecycle.h"

#include "engine/core/ComponentHooks.h"
#include "engine/core/HookSchedule.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeInternal.h"
#include "engine/core/Scene.h"
#include "engine/core/TimedCalls.h"

#include <algorithm>

namespace
{
// Destruction can cause more destruction (an OnDestroy that destroys a neighbour); past this many
// rounds in one frame the rest waits for the next frame rather than looping forever.
constexpr int MaxDestroyRounds = 64;

// Lists a parent before its children and includes inactive objects; DestroyNow relies on that
// order when it releases in reverse.
void CollectSubtree(GameObject& object, std::vector<Ref<GameObject>>& found)
{
    found.emplace_back(object);
    const Transform& transform = object.GetTransform();
    for (std::size_t i = 0; i < transform.GetChildCount(); ++i)
        CollectSubtree(transform.GetChild(i).GetGameObject(), found);
}
} // namespace

// A root has no parent to hold it back, so it counts as having an active one.
bool Lifecycle::ParentActive(const GameObject& object)
{
    const Transform* parent = object.GetTransform().GetParent();
    return !parent || parent->GetGameObject().IsActiveInHierarchy();
}

// On an inactive object nothing runs yet; the component is picked up when CollectActivated reaches
// its object.
void Lifecycle::ComponentAttached(Component& component)
{
    GameObject& object = component.GetGameObject();
    if (!object.IsActiveInHierarchy() || object.IsDestroyed())
        return;
    std::vector<Ref<Component>> batch{Ref<Component>(component)};
    RunBatch(batch);
}

void Lifecycle::SetEnabled(Component& component, bool enabled)
{
    if (component.enabled == enabled)
        return;
    // Stored even while the object is inactive, since RunBatch reads it on activation. A component
    // not yet created is not enabled here either, because OnCreate has to come first.
    component.enabled = enabled;
    if (!enabled)
        Disable(component);
    else if (component.created && !component.IsDestroyed() && component.GetGameObject().IsActiveInHierarchy())
        Enable(component);
}

// Acts only when the wanted state differs from the current one, so repeated calls run no hooks
// twice.
void Lifecycle::RefreshActivation(GameObject& object)
{
    bool shouldBeActive =
        object.activeSelf && ParentActive(object) && !object.IsDestroyed() && !object.GetScene().IsDormant();
    if (shouldBeActive && !object.activeInHierarchy)
        Activate(object);
    else if (!shouldBeActive && object.activeInHierarchy)
        Deactivate(object);
}

void Lifecycle::Activate(GameObject& object)
{
    // A parked object keeps activeInHierarchy false, and ResumeActivation decides afresh whether
    // it still qualifies.
    if (suspended > 0)
    {
        suspendedActivations.emplace_back(object);
        return;
    }
    std::vector<Ref<Component>> batch;
    CollectActivated(object, batch);
    RunBatch(batch);
}

void Lifecycle::ResumeActivation()
{
    // Suspensions nest: going from 2 to 1 does nothing, and only the last resume activates.
    if (--suspended > 0)
        return;
    std::vector<Ref<GameObject>> waiting;
    waiting.swap(suspendedActivations);
    // One batch for all waiting objects, so priorities order components across objects and not
    // just within each.
    std::vector<Ref<Component>> batch;
    // An object may have been destroyed, switched off or parked twice since. If a child was parked
    // before its inactive parent, ParentActive skips it here and the parent's own turn collects
    // it.
    for (const Ref<GameObject>& ref : waiting)
        if (GameObject* object = ref.Get(); object && !object->IsDestroyed() && object->activeSelf &&
                                            !object->activeInHierarchy && ParentActive(*object))
            CollectActivated(*object, batch);
    RunBatch(batch);
}

void Lifecycle::CollectActivated(GameObject& object, std::vector<Ref<Component>>& batch)
{
    // An object switched off by itself also shields its children, which stay inactive below it.
    if (!object.activeSelf || object.activeInHierarchy || object.IsDestroyed())
        return;
    // Set across the whole subtree before RunBatch, so the first hook already finds its neighbours
    // active.
    object.activeInHierarchy = true;
    ++object.activationSerial;
    for (const auto& component : object.components)
        batch.emplace_back(component.get());
    const Transform& transform = object.GetTransform();
    for (std::size_t i = 0; i < transform.GetChildCount(); ++i)
        CollectActivated(transform.GetChild(i).GetGameObject(), batch);
}

void Lifecycle::RunBatch(std::vector<Ref<Component>>& batch)
{
    // Stable, so equal priorities keep the collected order, parents before children. The Refs are
    // read unchecked here, which requires that no hook runs between collecting and sorting.
    std::stable_sort(batch.begin(), batch.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
        return a.Get()->GetExecutionPriority() < b.Get()->GetExecutionPriority();
    });
    for (const Ref<Component>& ref : batch)
    {
        Component* component = ref.Get();
        // Hooks of earlier components in the batch may have destroyed this one or deactivated its
        // object.
        if (!component || component->IsDestroyed() || !component->GetGameObject().IsActiveInHierarchy())
            continue;
        if (!component->created)
        {
            // Set before the hook, so an activation started inside OnCreate does not run it again.
            // OnCreate runs for disabled components too; enabled is tested only afterwards.
            component->created = true;
            ComponentHooks::Guard(*component, "OnCreate", [&] { component->OnCreate(); });
            if (!ref.Get() || component->IsDestroyed() || !component->GetGameObject().IsActiveInHierarchy())
                continue;
        }
        // OnCreate may have switched the component off and on again, which already made it live;
        // the check prevents a second OnEnable.
        if (component->enabled && !component->live)
            Enable(*component);
    }
}

void Lifecycle::Enable(Component& component)
{
    // Set before the hook, so a component that disables itself in OnEnable still gets its
    // OnDisable.
    component.live = true;
    ComponentHooks::ReceiverEnabled(component.GetGameObject());
    Ref<Component> ref(component);
    ComponentHooks::Guard(component, "OnEnable", [&] { component.OnEnable(); });
    if (!ref.Get() || !component.live)
        return;
    // A component that has already started goes straight back to the schedules; a new one waits
    // for RunPendingStarts.
    if (component.started)
        Schedule(component);
    else if (!component.startPending)
    {
        // Disabling does not remove the queued entry, so this flag keeps a component switched off
        // and on before its start from being queued twice.
        component.startPending = true;
        pendingStarts.push_back(ref);
    }
}

void Lifecycle::Disable(Component& component)
{
    if (!component.live)
        return;
    // Cleared before OnDisable, so a nested Disable returns at once and each OnEnable is matched
    // by at most one OnDisable.
    component.live = false;
    Unschedule(component);
    ComponentHooks::Guard(component, "OnDisable", [&] { component.OnDisable(); });
}

// Flags are cleared for the whole subtree before the first OnDisable, so no hook sees a
// half-active tree.
void Lifecycle::Deactivate(GameObject& object)
{
    std::vector<Ref<GameObject>> subtree;
    CollectSubtree(object, subtree);
    std::vector<Ref<Component>> affected;
    for (const Ref<GameObject>& ref : subtree)
    {
        GameObject& each = *ref.Get();
        // Branches that were already inactive have nothing left to disable.
        if (!each.activeInHierarchy)
            continue;
        each.activeInHierarchy = false;
        for (const auto& component : each.components)
        {
            // Timed work ends with the object's activation; Disable alone does not stop it.
            StopTimedWork(*component);
            affected.emplace_back(component.get());
        }
    }
    for (const Ref<Component>& ref : affected)
        if (Component* component = ref.Get())
            Disable(*component);
}

void Lifecycle::RunPendingStarts()
{
    std::vector<Ref<Component>> starting;
    // Components enabled during an OnStart land in the emptied list and start on the next call.
    starting.swap(pendingStarts);
    for (const Ref<Component>& ref : starting)
    {
        Component* component = ref.Get();
        if (!component || !component->startPending)
            continue;
        // Cleared even if the start is skipped below, so a later Enable can queue the component
        // again.
        component->startPending = false;
        if (!component->live || component->IsDestroyed() || component->started)
            continue;
        component->started = true;
        ComponentHooks::Guard(*component, "OnStart", [&] { component->OnStart(); });
        // If OnStart switched the component off and on, Enable has already scheduled it, and the
        // flag in Schedule makes this call do nothing.
        if (ref.Get() && component->live && !component->IsDestroyed())
            Schedule(*component);
    }
}

// The scheduled flag covers all schedules together, so a component is in each of them or in none.
void Lifecycle::Schedule(Component& component)
{
    if (component.scheduled)
        return;
    component.scheduled = true;
    for (int hook = 0; hook < ScheduledHookCount; ++hook)
        RuntimeInternal::GetSchedule(runtime, static_cast<ScheduledHook>(hook)).Add(component);
}

void Lifecycle::Unschedule(Component& component)
{
    if (!component.scheduled)
        return;
    component.scheduled = false;
    for (int hook = 0; hook < ScheduledHookCount; ++hook)
        RuntimeInternal::GetSchedule(runtime, static_cast<ScheduledHook>(hook)).Remove(component);
}

void Lifecycle::StopTimedWork(Component& component)
{
    component.StopAllRoutines();
    component.CancelInvoke();
}

// Stops scheduled and timed work at once but leaves live as it is, so Disable can still run
// OnDisable when the object is destroyed.
void Lifecycle::MarkSubtree(GameObject& object)
{
    object.destroyMarked = true;
    for (const auto& component : object.components)
    {
        component->destroyMarked = true;
        Unschedule(*component);
        StopTimedWork(*component);
    }
    const Transform& transform = object.GetTransform();
    for (std::size_t i = 0; i < transform.GetChildCount(); ++i)
        MarkSubtree(transform.GetChild(i).GetGameObject());
}

void Lifecycle::MarkDestroyed(GameObject& object)
{
    if (object.IsDestroyed())
        return;
    MarkSubtree(object);
    // Only the top object is queued. Its descendants are now marked, so destroying one of them
    // separately returns early.
    destroyQueue.emplace_back(object);
}

void Lifecycle::MarkDestroyed(Component& component)
{
    if (component.IsDestroyed())
        return;
    if (&component == &component.GetTransform())
    {
        Log::Error("Destroy: the Transform of '", component.GetName(),
                   "' cannot be removed alone; destroy the object instead");
        return;
    }
    component.destroyMarked = true;
    Unschedule(component);
    StopTimedWork(component);
    destroyQueue.emplace_back(component);
}

void Lifecycle::DestroyNow(Component& component)
{
    if (&component == &component.GetTransform())
    {
        Log::Error("DestroyImmediate: the Transform of '", component.GetName(),
                   "' cannot be removed alone; destroy the object instead");
        return;
    }
    component.destroyMarked = true;
    Unschedule(component);
    StopTimedWork(component);
    // Taken before the hooks, since either of them may free the component.
    Ref<Component> ref(component);
    Disable(component);
    // OnDestroy is kept for components whose OnCreate was called.
    if (ref.Get() && component.created)
        ComponentHooks::Guard(component, "OnDestroy", [&] { component.OnDestroy(); });
    if (ref.Get())
        component.GetGameObject().Detach(component); // the detached owner frees it here
}

void Lifecycle::DestroyNow(GameObject& object)
{
    if (!object.IsDestroyed())
        MarkSubtree(object);
    Ref<GameObject> root(object);
    std::vector<Ref<GameObject>> subtree;
    CollectSubtree(object, subtree);
    std::vector<Ref<Component>> components;
    for (const Ref<GameObject>& ref : subtree)
    {
        GameObject& each = *ref.Get();
        each.activeInHierarchy = false;
        for (const auto& component : each.components)
            components.emplace_back(component.get());
    }
    // All OnDisable calls finish before the first OnDestroy, so no OnDestroy runs while another
    // collected component still waits to be disabled.
    for (const Ref<Component>& ref : components)
        if (Component* component = ref.Get())
            Disable(*component);
    for (const Ref<Component>& ref : components)
        if (Component* component = ref.Get(); component && component->created)
            ComponentHooks::Guard(*component, "OnDestroy", [&] { component->OnDestroy(); });

    // A hook may already have destroyed the root, which leaves nothing to unlink or release.
    GameObject* alive = root.Get();
    if (!alive)
        return;
    Transform& transform = alive->GetTransform();
    Scene& scene = alive->GetScene();
    if (Transform* parent = transform.GetParent())
        parent->RemoveChild(transform);
    else
        scene.RemoveRoot(transform);
    // Collected again because hooks may have added, moved or freed objects. For A with children B
    // and D, and C under B, the list is A, B, C, D and the release order D, C, B, A.
    subtree.clear();
    CollectSubtree(*alive, subtree);
    // Children first, so no object outlives the parent its Transform points at.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it)
        if (GameObject* each = it->Get())
            each->GetScene().Release(*each);
}

void Lifecycle::FlushDestroyed()
{
    for (int round = 0; round < MaxDestroyRounds && !destroyQueue.empty(); ++round)
    {
        // Swapped out because hooks add to destroyQueue during the loop. If A's OnDestroy destroys
        // B and B's destroys C, the three take three rounds.
        std::vector<Ref<Object>> due;
        due.swap(destroyQueue);
        for (const Ref<Object>& ref : due)
            if (Object* target = ref.Get())
                target->DestroyNow();
    }
}
