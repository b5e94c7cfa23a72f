/*
 * Reads the scene files as plain JSON, without building a scene, and checks that each respawner's
 * marker has a child to give up. The test opens the files, CheckMarkers walks down the object tree
 * and IsRespawner picks out the markers.
 */
#include "engine/core/AssetFiles.h"
#include "engine/core/JsonReader.h"
#include "engine/core/JsonValue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
// Goes by the type names written in the scene file, so a respawner with a further type name has to
// be added here to be checked.
bool IsRespawner(const JsonValue& object)
{
    const JsonValue* components = object.Find("components");
    if (!components)
        return false;
    for (const JsonValue& component : components->Items())
        if (const JsonValue* type = component.Find("type"))
            if (type->GetString() == "ObjectRespawner" || type->GetString() == "ControlableObjectRespawner" ||
                type->GetString() == "BossRespawner")
                return true;
    return false;
}

// The respawner destroys its marker's first child as the placeholder model: a marker without one
// would lose whatever else hangs below it.
void CheckMarkers(const JsonValue& objects, const std::string& where)
{
    for (const JsonValue& object : objects.Items())
    {
        const JsonValue* named = object.Find("name");
        std::string name = where + "/" + (named ? named->GetString() : "?");
        const JsonValue* children = object.Find("children");
        if (IsRespawner(object))
        {
            // An expectation, not an assertion, so the walk goes on and one run reports every
            // marker without a child, each with its path through the tree.
            EXPECT_TRUE(children && children->Size() > 0) << name << " has no placeholder first child";
        }
        if (children)
            CheckMarkers(*children, name);
    }
}
} // namespace

TEST(RespawnerMarkers, EveryMarkerOfEverySceneHasAPlaceholderFirstChild)
{
    for (const auto& entry : std::filesystem::directory_iterator(AssetFiles::PathOf("scenes")))
    {
        std::string file = "scenes/" + entry.path().filename().string();
        JsonReadResult document = JsonReader::Read(AssetFiles::ReadText(file).value_or(""));
        ASSERT_TRUE(document.IsOk()) << file;
        const JsonValue* objects = document.value.Find("objects");
        ASSERT_NE(objects, nullptr) << file;
        CheckMarkers(*objects, file);
    }
}
