#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/MethodList.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

class Scene;
class Transform;

// A thing in a scene: a name, a tag ("Untagged" by default), a layer 0-31, an active flag, one
// Transform (always the first component) and further components in attach order.
//
//   GameObject& lamp = scene.CreateGameObject("Lamp");
//   Blinker& blinker = lamp.AddComponent<Blinker>();
//
// SetActive(true) returns after every OnCreate/OnEnable of the subtree ran; SetActive(false) runs
// OnDisable in pre-order and stops the subtree's routines and timed calls. All of these, AddComponent,
// Destroy and Transform::SetParent are legal inside any hook or listener.
class GameObject final : public Object
{
public:
    static constexpr const char* DefaultTag = "Untagged";

    ~GameObject() override;

    // Creates an object at the root of the current runtime's active scene.
    static GameObject& Create(std::string name);

    const std::string& GetName() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const std::string& GetTag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    bool CompareTag(std::string_view value) const { return tag == value; }
    int GetLayer() const { return layer; }
    void SetLayer(int value); // 0-31; anything else is refused with a logged error
    // Grows whenever any object's layer changes: lets the physics world skip its per-step layer
    // checks while no layer moved.
    static std::uint64_t GetLayerChangeCount() { return layerChanges; }

    bool IsActiveSelf() const { return activeSelf; }
    bool IsActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool value);
    // Grows on every activation, so a holder can tell that a pooled object was handed out again.
    uint32_t GetActivationSerial() const { return activationSerial; }

    Transform& GetTransform() const { return *transform; }
    Scene& GetScene() const { return *scene; }

    template <typename T, typename... Args> T& AddComponent(Args&&... args);

    // Subclass- and interface-aware, in attach order. InChildren walks self first, then depth-first
    // pre-order, over active objects unless includeInactive; InParent walks self, then up.
    template <typename T> T* GetComponent() const;
    template <typename T> std::vector<T*> GetComponents() const;
    // GetComponents without the list: visit(T&) for each, in attach order.
    template <typename T, typename Visit> void ForEachComponent(Visit&& visit) const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T> T* GetComponentInParent() const;
    template <typename T> std::vector<T*> GetComponentsInParent() const;

    std::size_t GetComponentCount() const { return components.size(); }
    Component& GetComponentAt(std::size_t index) const { return *components[index]; }

    // Calls the named method (ListMethods) on every component of the object that lists it, whether
    // enabled or not; logs an error when no component does. Exceptions are logged per receiver.
    void SendMessage(std::string_view method, const MethodArgument& argument = {});
    // The same, to the components of one registered type only ("CameraManager").
    void SendMessage(std::string_view method, const MethodArgument& argument, std::string_view componentType);

private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    friend class ComponentHooks;
    friend class Lifecycle;

    static inline std::uint64_t layerChanges = 0;

    GameObject(Scene& scene, std::string name);

    void MarkDestroyed() override;
    void DestroyNow() override;
    void Attach(std::unique_ptr<Component> component);
    std::unique_ptr<Component> Detach(Component& component);

    template <typename T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive, bool firstOnly) const;

    std::string name;
    std::string tag = DefaultTag;
    Scene* scene;
    Transform* transform = nullptr;
    std::vector<std::unique_ptr<Component>> components;
    std::size_t sceneIndex = 0; // position in the scene's object list
    uint32_t activationSerial = 0;
    int layer = 0;
    std::uint8_t hooksWithoutReceivers = 0; // see ComponentHooks
    bool activeSelf = true;
    bool activeInHierarchy = false;
};

#include "engine/core/Transform.h"

template <typename T, typename... Args> T& GameObject::AddComponent(Args&&... args)
{
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes component classes");
    static_assert(!std::is_same_v<T, Transform>, "every object has its Transform already");
    ComponentTypes::Remember<T>();
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *component;
    Attach(std::move(component));
    return added;
}

template <typename T> T* GameObject::GetComponent() const
{
    for (const auto& component : components)
        if (T* match = ComponentCast<T>(*component); match && !component->IsDestroyed())
            return match;
    return nullptr;
}

template <typename T, typename Visit> void GameObject::ForEachComponent(Visit&& visit) const
{
    for (const auto& component : components)
        if (T* match = ComponentCast<T>(*component); match && !component->IsDestroyed())
            visit(*match);
}

template <typename T> std::vector<T*> GameObject::GetComponents() const
{
    std::vector<T*> found;
    ForEachComponent<T>([&found](T& match) { found.push_back(&match); });
    return found;
}

template <typename T>
void GameObject::CollectInChildren(std::vector<T*>& found, bool includeInactive, bool firstOnly) const
{
    if (IsDestroyed() || (!includeInactive && !activeInHierarchy))
        return;
    for (const auto& component : components)
        if (T* match = ComponentCast<T>(*component); match && !component->IsDestroyed())
        {
            found.push_back(match);
            if (firstOnly)
                return;
        }
    for (std::size_t i = 0; i < transform->GetChildCount(); ++i)
    {
        transform->GetChild(i).GetGameObject().CollectInChildren(found, includeInactive, firstOnly);
        if (firstOnly && !found.empty())
            return;
    }
}

template <typename T> T* GameObject::GetComponentInChildren(bool includeInactive) const
{
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, true);
    return found.empty() ? nullptr : found.front();
}

template <typename T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const
{
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, false);
    return found;
}

template <typename T> T* GameObject::GetComponentInParent() const
{
    for (const Transform* at = transform; at; at = at->GetParent())
        if (T* match = at->GetGameObject().GetComponent<T>())
            return match;
    return nullptr;
}

template <typename T> std::vector<T*> GameObject::GetComponentsInParent() const
{
    std::vector<T*> found;
    for (const Transform* at = transform; at; at = at->GetParent())
        for (T* match : at->GetGameObject().GetComponents<T>())
            found.push_back(match);
    return found;
}

template <typename T> T* Component::GetComponent() const
{
    return gameObject->GetComponent<T>();
}

template <typename T> std::vector<T*> Component::GetComponents() const
{
    return gameObject->GetComponents<T>();
}

template <typename T> T* Component::GetComponentInChildren(bool includeInactive) const
{
    return gameObject->GetComponentInChildren<T>(includeInactive);
}

template <typename T> T* Component::GetComponentInParent() const
{
    return gameObject->GetComponentInParent<T>();
}
