#pragma once

#include "engine/core/JsonValue.h"
#include "engine/core/Scene.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class GameObject;
class Runtime;

// A template: a tree of objects described once in assets/templates/<Name>.json, copied by
// Instantiate. Its prototype is a real object tree in a dormant scene: its components and their
// values can be read without instantiating it, and no hook of it ever runs.
class Template
{
public:
    Template(std::string name, GameObject& root) : name(std::move(name)), root(&root) {}

    const std::string& GetName() const { return name; }
    GameObject& GetRoot() const { return *root; }

private:
    std::string name;
    GameObject* root;
};

// The current runtime's templates, loaded on first use and kept for the run.
class Templates
{
public:
    explicit Templates(Runtime& runtime);
    ~Templates();

    // The named template, loaded from its document on first use; null and a logged error when the
    // document is missing or unreadable.
    static Template* Find(std::string_view name);

    Template* Get(std::string_view name);
    // A template from a document in memory (tests, generated content); replaces one of that name.
    Template* Add(std::string name, const JsonValue& document);
    // Whether the named template is being built now: an instance of it inside itself is refused.
    bool IsBuilding(std::string_view name) const;

private:
    bool RefusesCycle(std::string_view name) const;

    Scene prototypes;
    std::map<std::string, std::unique_ptr<Template>, std::less<>> loaded;
    std::vector<std::string> building; // the templates being built, each including the next
};
