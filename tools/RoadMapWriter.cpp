// Writes the city's two road maps, assets/data/VehicleRoadMap.json and PedestrianRoadMap.json, from
// the city that the game scene raises: the same configuration, generated at the same place. Run it
// whenever the city changes; a test fails until the committed maps match the city again.
#include "engine/app/HeadlessRunner.h"
#include "engine/core/AssetFiles.h"
#include "engine/core/Files.h"
#include "engine/core/JsonReader.h"
#include "game/city/CityConfig.h"
#include "game/city/CityGenerator.h"
#include "game/population/CityRoadNodes.h"
#include "game/population/RoadMapDocument.h"

#include <cstdio>
#include <optional>
#include <string>

namespace
{
constexpr const char* GameScene = "scenes/Game.json";
constexpr const char* VehicleMap = "data/VehicleRoadMap.json";
constexpr const char* PedestrianMap = "data/PedestrianRoadMap.json";

// The defaults stand wherever the scene leaves a value out.
struct CityPlacement
{
    Vector3 position;
    std::string configFile = "config/City.json";
};

// The scene's object that carries the city builder: where it stands and which configuration it reads.
std::optional<CityPlacement> FindCity()
{
    std::optional<std::string> text = AssetFiles::ReadText(GameScene);
    // Unreadable text and failed parsing both end with objects null, so one test below covers
    // them.
    JsonReadResult scene = text ? JsonReader::Read(*text) : JsonReadResult{};
    const JsonValue* objects = scene.IsOk() ? scene.value.Find("objects") : nullptr;
    if (!text || !objects)
        return std::nullopt;
    for (const JsonValue& object : objects->Items())
    {
        const JsonValue* components = object.Find("components");
        if (!components)
            continue;
        // The first CityBuilder in scene order wins; later ones are not looked at.
        for (const JsonValue& component : components->Items())
        {
            const JsonValue* type = component.Find("type");
            if (!type || type->GetString() != "CityBuilder")
                continue;
            CityPlacement city;
            // The position belongs to the object, while the configuration file is named by the
            // component. A position without exactly three entries is ignored and the default kept.
            if (const JsonValue* position = object.Find("position"); position && position->Size() == 3)
                city.position = {static_cast<float>(position->Items()[0].GetNumber()),
                                 static_cast<float>(position->Items()[1].GetNumber()),
                                 static_cast<float>(position->Items()[2].GetNumber())};
            if (const JsonValue* file = component.Find("configFile"); file && file->IsString())
                city.configFile = file->GetString();
            return city;
        }
    }
    return std::nullopt;
}

// Parses the text back before writing it, so text that the road map reader rejects never replaces
// the existing file. The parsed map also supplies the counts printed at the end.
bool WriteMap(const char* relativePath, const std::string& text)
{
    std::string error;
    std::optional<RoadPointArray> map = RoadMapDocument::ReadRoadMap(text, error);
    if (!map || !Files::WriteText(AssetFiles::PathOf(relativePath), text))
    {
        std::fprintf(stderr, "RoadMapWriter: could not write %s %s\n", relativePath, error.c_str());
        return false;
    }
    // Links are summed per point, so two points that link to each other add two.
    std::size_t links = 0;
    for (const auto& point : *map)
        links += point->RoadLinks.size();
    std::printf("%s: %zu points, %zu links\n", relativePath, map->size(), links);
    return true;
}
} // namespace

int main()
{
    std::optional<CityPlacement> city = FindCity();
    if (!city)
    {
        std::fprintf(stderr, "RoadMapWriter: %s has no object with a CityBuilder\n", GameScene);
        return 1;
    }
    // Supplies the scene that WriteRoadMaps works with, so it has to live until the texts are
    // made.
    HeadlessRunner runner;
    // The layout is generated at the object's own position, which keeps the road points where the
    // scene's city stands.
    CityLayout layout = CityGenerator::Generate(CityConfig::Load(city->configFile), city->position);
    CityRoadNodes::RoadMapTexts texts = CityRoadNodes::WriteRoadMaps(runner.GetScene(), layout);
    // The vehicle map goes first, and if it fails the pedestrian map is not attempted. If only the
    // second fails, the new vehicle map stays on disk and the exit code is still 1.
    return WriteMap(VehicleMap, texts.vehicle) && WriteMap(PedestrianMap, texts.pedestrian) ? 0 : 1;
}
