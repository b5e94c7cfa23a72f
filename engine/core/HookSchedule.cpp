/*
 * Keeps a sorted list of components for one hook, calls them in passes and learns from those calls
 * which classes have no override. Add and Remove only append to a pending list or null an element;
 * Prepare folds those edits in at the start of the next Run, so indices stay valid while a pass
 * walks. Each component stores its own position in hookSlots, which makes removal a direct lookup.
 */
#include "engine/core/HookSchedule.h"

#include "engine/core/ComponentHooks.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace
{
// Set by Component's empty hooks while a pass calls a component whose class is not yet known.
bool notOverriddenReported = false;

bool RunsBefore(const Component* a, const Component* b)
{
    int priorityA = a->GetExecutionPriority();
    int priorityB = b->GetExecutionPriority();
    if (priorityA != priorityB)
        return priorityA < priorityB;
    return ComponentHooks::CreationSerial(*a) < ComponentHooks::CreationSerial(*b);
}

const char* HookName(ScheduledHook hook)
{
    switch (hook)
    {
    case ScheduledHook::FixedUpdate:
        return "OnFixedUpdate";
    case ScheduledHook::Update:
        return "OnUpdate";
    case ScheduledHook::LateUpdate:
        return "OnLateUpdate";
    case ScheduledHook::Gui:
        return "OnGUI";
    }
    return "?";
}
} // namespace

void HookSchedule::ReportNotOverridden()
{
    notOverriddenReported = true;
}

bool HookSchedule::IsKnownIdle(const Component& component) const
{
    return !idleClasses.empty() && idleClasses.contains(std::type_index(typeid(component)));
}

// A slot of -1 means not scheduled, a plain number is an index into entries, and PendingFlag marks
// an index into pending: the fourth pending component gets 0x40000003. Adding a scheduled
// component again does nothing.
void HookSchedule::Add(Component& component)
{
    int32_t& slot = component.hookSlots[static_cast<int>(hook)];
    if (slot >= 0 || IsKnownIdle(component))
        return;
    slot = PendingFlag | static_cast<int32_t>(pending.size());
    pending.push_back(&component);
}

void HookSchedule::Remove(Component& component)
{
    int32_t& slot = component.hookSlots[static_cast<int>(hook)];
    if (slot < 0)
        return;
    if (slot & PendingFlag)
        pending[slot & ~PendingFlag] = nullptr;
    else
    {
        // Nulled and not erased, because a running pass may be walking this vector by index.
        entries[slot] = nullptr;
        ++removed;
    }
    slot = -1;
}

void HookSchedule::Prepare()
{
    // Nulls must go before the merge, since RunsBefore dereferences both sides.
    if (removed > 0)
    {
        std::erase(entries, nullptr);
        removed = 0;
    }
    std::size_t merged = entries.size();
    for (Component* component : pending)
        if (component)
            entries.push_back(component);
    pending.clear();
    if (entries.size() != merged)
    {
        // Only the new tail is sorted, then merged: priorities 0, 5 with 3, 1 added become 0, 5,
        // 1, 3 and then 0, 1, 3, 5.
        std::stable_sort(entries.begin() + static_cast<std::ptrdiff_t>(merged), entries.end(), RunsBefore);
        std::inplace_merge(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(merged),
                           entries.end(), RunsBefore);
    }
    int index = static_cast<int>(hook);
    // Erasing and merging shift positions, so every stored index is rewritten.
    for (std::size_t i = 0; i < entries.size(); ++i)
        entries[i]->hookSlots[index] = static_cast<int32_t>(i);
}

void HookSchedule::Run()
{
    if (running)
        return; // a pass never nests into itself
    if (removed > 0 || !pending.empty())
        Prepare();
    running = true;
    std::size_t count = entries.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Component* component = entries[i])
            Call(*component);
    running = false;
}

void HookSchedule::Call(Component& component)
{
    // The flag is shared by all schedules, so it is cleared before the call and read right after
    // it.
    notOverriddenReported = false;
    ComponentHooks::Guard(component, HookName(hook), [&] { ComponentHooks::CallScheduled(component, hook); });
    if (notOverriddenReported)
    {
        notOverriddenReported = false;
        NoteIdleReport(component);
        return;
    }
    // A hook that threw without reporting also gets here and counts as overridden.
    const std::uint8_t bit = static_cast<std::uint8_t>(1u << static_cast<int>(hook));
    if (!(component.hooksRan & bit))
    {
        component.hooksRan |= bit; // once per component: the per-frame path stays a bit test
        overridingClasses.insert(std::type_index(typeid(component)));
    }
}

void HookSchedule::NoteIdleReport(Component& component)
{
    const std::type_index type(typeid(component));
    if (!overridingClasses.contains(type))
    {
        ForgetClass(typeid(component));
        return;
    }
    if (reportedClasses.insert(type).second)
        Log::Error("HookSchedule: ", component.GetTypeName(), "'s ", HookName(hook),
                   " called Component's empty ", HookName(hook),
                   "; the class overrides it, so it stays scheduled (do not call the base)");
}

void HookSchedule::ForgetClass(const std::type_info& type)
{
    // The type is the exact dynamic class, so a subclass is probed separately from its base.
    idleClasses.insert(std::type_index(type));
    for (Component*& entry : entries)
        if (entry && typeid(*entry) == type)
        {
            // With -1 stored, a later Remove returns early and does not count this null a second
            // time.
            entry->hookSlots[static_cast<int>(hook)] = -1;
            entry = nullptr;
            ++removed;
        }
    for (Component*& entry : pending)
        if (entry && typeid(*entry) == type)
        {
            entry->hookSlots[static_cast<int>(hook)] = -1;
            entry = nullptr;
        }
}
