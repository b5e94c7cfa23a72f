/*
 * Loads object trees from JSON by name, builds each in a dormant scene and keeps it for later
 * requests. Find asks the current runtime's service, Get returns the kept template or reads its
 * document, and Add builds and stores the result. The building list is a stack: Add pushes a name
 * for the length of the build, and Get refuses a name that is still on it.
 */
#include "engine/core/Templates.h"

#include "engine/core/AssetFiles.h"
#include "engine/core/DocumentBuilder.h"
#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <algorithm>

Templates::Templates(Runtime& runtime) : prototypes(runtime, "Templates", true) {}

Templates::~Templates() = default;

Template* Templates::Find(std::string_view name)
{
    return Runtime::Current().GetService<Templates>().Get(name);
}

Template* Templates::Get(std::string_view name)
{
    // Comes before the lookup, so a template being rebuilt under a loaded name cannot include its
    // own earlier copy.
    if (RefusesCycle(name))
        return nullptr;
    if (auto found = loaded.find(name); found != loaded.end())
        return found->second.get();
    std::string path = "templates/" + std::string(name) + ".json";
    std::optional<std::string> text = AssetFiles::ReadText(path);
    if (!text)
    {
        Log::Error("Templates: no template '", name, "' (", path, " cannot be read)");
        return nullptr;
    }
    JsonReadResult document = JsonReader::Read(*text);
    if (!document.IsOk())
    {
        Log::Error("Templates: ", path, " is not valid JSON: ", document.error->ToString(), "; no template '",
                   name, "'");
        return nullptr;
    }
    return Add(std::string(name), document.value);
}

Template* Templates::Add(std::string name, const JsonValue& document)
{
    LoadReport report("template " + name);
    if (!document.IsObject())
    {
        report.Error("a template document must be one object description; no template");
        return nullptr;
    }
    // Unnamed, the root takes the template's name, so paths inside it can start with that name.
    JsonValue described = document;
    if (!described.Find("name"))
        described.Set("name", name);
    // Pushed before Build, so a request for this name during the build is recognised as a cycle.
    building.push_back(name);
    std::vector<GameObject*> roots = DocumentBuilder(prototypes, report).Build(described, nullptr);
    building.pop_back();
    if (roots.empty())
        return nullptr;
    // The earlier prototype goes only after the new one was built, so a failed build leaves it in
    // place. Template pointers handed out earlier for this name end with the replacement below.
    if (auto previous = loaded.find(name); previous != loaded.end())
        Object::DestroyImmediate(previous->second->GetRoot());
    auto& slot = loaded[name];
    slot = std::make_unique<Template>(name, *roots.front());
    return slot.get();
}

bool Templates::IsBuilding(std::string_view name) const
{
    return std::find(building.begin(), building.end(), name) != building.end();
}

// Without this, a template naming itself, or two naming each other, would copy itself until the
// stack ran out.
bool Templates::RefusesCycle(std::string_view name) const
{
    auto start = std::find(building.begin(), building.end(), name);
    if (start == building.end())
        return false;
    std::string through;
    // Names the steps between the two uses: with A, B and C being built, asking for A gives "'A'
    // includes itself through 'B', 'C'".
    for (auto step = start + 1; step != building.end(); ++step)
        through += (through.empty() ? " through '" : ", '") + *step + "'";
    Log::Error("Templates: '", name, "' includes itself", through, "; that instance is left out");
    return true;
}
