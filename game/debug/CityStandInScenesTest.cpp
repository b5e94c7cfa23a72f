#include "engine/core/AssetFiles.h"
#include "engine/core/JsonReader.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{
// The root objects' names, as the scene document holds them. The parsed document is kept in a local:
// a loop over a member of the parse's temporary would walk a destroyed document and check nothing.
std::set<std::string> SceneRootNames(const std::string& scene)
{
    std::set<std::string> names;
    const JsonValue document = JsonReader::Read(AssetFiles::ReadText("scenes/" + scene + ".json").value_or("")).value;
    if (const JsonValue* objects = document.Find("objects"))
        for (const JsonValue& root : objects->Items())
            if (const JsonValue* name = root.Find("name"))
                names.insert(name->GetString());
    return names;
}

// Demo scenes that put the hero in the city stand in for the Game scene: each lists every root object
// the Game scene has, so what the city needs to run is there too.
TEST(CityStandInScenesTest, EveryObjectOfTheGameSceneIsThere)
{
    const std::set<std::string> game = SceneRootNames("Game");
    ASSERT_FALSE(game.empty());
    for (const char* scene : {"ClimbRopeDemo", "KickShieldDemo", "FlightDemo", "DriverDemo"})
    {
        const std::set<std::string> demo = SceneRootNames(scene);
        for (const std::string& name : game)
            EXPECT_TRUE(demo.count(name)) << scene << " lacks " << name;
    }
}
} // namespace
