/*
 * Owns a scene object's components and hands activation, attachment and destruction to the
 * Lifecycle of the scene's runtime. The active flag and the component list are updated before that
 * call, so Lifecycle finds the new state. Named messages are dispatched here directly, through
 * each component's method list.
 */
#include "engine/core/GameObject.h"

#include "engine/core/ComponentHooks.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeInternal.h"
#include "engine/core/Scene.h"

#include <algorithm>

constexpr int LayerCount = 32;

GameObject::GameObject(Scene& scene, std::string name) : name(std::move(name)), scene(&scene)
{
    // The Transform is put in place by hand instead of through Attach, so it takes index 0 and
    // ComponentAttached is not called for it here.
    std::unique_ptr<Transform> created(new Transform());
    transform = created.get();
    transform->gameObject = this;
    transform->creationSerial = RuntimeInternal::NextCreationSerial(scene.GetRuntime());
    components.push_back(std::move(created));
}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name)
{
    return Runtime::Current().GetActiveScene().CreateGameObject(std::move(name));
}

void GameObject::SetLayer(int value)
{
    if (value < 0 || value >= LayerCount)
    {
        Log::Error("GameObject '", name, "': layer ", value, " is outside 0-31; keeping layer ", layer);
        return;
    }
    // Setting the same layer again leaves the shared counter alone, so a reader comparing counts
    // sees no change.
    if (value != layer)
        ++layerChanges;
    layer = value;
}

void GameObject::SetActive(bool value)
{
    if (activeSelf == value)
        return;
    // A destroyed object still records the flag, but no activation work is run for it.
    activeSelf = value;
    if (!IsDestroyed())
        RuntimeInternal::GetLifecycle(scene->GetRuntime()).RefreshActivation(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component)
{
    Component& attached = *component;
    attached.gameObject = this;
    attached.creationSerial = RuntimeInternal::NextCreationSerial(scene->GetRuntime());
    components.push_back(std::move(component));
    RuntimeInternal::GetLifecycle(scene->GetRuntime()).ComponentAttached(attached);
}

std::unique_ptr<Component> GameObject::Detach(Component& component)
{
    auto found =
        std::find_if(components.begin(), components.end(),
                     [&](const std::unique_ptr<Component>& each) { return each.get() == &component; });
    if (found == components.end())
        return nullptr;
    // The pointer is moved out before the erase, which would otherwise delete the component; later
    // components move down one index and keep their order.
    std::unique_ptr<Component> detached = std::move(*found);
    components.erase(found);
    return detached;
}

void GameObject::MarkDestroyed()
{
    RuntimeInternal::GetLifecycle(scene->GetRuntime()).MarkDestroyed(*this);
}

void GameObject::DestroyNow()
{
    RuntimeInternal::GetLifecycle(scene->GetRuntime()).DestroyNow(*this);
}

void GameObject::SendMessage(std::string_view method, const MethodArgument& argument)
{
    SendMessage(method, argument, {});
}

void GameObject::SendMessage(std::string_view method, const MethodArgument& argument,
                             std::string_view componentType)
{
    // Receivers are gathered before any call because a method may attach or detach components,
    // which would invalidate a loop over the list. The second loop checks each one again, as an
    // earlier receiver may have destroyed it.
    std::vector<Ref<Component>> receivers;
    for (const auto& component : components)
        if (!component->IsDestroyed() && MethodList::For(*component).Find(method) &&
            (componentType.empty() || ComponentTypes::NameOf(*component) == componentType))
            receivers.emplace_back(component.get());
    if (receivers.empty())
    {
        Log::Error("SendMessage '", method, "' to '", name, "' has no receiver",
                   componentType.empty() ? "" : " of type ", componentType);
        return;
    }
    std::string what = "message " + std::string(method);
    for (const Ref<Component>& receiver : receivers)
        if (Component* component = receiver.Get(); component && !component->IsDestroyed())
            ComponentHooks::Guard(*component, what.c_str(),
                                  [&] { (*MethodList::For(*component).Find(method))(*component, argument); });
}
