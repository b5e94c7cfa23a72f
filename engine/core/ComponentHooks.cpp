/*
 * Delivers contact, animator and application hooks to the components of an object, and logs
 * failures with the names of the component and its object. The entry points at the end go through
 * ForEachReceiver, which first collects the receivers and then calls them one by one. For contact
 * and animator hooks it also learns, per class, whether the hook is overridden: Component's empty
 * version sets a flag, Learn turns it into an entry of a per-class table, and later passes skip
 * classes known to be idle. An object left without receivers remembers that in
 * hooksWithoutReceivers until ReceiverEnabled clears it.
 */
#include "engine/core/ComponentHooks.h"

#include "engine/core/ComponentClass.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A null error means that something other than a std::exception was thrown, so there is no message
// to log.
void ComponentHooks::LogFailure(Component& component, const char* what, const std::exception* error)
{
    std::string context =
        std::string(what) + " of " + component.GetTypeName() + " on '" + component.GetName() + "'";
    if (error)
        Log::Exception(*error, context);
    else
        Log::Error(context, ": an exception that is not a std::exception");
}

void ComponentHooks::CallScheduled(Component& component, ScheduledHook hook)
{
    switch (hook)
    {
    case ScheduledHook::FixedUpdate:
        component.OnFixedUpdate();
        break;
    case ScheduledHook::Update:
        component.OnUpdate();
        break;
    case ScheduledHook::LateUpdate:
        component.OnLateUpdate();
        break;
    case ScheduledHook::Gui:
        component.OnGUI();
        break;
    }
}

namespace
{
// Set by Component's empty hooks while a receiver is called.
bool notOverriddenReported = false;

// What is known of one class for one hook. The first call moves NotSeen to Idle or Overrides, and
// a later report moves Overrides to OverridesAndReported; Idle is never left.
enum ClassUse : std::int8_t
{
    NotSeen = 0,
    Idle = -1,
    Overrides = 1,
    OverridesAndReported = 2, // logged once
};

// Must match the number of values before Probed::NoProbe, and stay at 8 or fewer while an object
// keeps one bit per hook in a std::uint8_t.
constexpr std::size_t ProbedHooks = 8;

// Per probed hook, per ComponentClass index.
std::array<std::vector<std::int8_t>, ProbedHooks>& ClassUses()
{
    static std::array<std::vector<std::int8_t>, ProbedHooks> uses;
    return uses;
}

// Grows the hook's table on demand: index 5 in an empty table makes six entries, all NotSeen. The
// reference holds only until the table grows again, so do not keep it across a hook call.
std::int8_t& UseOf(Component& component, int hook)
{
    std::vector<std::int8_t>& uses = ClassUses()[static_cast<std::size_t>(hook)];
    const std::uint32_t index = ComponentClass::IndexOf(component);
    if (index >= uses.size())
        uses.resize(index + 1, NotSeen);
    return uses[index];
}
} // namespace

void ComponentHooks::ReportNotOverridden()
{
    notOverriddenReported = true;
}

bool ComponentHooks::IsKnownIdle(Component& component, Probed hook)
{
    static_assert(static_cast<std::size_t>(Probed::NoProbe) == ProbedHooks);
    // NoProbe has to be ruled out first: its value is one past the last table.
    return hook != Probed::NoProbe && UseOf(component, static_cast<int>(hook)) == Idle;
}

// The first call decides. A class whose override reaches the empty base hook on that call counts
// as idle and is skipped from then on; if it does so only later, it keeps the hook and the mistake
// is logged once.
void ComponentHooks::Learn(Component& component, Probed hook, const char* what, bool reported)
{
    std::int8_t& use = UseOf(component, static_cast<int>(hook));
    if (!reported)
    {
        if (use == NotSeen)
            use = Overrides;
        return;
    }
    if (use == NotSeen)
        use = Idle;
    else if (use == Overrides)
    {
        use = OverridesAndReported;
        Log::Error("ComponentHooks: ", component.GetTypeName(), "'s ", what, " called Component's empty ", what,
                   "; the class overrides it, so it keeps receiving it (do not call the base)");
    }
}

void ComponentHooks::ReceiverEnabled(GameObject& object)
{
    // Clears the bits of all hooks, since the newly enabled component may take any of them; the
    // next pass for each hook finds out again.
    object.hooksWithoutReceivers = 0;
}

void ComponentHooks::ForEachEnabled(GameObject& object, const char* what,
                                    const std::function<void(Component&)>& call)
{
    // NoProbe means that no class is skipped and nothing is learned from the calls.
    ForEachReceiver(object, what, true, Probed::NoProbe, call);
}

void ComponentHooks::ForEachAttached(GameObject& object, const char* what,
                                     const std::function<void(Component&)>& call)
{
    // Reaches disabled components too, but still none on an inactive or destroyed object.
    ForEachReceiver(object, what, false, Probed::NoProbe, call);
}

