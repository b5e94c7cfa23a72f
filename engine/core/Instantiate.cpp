/*
 * Builds the copy of an object tree in two passes, with activation suspended throughout. The first
 * pass creates the objects and components and records which copy stands for which original. The
 * second moves the reflected values across and uses that record to turn references within the tree
 * toward the copy. Placement follows, and activation resumes last, so no callback of the batch
 * sees a half-filled tree. The public overloads settle the source and the placement, then hand
 * over to CopyTree.
 */
#include "engine/core/Instantiate.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldReader.h"
#include "engine/core/FieldWriter.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeInternal.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"

#include <unordered_map>
#include <utility>
#include <vector>

namespace
{
// One copy in progress: the originals mapped to their copies, and the components whose values
// still have to be copied once every object of the tree exists.
class TreeCopy
{
public:
    explicit TreeCopy(Scene& scene) : scene(scene) {}

    // Recurses depth first, so the call depth follows the depth of the tree. Field values are left
    // for CopyValues, because a component may refer to an object that this walk has not reached
    // yet.
    GameObject& CopyObject(const GameObject& original, Transform* parent)
    {
        GameObject& copy = scene.CreateGameObject(original.GetName());
        copy.SetTag(original.GetTag());
        copy.SetLayer(original.GetLayer());
        copy.SetActive(original.IsActiveSelf());
        Transform& transform = copy.GetTransform();
        // The local values set below are relative to the parent, so they are written after it is
        // attached.
        if (parent)
            transform.SetParent(parent, false);
        const Transform& from = original.GetTransform();
        transform.SetLocalPosition(from.GetLocalPosition());
        transform.SetLocalRotation(from.GetLocalRotation());
        transform.SetLocalScale(from.GetLocalScale());
        copies.emplace(&original, &copy);
        // The Transform gets its own entry, since the component loop starts after it and a field
        // may refer to a Transform directly.
        copies.emplace(&from, &transform);

        for (std::size_t i = 1; i < original.GetComponentCount(); ++i) // 0 is the Transform
        {
            Component& component = original.GetComponentAt(i);
            if (component.IsDestroyed())
                continue;
            // Null leaves the component without an entry in copies, so a reference to it from
            // elsewhere in the tree keeps pointing at the original.
            Component* added = ComponentTypes::CreateLike(component, copy);
            if (!added)
            {
                Log::Error("Instantiate: ", component.GetTypeName(), " on '", original.GetName(),
                           "' is a class no AddComponent has made; it is left out of the copy");
                continue;
            }
            copies.emplace(&component, added);
            pairs.emplace_back(&component, added);
        }
        for (std::size_t i = 0; i < from.GetChildCount(); ++i)
            if (!from.GetChild(i).GetGameObject().IsDestroyed())
                CopyObject(from.GetChild(i).GetGameObject(), &transform);
        return copy;
    }

    // Sends each component through a FieldWriter and back through a FieldReader. Call it after
    // CopyObject has finished the whole tree, or references to objects not yet copied would
    // resolve to the originals.
    void CopyValues(const std::string& rootName)
    {
        LoadReport report("copy of '" + rootName + "'");
        std::vector<Object*> table;
        // A reference is written as its place in table: the first one of a component becomes
        // {"copy": 0}, the next {"copy": 1}.
        auto name = [&table](Object* target) {
            JsonValue entry = JsonValue::MakeObject();
            entry.Set("copy", static_cast<int>(table.size()));
            table.push_back(target);
            return entry;
        };
        auto resolve = [&](const JsonValue& reference) -> Object* {
            const JsonValue* index = reference.Find("copy");
            if (!index)
                return nullptr;
            Object* target = table[static_cast<std::size_t>(index->GetNumber())];
            auto inside = copies.find(target);
            // A target missing from copies lies outside the tree, or was left out of the copy, and
            // is kept as it is.
            return inside == copies.end() ? target : inside->second;
        };
        for (auto& [original, copy] : pairs)
        {
            // The indexes hold for one component only; writer and reader of the same pair share
            // the table.
            table.clear();
            FieldWriter writer(name);
            original->Reflect(writer);
            FieldReader reader(writer.Result(),
                               ComponentTypes::NameOf(*copy) + " on '" + copy->GetName() + "'", report,
                               resolve);
            copy->Reflect(reader);
            copy->SetEnabled(original->IsEnabled());
        }
    }

private:
    Scene& scene;
    // Keyed by original. Holds game objects, Transforms and the other components alike, so one
    // lookup serves any kind of reference.
    std::unordered_map<const Object*, Object*> copies;
    std::vector<std::pair<Component*, Component*>> pairs;
};

GameObject& CopyTree(const GameObject& original, Transform* parent, bool worldPositionStays,
                     const Vector3* position, const Quaternion* rotation)
{
    Runtime& runtime = original.GetScene().GetRuntime();
    Scene& scene = parent ? parent->GetGameObject().GetScene() : runtime.GetActiveScene();
    Lifecycle& lifecycle = RuntimeInternal::GetLifecycle(runtime);
    lifecycle.SuspendActivation();
    TreeCopy copy(scene);
    // The root is built without a parent. Copying a tree beneath one of its own objects therefore
    // does not add to the child lists being walked.
    GameObject& root = copy.CopyObject(original, nullptr);
    root.SetName(original.GetName() + "(Clone)");
    copy.CopyValues(original.GetName());
    Transform& transform = root.GetTransform();
    if (parent)
        transform.SetParent(parent, worldPositionStays);
    // Set after parenting, so that attaching the root cannot shift the requested position or
    // rotation.
    if (position)
        transform.SetPosition(*position);
    if (rotation)
        transform.SetRotation(*rotation);
    lifecycle.ResumeActivation();
    return root;
}

const Template* FindTemplate(std::string_view name)
{
    return Templates::Find(name);
}
} // namespace

GameObject& Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays)
{
    return CopyTree(original, parent, worldPositionStays, nullptr, nullptr);
}

GameObject& Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent)
{
    return CopyTree(original, parent, false, &position, &rotation);
}

GameObject* Instantiate(const Template* source, Transform* parent, bool worldPositionStays)
{
    if (!source)
    {
        Log::Error("Instantiate: the template is missing; nothing is made");
        return nullptr;
    }
    return &CopyTree(source->GetRoot(), parent, worldPositionStays, nullptr, nullptr);
}

GameObject* Instantiate(const Template* source, const Vector3& position, const Quaternion& rotation,
                        Transform* parent)
{
    if (!source)
    {
        Log::Error("Instantiate: the template is missing; nothing is made");
        return nullptr;
    }
    return &CopyTree(source->GetRoot(), parent, false, &position, &rotation);
}

// A null from the lookup passes on to the Template overload, which logs the error and returns
// null.
GameObject* Instantiate(std::string_view templateName, Transform* parent, bool worldPositionStays)
{
    return Instantiate(FindTemplate(templateName), parent, worldPositionStays);
}

GameObject* Instantiate(std::string_view templateName, const Vector3& position, const Quaternion& rotation,
                        Transform* parent)
{
    return Instantiate(FindTemplate(templateName), position, rotation, parent);
}
