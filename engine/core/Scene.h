#pragma once

#include "engine/core/GameObject.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Runtime;

// A scene owns its game objects. Lookups skip objects marked by Destroy and, unless asked, objects
// that are not active in the hierarchy; "scene order" is the roots in order, each walked pre-order.
// Runtime has the same lookups across every loaded scene.
class Scene
{
public:
    // A dormant scene never activates its objects: template prototypes live in one, readable but inert.
    Scene(Runtime& runtime, std::string name, bool dormant = false);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& GetName() const { return name; }
    Runtime& GetRuntime() const { return runtime; }
    bool IsDormant() const { return dormant; }

    // A new active root object (its OnCreate/OnEnable run as components are added).
    GameObject& CreateGameObject(std::string name);

    std::size_t GetRootCount() const { return roots.size(); }
    GameObject& GetRoot(std::size_t index) const { return roots[index]->GetGameObject(); }
    std::vector<GameObject*> GetRootGameObjects() const;
    std::size_t GetObjectCount() const { return objects.size(); }

    // By name among the roots, by slash path from a root ("UI/Canvas/Game/Controls"), or, when the
    // text has no slash and no root matches, by name anywhere. Active objects only.
    GameObject* Find(std::string_view nameOrPath) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <typename T> T* FindObjectOfType(bool includeInactive = false) const;
    template <typename T> void FindObjectsOfType(std::vector<T*>& found, bool includeInactive = false) const;

    // Visits every live object in scene order; the visitor returns false to stop.
    template <typename Visitor> bool ForEachObject(bool includeInactive, Visitor&& visit) const;

private:
    friend class GameObject;
    friend class Transform;
    friend class Runtime;
    friend class Lifecycle;

    void Adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Release(GameObject& object);
    // Moves the object and everything below it from another scene into this one.
    void AdoptSubtree(Scene& from, GameObject& object);
    void AddRoot(Transform& root, std::size_t index);
    void RemoveRoot(Transform& root);
    int GetRootIndex(const Transform& root) const;
    void SetRootIndex(Transform& root, int index);
    void DestroyAll();

    template <typename Visitor> static bool Walk(GameObject& object, bool includeInactive, Visitor& visit);

    Runtime& runtime;
    std::string name;
    std::vector<std::unique_ptr<GameObject>> objects; // unordered; GameObject::sceneIndex is the slot
    std::vector<Transform*> roots;                    // in scene order
    bool dormant;
};

template <typename Visitor> bool Scene::Walk(GameObject& object, bool includeInactive, Visitor& visit)
{
    if (object.IsDestroyed() || (!includeInactive && !object.IsActiveInHierarchy()))
        return true;
    if (!visit(object))
        return false;
    const Transform& transform = object.GetTransform();
    for (std::size_t i = 0; i < transform.GetChildCount(); ++i)
        if (!Walk(transform.GetChild(i).GetGameObject(), includeInactive, visit))
            return false;
    return true;
}

template <typename Visitor> bool Scene::ForEachObject(bool includeInactive, Visitor&& visit) const
{
    for (Transform* root : std::vector<Transform*>(roots))
        if (!Walk(root->GetGameObject(), includeInactive, visit))
            return false;
    return true;
}

template <typename T> T* Scene::FindObjectOfType(bool includeInactive) const
{
    T* found = nullptr;
    ForEachObject(includeInactive, [&](GameObject& object) {
        found = object.GetComponent<T>();
        return found == nullptr;
    });
    return found;
}

template <typename T> void Scene::FindObjectsOfType(std::vector<T*>& found, bool includeInactive) const
{
    ForEachObject(includeInactive, [&](GameObject& object) {
        for (T* match : object.GetComponents<T>())
            found.push_back(match);
        return true;
    });
}
