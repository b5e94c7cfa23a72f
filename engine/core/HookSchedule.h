#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <typeindex>
#include <unordered_set>
#include <vector>

// The components one per-frame hook (OnUpdate, ...) is called on, in pass order: execution priority,
// then creation order.
//
// A pass walks the list as it stood when the pass began: components added during it wait in
// `pending` for the next pass, and removed ones leave a null behind so the pass skips them. Classes
// are probed on their first call: Component's empty hook reports itself, and from then on that class
// is never scheduled for the hook again, so idle components cost nothing. A class whose override has
// already run and is then reported (the override called Component's empty hook) is plainly not idle:
// that is logged as an error naming the class and the hook, and the class stays scheduled.
class HookSchedule
{
public:
    explicit HookSchedule(ScheduledHook hook) : hook(hook) {}

    void Add(Component& component);
    void Remove(Component& component);
    // Calls the hook on every scheduled component; hook exceptions are logged and the pass goes on.
    void Run();
    std::size_t Count() const { return entries.size() - removed + pending.size(); }

    // Called by Component's empty hooks.
    static void ReportNotOverridden();

private:
    static constexpr int32_t PendingFlag = 1 << 30;

    void Prepare();
    void Call(Component& component);
    void ForgetClass(const std::type_info& type);
    void NoteIdleReport(Component& component);
    bool IsKnownIdle(const Component& component) const;

    ScheduledHook hook;
    std::vector<Component*> entries; // sorted; null where removed
    std::vector<Component*> pending; // added since the last pass
    std::size_t removed = 0;
    bool running = false;
    std::unordered_set<std::type_index> idleClasses;
    std::unordered_set<std::type_index> overridingClasses; // their override ran once at least
    std::unordered_set<std::type_index> reportedClasses;   // logged for calling the empty hook
};
