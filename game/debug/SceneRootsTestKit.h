#pragma once

// Demo scenes that stand in for the city list every root object of the Game scene: their tests compare
// the roots by name, as the scene documents hold them (tests only).

#include "engine/core/AssetFiles.h"
#include "engine/core/JsonReader.h"

#include <set>
#include <string>

inline std::set<std::string> SceneRootNames(const std::string& scene)
{
    std::set<std::string> names;
    const JsonValue document = JsonReader::Read(AssetFiles::ReadText("scenes/" + scene + ".json").value_or("")).value;
    if (const JsonValue* objects = document.Find("objects"))
        for (const JsonValue& root : objects->Items())
            if (const JsonValue* name = root.Find("name"))
                names.insert(name->GetString());
    return names;
}
