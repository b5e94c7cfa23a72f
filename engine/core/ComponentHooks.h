#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <exception>
#include <functional>

class Collider;
struct Collision;
class GameObject;
class Runtime;

// How subsystems call the hooks of Component: each call reaches every enabled component of the
// object (a snapshot: one that is disabled or destroyed by an earlier receiver is skipped), and an
// exception from one receiver is logged with the object's and the component's names and does not
// stop the others.
//
// Contacts deliver hundreds of these a step to objects of a dozen components, most of which leave
// the hook alone. Classes are probed on their first call: Component's empty contact and animator
// hooks report themselves, and from then on that class is passed over for the hook. A class whose
// override already ran and then reports (it called Component's empty hook) is logged as an error
// and keeps receiving the hook. An object remembers the hooks none of its components takes, until
// one of them is enabled again: a sight sphere's stays then cost a bit test.
//
//   ComponentHooks::CollisionEnter(body.GetGameObject(), collision); // physics, per contact
//   ComponentHooks::AnimatorMove(animator.GetGameObject());           // animation, root motion
class ComponentHooks
{
public:
    static void CollisionEnter(GameObject& object, const Collision& collision);
    static void CollisionStay(GameObject& object, const Collision& collision);
    static void CollisionExit(GameObject& object, const Collision& collision);
    static void TriggerEnter(GameObject& object, Collider& other);
    static void TriggerStay(GameObject& object, Collider& other);
    static void TriggerExit(GameObject& object, Collider& other);
    // True when a component of the object overrides OnAnimatorMove: the animator then leaves the
    // root motion to it.
    static bool AnimatorMove(GameObject& object);
    // Called by Component's empty contact and animator hooks.
    static void ReportNotOverridden();
    static void AnimatorIK(GameObject& object, int layer);

    // To every enabled component of every loaded scene, in scene order.
    static void ApplicationFocus(Runtime& runtime, bool focused);
    static void ApplicationPause(Runtime& runtime, bool paused);
    static void ApplicationQuit(Runtime& runtime);

    // Runs call on every enabled component of the object with the same snapshot and catch; `what`
    // names the call in the log ("OnHit", "animation event Footstep").
    static void ForEachEnabled(GameObject& object, const char* what,
                               const std::function<void(Component&)>& call);
    // The same for every component of the active object, enabled or not.
    static void ForEachAttached(GameObject& object, const char* what,
                                const std::function<void(Component&)>& call);

    // Runs one call of a hook with the loop's catch: an exception is logged as
    // "<what> of <Class> on '<object>'" and swallowed.
    template <typename Call> static void Guard(Component& component, const char* what, Call&& call)
    {
        try
        {
            call();
        }
        catch (const std::exception& error)
        {
            LogFailure(component, what, &error);
        }
        catch (...)
        {
            LogFailure(component, what, nullptr);
        }
    }

    // A component of the object became enabled: it may take hooks nothing there took before.
    static void ReceiverEnabled(GameObject& object);

    static uint64_t CreationSerial(const Component& component) { return component.creationSerial; }
    static void CallScheduled(Component& component, ScheduledHook hook);

private:
    // The hooks whose idle classes are passed over; NoProbe for calls that are not a Component hook.
    enum class Probed : int
    {
        CollisionEnter,
        CollisionStay,
        CollisionExit,
        TriggerEnter,
        TriggerStay,
        TriggerExit,
        AnimatorMove,
        AnimatorIK,
        NoProbe,
    };

    static void LogFailure(Component& component, const char* what, const std::exception* error);
    // True when a receiver was called that uses the hook (did not report it as not overridden).
    static bool ForEachReceiver(GameObject& object, const char* what, bool enabledOnly, Probed hook,
                                const std::function<void(Component&)>& call);
    static bool IsKnownIdle(Component& component, Probed hook);
    static void Learn(Component& component, Probed hook, const char* what, bool reported);
    static void ForAllInRuntime(Runtime& runtime, const char* what,
                                const std::function<void(Component&)>& call);
};
