#pragma once

#include "engine/core/FieldReader.h"
#include "engine/core/JsonValue.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class Component;
class GameObject;
class Scene;
class Transform;

// Builds objects from their document form into a scene, as one activation batch (OnCreate/OnEnable
// by execution priority, then document pre-order and attach order, after every field is set):
//
//   {"name": "Lamp", "tag": "Untagged", "layer": 0, "active": true, "id": "lamp",
//    "position": [0, 2, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//    "components": [{"type": "Blinker", "interval": 0.25, "target": "Lamp/Bulb"}],
//    "children": [ ...objects... ]}
//   {"template": "Car", "name": "Car 1", "position": [...], "components": [{"type": "Car", "maxSpeed": 20}]}
//
// A reference is a slash path from a root of the same document ("Lamp/Bulb"), {"id": "lamp"}, or
// {"template": "Crate"} for a template's prototype; a component field takes the first component of
// its class on the named object. Template entries
// copy the template, then apply their "components" values to the copy's components of those types;
// their "children" entries do the same to the copy's children of those names, or add new children.
// Problems (unknown types and fields, wrong kinds, dangling references, missing templates) are
// logged once per document through the report and skipped.
class DocumentBuilder
{
public:
    DocumentBuilder(Scene& scene, LoadReport& report) : scene(scene), report(report) {}

    // Builds every object of a JSON array (or the one object given) under parent (null: roots).
    std::vector<GameObject*> Build(const JsonValue& objects, Transform* parent);

private:
    GameObject* BuildObject(const JsonValue& description, Transform* parent);
    GameObject* BuildTemplateInstance(const JsonValue& description, Transform* parent);
    void ApplyToChildren(const JsonValue& description, GameObject& copy);
    void ApplyCommon(const JsonValue& description, GameObject& object);
    void AddComponents(const JsonValue& description, GameObject& object, bool fromTemplate);
    void ReadFields();
    Object* Resolve(const JsonValue& reference) const;

    Scene& scene;
    LoadReport& report;
    std::vector<GameObject*> roots;
    std::unordered_map<std::string, GameObject*> ids;
    std::vector<std::pair<Component*, const JsonValue*>> pendingFields;
};
