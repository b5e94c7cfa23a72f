#include "engine/core/DocumentBuilder.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeInternal.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"

namespace
{
// Members of an object description that are not component fields.
const std::vector<std::string> ComponentKeys = {"type"};

std::string Describe(const Component& component)
{
    return ComponentTypes::NameOf(component) + " on '" + component.GetName() + "'";
}
} // namespace

std::vector<GameObject*> DocumentBuilder::Build(const JsonValue& objects, Transform* parent)
{
    Lifecycle& lifecycle = RuntimeInternal::GetLifecycle(scene.GetRuntime());
    lifecycle.SuspendActivation();
    if (objects.IsArray())
    {
        for (const JsonValue& description : objects.Items())
            if (GameObject* object = BuildObject(description, parent))
                roots.push_back(object);
    }
    else if (GameObject* object = BuildObject(objects, parent))
        roots.push_back(object);
    ReadFields();
    lifecycle.ResumeActivation();
    return roots;
}

GameObject* DocumentBuilder::BuildObject(const JsonValue& description, Transform* parent)
{
    if (!description.IsObject())
    {
        report.Error("an object description must be a JSON object; skipped");
        return nullptr;
    }
    if (description.Find("template"))
        return BuildTemplateInstance(description, parent);

    const JsonValue* name = description.Find("name");
    GameObject& object = scene.CreateGameObject(name && name->IsString() ? name->GetString() : "GameObject");
    if (parent)
        object.GetTransform().SetParent(parent, false);
    ApplyCommon(description, object);
    AddComponents(description, object, false);
    if (const JsonValue* children = description.Find("children"))
    {
        if (children->IsArray())
            for (const JsonValue& child : children->Items())
                BuildObject(child, &object.GetTransform());
        else
            report.Error("'" + object.GetName() + "': children must be an array; skipped");
    }
    return &object;
}

GameObject* DocumentBuilder::BuildTemplateInstance(const JsonValue& description, Transform* parent)
{
    const std::string& templateName = description.Find("template")->GetString();
    Templates& templates = scene.GetRuntime().GetService<Templates>();
    Template* source = templates.Get(templateName);
    if (!source)
    {
        if (!templates.IsBuilding(templateName)) // a cycle has said so already, naming the whole of it
            report.Error("template '" + templateName + "' is missing; its instance is skipped");
        return nullptr;
    }
    GameObject& object = Instantiate(source->GetRoot(), parent, false);
    object.SetName(source->GetRoot().GetName());
    ApplyCommon(description, object);
    AddComponents(description, object, true);
    ApplyToChildren(description, object);
    return &object;
}

void DocumentBuilder::ApplyToChildren(const JsonValue& description, GameObject& copy)
{
    const JsonValue* children = description.Find("children");
    if (!children)
        return;
    if (!children->IsArray())
    {
        report.Error("'" + copy.GetName() + "': children must be an array; skipped");
        return;
    }
    for (const JsonValue& child : children->Items())
    {
        const JsonValue* name = child.IsObject() && !child.Find("template") ? child.Find("name") : nullptr;
        Transform* existing =
            name && name->IsString() ? copy.GetTransform().Find(name->GetString()) : nullptr;
        if (!existing)
        {
            BuildObject(child, &copy.GetTransform());
            continue;
        }
        GameObject& own = existing->GetGameObject();
        ApplyCommon(child, own);
        AddComponents(child, own, true);
        ApplyToChildren(child, own);
    }
}

void DocumentBuilder::ApplyCommon(const JsonValue& description, GameObject& object)
{
    std::string owner = "'" + object.GetName() + "'";
    FieldReader fields(description, owner, report, nullptr);
    std::string name = object.GetName();
    std::string tag = object.GetTag();
    int layer = object.GetLayer();
    bool active = object.IsActiveSelf();
    std::string id;
    Transform& transform = object.GetTransform();
    Vector3 position = transform.GetLocalPosition();
    Quaternion rotation = transform.GetLocalRotation();
    Vector3 scale = transform.GetLocalScale();
    fields.Field("name", name);
    fields.Field("tag", tag);
    fields.Field("layer", layer);
    fields.Field("active", active);
    fields.Field("id", id);
    fields.Field("position", position);
    fields.Field("rotation", rotation);
    fields.Field("scale", scale);
    fields.ReportUnknown({"components", "children", "template"});

    object.SetName(name);
    object.SetTag(tag);
    if (layer != object.GetLayer())
        object.SetLayer(layer);
    object.SetActive(active);
    transform.SetLocalPosition(position);
    transform.SetLocalRotation(rotation);
    transform.SetLocalScale(scale);
    if (!id.empty() && !ids.emplace(id, &object).second)
        report.Error("id '" + id + "' is used twice; the first keeps it");
}

void DocumentBuilder::AddComponents(const JsonValue& description, GameObject& object, bool fromTemplate)
{
    const JsonValue* components = description.Find("components");
    if (!components)
        return;
    if (!components->IsArray())
    {
        report.Error("'" + object.GetName() + "': components must be an array; skipped");
        return;
    }
    for (const JsonValue& entry : components->Items())
    {
        const JsonValue* type = entry.IsObject() ? entry.Find("type") : nullptr;
        if (!type || !type->IsString())
        {
            report.Error("'" + object.GetName() + "': a component without a type name is skipped");
            continue;
        }
        Component* component = nullptr;
        if (fromTemplate) // values for a component the template already has
            for (std::size_t i = 0; i < object.GetComponentCount() && !component; ++i)
                if (ComponentTypes::NameOf(object.GetComponentAt(i)) == type->GetString())
                    component = &object.GetComponentAt(i);
        if (!component)
            component = ComponentTypes::Create(type->GetString(), object);
        if (!component)
        {
            report.Error("unknown component type '" + type->GetString() + "' skipped");
            continue;
        }
        pendingFields.emplace_back(component, &entry);
    }
}

void DocumentBuilder::ReadFields()
{
    auto resolve = [this](const JsonValue& reference) { return Resolve(reference); };
    for (auto& [component, entry] : pendingFields)
    {
        FieldReader fields(*entry, Describe(*component), report, resolve);
        bool enabled = component->IsEnabled();
        fields.Field("enabled", enabled);
        component->Reflect(fields);
        fields.ReportUnknown(ComponentKeys);
        component->SetEnabled(enabled);
    }
    pendingFields.clear();
}

Object* DocumentBuilder::Resolve(const JsonValue& reference) const
{
    if (reference.IsObject())
    {
        // A template's prototype: what a spawner lends copies of.
        if (const JsonValue* name = reference.Find("template"); name && name->IsString())
        {
            Template* source = Templates::Find(name->GetString());
            return source ? &source->GetRoot() : nullptr;
        }
        const JsonValue* id = reference.Find("id");
        if (!id || !id->IsString())
            return nullptr;
        auto found = ids.find(id->GetString());
        return found == ids.end() ? nullptr : found->second;
    }
    if (!reference.IsString())
        return nullptr;
    std::string_view path = reference.GetString();
    std::size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (GameObject* root : roots)
    {
        if (root->GetName() != first)
            continue;
        if (slash == std::string_view::npos)
            return root;
        if (Transform* found = root->GetTransform().Find(path.substr(slash + 1)))
            return &found->GetGameObject();
    }
    return nullptr;
}