// Returns true when at least one receiver took the hook, that is, its call did not end up in
// Component's empty version. Without a probe, each call made counts as taken.
bool ComponentHooks::ForEachReceiver(GameObject& object, const char* what, bool enabledOnly, Probed hook,
                                     const std::function<void(Component&)>& call)
{
    if (object.IsDestroyed() || !object.IsActiveInHierarchy())
        return false;
    // Known idle classes never take the hook again and disabled or destroyed components only leave:
    // an object found without receivers stays so until a component of it is enabled.
    const std::uint8_t hookBit =
        hook == Probed::NoProbe ? 0 : static_cast<std::uint8_t>(1u << static_cast<unsigned>(hook));
    // For NoProbe the bit is 0, so those passes never stop here.
    if (object.hooksWithoutReceivers & hookBit)
        return false;
    // Contacts, root motion and IK call this hundreds of times a step: the receivers of nearly every
    // object fit without an allocation, a hero's couple of dozen components among them.
    constexpr std::size_t InPlace = 32;
    // References rather than raw pointers, because a hook may destroy components that are still
    // waiting for their turn.
    std::array<Ref<Component>, InPlace> few;
    std::vector<Ref<Component>> many;
    const std::size_t count = object.GetComponentCount();
    std::size_t taken = 0;
    for (std::size_t i = 0; i < count; ++i)
        if (Component& component = object.GetComponentAt(i);
            (component.live || !enabledOnly) && !component.IsDestroyed() && !IsKnownIdle(component, hook))
        {
            if (taken < InPlace)
                few[taken] = Ref<Component>(component);
            else
            {
                // The 33rd receiver moves the list to the vector: the first 32 are copied once and
                // the rest appended, so the order stays that of the components.
                if (many.empty())
                    many.assign(few.begin(), few.end());
                many.emplace_back(component);
            }
            ++taken;
        }
    if (taken == 0)
    {
        object.hooksWithoutReceivers |= hookBit;
        return false;
    }
    // Exactly 32 receivers still fit the array, and the vector is then empty.
    const Ref<Component>* receivers = taken > InPlace ? many.data() : few.data();
    bool used = false;
    // Checked again just before each call, since an earlier receiver may have disabled or
    // destroyed this one. Components added during the pass are not in the list and wait for the
    // next one.
    for (std::size_t i = 0; i < taken; ++i)
        if (Component* component = receivers[i].Get();
            component && (component->live || !enabledOnly) && !component->IsDestroyed())
        {
            if (hook == Probed::NoProbe)
            {
                Guard(*component, what, [&] { call(*component); });
                used = true;
                continue;
            }
            // A receiver may deliver hooks of its own: each call keeps its own report.
            const bool outer = notOverriddenReported;
            notOverriddenReported = false;
            Guard(*component, what, [&] { call(*component); });
            const bool reported = notOverriddenReported;
            notOverriddenReported = outer;
            Learn(*component, hook, what, reported);
            // One receiver that takes the hook is enough, whatever the others report.
            used = used || !reported;
        }
    return used;
}

void ComponentHooks::CollisionEnter(GameObject& object, const Collision& collision)
{
    ForEachReceiver(object, "OnCollisionEnter", true, Probed::CollisionEnter,
                    [&](Component& c) { c.OnCollisionEnter(collision); });
}

void ComponentHooks::CollisionStay(GameObject& object, const Collision& collision)
{
    ForEachReceiver(object, "OnCollisionStay", true, Probed::CollisionStay,
                    [&](Component& c) { c.OnCollisionStay(collision); });
}

void ComponentHooks::CollisionExit(GameObject& object, const Collision& collision)
{
    ForEachReceiver(object, "OnCollisionExit", true, Probed::CollisionExit,
                    [&](Component& c) { c.OnCollisionExit(collision); });
}

void ComponentHooks::TriggerEnter(GameObject& object, Collider& other)
{
    ForEachReceiver(object, "OnTriggerEnter", true, Probed::TriggerEnter,
                    [&](Component& c) { c.OnTriggerEnter(other); });
}

void ComponentHooks::TriggerStay(GameObject& object, Collider& other)
{
    ForEachReceiver(object, "OnTriggerStay", true, Probed::TriggerStay, [&](Component& c) { c.OnTriggerStay(other); });
}

void ComponentHooks::TriggerExit(GameObject& object, Collider& other)
{
    ForEachReceiver(object, "OnTriggerExit", true, Probed::TriggerExit, [&](Component& c) { c.OnTriggerExit(other); });
}

// The result tells the caller whether a component took over the root motion; false means that
// nobody did.
bool ComponentHooks::AnimatorMove(GameObject& object)
{
    return ForEachReceiver(object, "OnAnimatorMove", true, Probed::AnimatorMove,
                           [&](Component& c) { c.OnAnimatorMove(); });
}

void ComponentHooks::AnimatorIK(GameObject& object, int layer)
{
    ForEachReceiver(object, "OnAnimatorIK", true, Probed::AnimatorIK, [&](Component& c) { c.OnAnimatorIK(layer); });
}

// Collects the objects of all scenes before calling anything, so hooks may create or destroy
// objects without disturbing the walk. Objects gone by their turn are skipped, and inactive ones
// are filtered out in ForEachReceiver.
void ComponentHooks::ForAllInRuntime(Runtime& runtime, const char* what,
                                     const std::function<void(Component&)>& call)
{
    std::vector<Ref<GameObject>> objects;
    for (std::size_t i = 0; i < runtime.GetSceneCount(); ++i)
        runtime.GetSceneAt(i).ForEachObject(false, [&](GameObject& object) {
            objects.emplace_back(object);
            return true;
        });
    for (const Ref<GameObject>& ref : objects)
        if (GameObject* object = ref.Get())
            ForEachEnabled(*object, what, call);
}

void ComponentHooks::ApplicationFocus(Runtime& runtime, bool focused)
{
    // Application hooks are not probed: Component's versions are empty and report nothing, so each
    // class would be taken for one that overrides them.
    ForAllInRuntime(runtime, "OnApplicationFocus", [&](Component& c) { c.OnApplicationFocus(focused); });
}

void ComponentHooks::ApplicationPause(Runtime& runtime, bool paused)
{
    ForAllInRuntime(runtime, "OnApplicationPause", [&](Component& c) { c.OnApplicationPause(paused); });
}

void ComponentHooks::ApplicationQuit(Runtime& runtime)
{
    ForAllInRuntime(runtime, "OnApplicationQuit", [&](Component& c) { c.OnApplicationQuit(); });
}
