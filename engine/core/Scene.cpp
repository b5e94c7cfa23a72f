/*
 * Keeps a scene's game objects in two lists that have to agree: an unordered one that owns them,
 * with each object storing its own slot, and an ordered one of root transforms that the searches
 * walk. A new object enters both lists before its activation is refreshed. Moving a subtree
 * between scenes only transfers ownership; root entries are changed by separate calls. Teardown
 * goes through the lifecycle, one root at a time.
 */
#include "engine/core/Scene.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeInternal.h"

#include <algorithm>

Scene::Scene(Runtime& runtime, std::string name, bool dormant)
    : runtime(runtime), name(std::move(name)), dormant(dormant)
{
}

Scene::~Scene()
{
    DestroyAll();
}

GameObject& Scene::CreateGameObject(std::string objectName)
{
    std::unique_ptr<GameObject> created(new GameObject(*this, std::move(objectName)));
    // Taken before the pointer is moved away; the object itself stays at the same address, so the
    // reference holds after Adopt.
    GameObject& object = *created;
    Adopt(std::move(created));
    AddRoot(object.GetTransform(), roots.size());
    RuntimeInternal::GetLifecycle(runtime).RefreshActivation(object);
    return object;
}

void Scene::Adopt(std::unique_ptr<GameObject> object)
{
    object->scene = this;
    object->sceneIndex = objects.size();
    objects.push_back(std::move(object));
}

// The last object fills the freed slot, so nothing else shifts. With four objects, releasing slot
// 1 moves slot 3 there and sets its sceneIndex to 1. The released object's own index is stale
// until Adopt sets it again.
std::unique_ptr<GameObject> Scene::Release(GameObject& object)
{
    std::size_t index = object.sceneIndex;
    std::unique_ptr<GameObject> released = std::move(objects[index]);
    // When the last slot is released it is already null here, so writing its index would go
    // through a null pointer.
    if (index + 1 != objects.size())
    {
        objects[index] = std::move(objects.back());
        objects[index]->sceneIndex = index;
    }
    objects.pop_back();
    return released;
}

void Scene::AdoptSubtree(Scene& from, GameObject& object)
{
    Adopt(from.Release(object));
    const Transform& transform = object.GetTransform();
    for (std::size_t i = 0; i < transform.GetChildCount(); ++i)
        AdoptSubtree(from, transform.GetChild(i).GetGameObject());
}

void Scene::AddRoot(Transform& root, std::size_t index)
{
    // An index past the end is cut to the size, which appends.
    roots.insert(roots.begin() + static_cast<std::ptrdiff_t>(std::min(index, roots.size())), &root);
}

void Scene::RemoveRoot(Transform& root)
{
    std::erase(roots, &root);
}

// Gives the number of roots when the transform is not among them.
int Scene::GetRootIndex(const Transform& root) const
{
    auto found = std::find(roots.begin(), roots.end(), &root);
    return static_cast<int>(found - roots.begin());
}

// The index counts positions after the removal: with roots A, B, C, moving A to 2 gives B, C, A.
void Scene::SetRootIndex(Transform& root, int index)
{
    RemoveRoot(root);
    AddRoot(root, static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(roots.size()))));
}

// Inactive roots are included, unlike in Find.
std::vector<GameObject*> Scene::GetRootGameObjects() const
{
    std::vector<GameObject*> found;
    for (Transform* root : roots)
        if (!root->GetGameObject().IsDestroyed())
            found.push_back(&root->GetGameObject());
    return found;
}

GameObject* Scene::Find(std::string_view nameOrPath) const
{
    std::size_t slash = nameOrPath.find('/');
    std::string_view first = nameOrPath.substr(0, slash);
    for (Transform* root : roots)
    {
        GameObject& object = root->GetGameObject();
        if (object.IsDestroyed() || !object.IsActiveInHierarchy() || object.GetName() != first)
            continue;
        if (slash == std::string_view::npos)
            return &object;
        // A root that matches the first part but lacks the rest does not end the search; a later
        // root of the same name is tried.
        if (Transform* found = root->Find(nameOrPath.substr(slash + 1));
            found && found->GetGameObject().IsActiveInHierarchy())
            return &found->GetGameObject();
    }
    if (slash != std::string_view::npos)
        return nullptr;
    GameObject* found = nullptr;
    ForEachObject(false, [&](GameObject& object) {
        if (object.GetName() == nameOrPath)
            found = &object;
        return found == nullptr;
    });
    return found;
}

GameObject* Scene::FindWithTag(std::string_view tag) const
{
    GameObject* found = nullptr;
    ForEachObject(false, [&](GameObject& object) {
        if (object.CompareTag(tag))
            found = &object;
        return found == nullptr;
    });
    return found;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const
{
    std::vector<GameObject*> found;
    ForEachObject(false, [&](GameObject& object) {
        if (object.CompareTag(tag))
            found.push_back(&object);
        return true;
    });
    return found;
}

void Scene::DestroyAll()
{
    // The loop ends only because DestroyNow takes the root out of the list; the last one is read
    // afresh on each pass.
    while (!roots.empty())
        RuntimeInternal::GetLifecycle(runtime).DestroyNow(roots.back()->GetGameObject());
    objects.clear();
}
