#include "engine/core/ComponentHooks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

#include <array>
#include <string>
#include <vector>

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

void ComponentHooks::ForEachEnabled(GameObject& object, const char* what,
                                    const std::function<void(Component&)>& call)
{
    ForEachReceiver(object, what, true, call);
}

void ComponentHooks::ForEachAttached(GameObject& object, const char* what,
                                     const std::function<void(Component&)>& call)
{
    ForEachReceiver(object, what, false, call);
}

void ComponentHooks::ForEachReceiver(GameObject& object, const char* what, bool enabledOnly,
                                     const std::function<void(Component&)>& call)
{
    if (object.IsDestroyed() || !object.IsActiveInHierarchy())
        return;
    // Contacts, root motion and IK call this hundreds of times a step: the receivers of nearly every
    // object fit without an allocation, a hero's couple of dozen components among them.
    constexpr std::size_t InPlace = 32;
    std::array<Ref<Component>, InPlace> few;
    std::vector<Ref<Component>> many;
    const std::size_t count = object.GetComponentCount();
    if (count > InPlace)
        many.reserve(count);
    std::size_t taken = 0;
    for (std::size_t i = 0; i < count; ++i)
        if (Component& component = object.GetComponentAt(i);
            (component.live || !enabledOnly) && !component.IsDestroyed())
        {
            if (count > InPlace)
                many.emplace_back(component);
            else
                few[taken] = Ref<Component>(component);
            ++taken;
        }
    const Ref<Component>* receivers = count > InPlace ? many.data() : few.data();
    for (std::size_t i = 0; i < taken; ++i)
        if (Component* component = receivers[i].Get();
            component && (component->live || !enabledOnly) && !component->IsDestroyed())
            Guard(*component, what, [&] { call(*component); });
}

void ComponentHooks::CollisionEnter(GameObject& object, const Collision& collision)
{
    ForEachEnabled(object, "OnCollisionEnter", [&](Component& c) { c.OnCollisionEnter(collision); });
}

void ComponentHooks::CollisionStay(GameObject& object, const Collision& collision)
{
    ForEachEnabled(object, "OnCollisionStay", [&](Component& c) { c.OnCollisionStay(collision); });
}

void ComponentHooks::CollisionExit(GameObject& object, const Collision& collision)
{
    ForEachEnabled(object, "OnCollisionExit", [&](Component& c) { c.OnCollisionExit(collision); });
}

void ComponentHooks::TriggerEnter(GameObject& object, Collider& other)
{
    ForEachEnabled(object, "OnTriggerEnter", [&](Component& c) { c.OnTriggerEnter(other); });
}

void ComponentHooks::TriggerStay(GameObject& object, Collider& other)
{
    ForEachEnabled(object, "OnTriggerStay", [&](Component& c) { c.OnTriggerStay(other); });
}

void ComponentHooks::TriggerExit(GameObject& object, Collider& other)
{
    ForEachEnabled(object, "OnTriggerExit", [&](Component& c) { c.OnTriggerExit(other); });
}

namespace
{
bool animatorMoveNotOverridden = false;
}

bool ComponentHooks::AnimatorMove(GameObject& object)
{
    bool handled = false;
    ForEachEnabled(object, "OnAnimatorMove", [&](Component& c) {
        animatorMoveNotOverridden = false;
        c.OnAnimatorMove();
        handled = handled || !animatorMoveNotOverridden;
    });
    return handled;
}

void ComponentHooks::ReportAnimatorMoveNotOverridden()
{
    animatorMoveNotOverridden = true;
}

void ComponentHooks::AnimatorIK(GameObject& object, int layer)
{
    ForEachEnabled(object, "OnAnimatorIK", [&](Component& c) { c.OnAnimatorIK(layer); });
}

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
