#include "engine/core/AssetFiles.h"
#include "game/population/RoadMapDocument.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// The straight road of three points that the road editor's documentation works through.
const char* const WorkedExample =
    R"({"$content":[{"Point":{"x":0.0,"y":0.0,"z":0.0},"RoadLinks":[{"Link":{"Point":{"x":0.0,"y":0.0,"z":10.0},)"
    R"("RoadLinks":[{"Link":{"$ref":"0"},"SpacerLineWidth":0.0},{"Link":{"Point":{"x":0.0,"y":0.0,"z":20.0},)"
    R"("RoadLinks":[{"Link":{"$ref":"2"},"SpacerLineWidth":0.0}],"LineCount":1,"SpeedLimit":3.40282346638529E+38,)"
    R"("DijkstraDistQwest":0.0,"DijkstraDistUser":0.0,"NextPointToQwest":null,"NextPointToUserpoint":null,)"
    R"("$id":"5"},"SpacerLineWidth":0.0}],"LineCount":1,"SpeedLimit":3.40282346638529E+38,"DijkstraDistQwest":0.0,)"
    R"("DijkstraDistUser":0.0,"NextPointToQwest":null,"NextPointToUserpoint":null,"$id":"2"},"SpacerLineWidth":0.0}],)"
    R"("LineCount":1,"SpeedLimit":3.40282346638529E+38,"DijkstraDistQwest":0.0,"DijkstraDistUser":0.0,)"
    R"("NextPointToQwest":null,"NextPointToUserpoint":null,"$id":"0"},{"$ref":"2"},{"$ref":"5"}],)"
    R"("$type":"Game.Traffic.RoadPoint[]"})";

// A two-way chain as deep as a long street written whole inside its first point.
std::string DeepChain(int length)
{
    RoadPointArray chain;
    std::vector<RoadPoint*> points;
    for (int i = 0; i < length; ++i)
    {
        chain.push_back(std::make_unique<RoadPoint>());
        chain.back()->Point = {0.0f, 0.0f, static_cast<float>(i)};
        points.push_back(chain.back().get());
    }
    for (int i = 0; i + 1 < length; ++i)
    {
        chain[static_cast<std::size_t>(i)]->RoadLinks.push_back(
            {points[static_cast<std::size_t>(i + 1)], 0.0f});
        chain[static_cast<std::size_t>(i + 1)]->RoadLinks.push_back(
            {points[static_cast<std::size_t>(i)], 0.0f});
    }
    return RoadMapDocument::WriteRoadMap(points);
}

const std::vector<std::string>& Seeds()
{
    static const std::vector<std::string> seeds = [] {
        std::vector<std::string> texts{WorkedExample, DeepChain(3000)};
        for (const char* map : {"data/VehicleRoadMap.json", "data/PedestrianRoadMap.json"})
            if (std::optional<std::string> text = AssetFiles::ReadText(map))
                texts.push_back(*text);
        return texts;
    }();
    return seeds;
}

[[noreturn]] void Fault(const char* what, const std::string& text)
{
    std::fprintf(stderr, "RoadMapFuzz: %s\n%.400s\n", what, text.c_str());
    std::abort();
}

// Whatever a read accepts must write, and what it writes must read back to the same text.
void ReadAndRoundTrip(const std::string& text)
{
    std::string error;
    std::optional<RoadPointArray> map = RoadMapDocument::ReadRoadMap(text, error);
    if (!map)
    {
        if (error.empty())
            Fault("a refusal without a reason", text);
        return;
    }
    std::vector<RoadPoint*> points;
    for (const auto& point : *map)
        points.push_back(point.get());
    const std::string written = RoadMapDocument::WriteRoadMap(points);
    std::optional<RoadPointArray> again = RoadMapDocument::ReadRoadMap(written, error);
    if (!again)
        Fault(("a written map was refused: " + error).c_str(), written);
    points.clear();
    for (const auto& point : *again)
        points.push_back(point.get());
    if (RoadMapDocument::WriteRoadMap(points) != written)
        Fault("the second round trip changed the text", written);
}

std::uint64_t Hash(const std::uint8_t* data, std::size_t size)
{
    std::uint64_t value = 14695981039346656037ull;
    for (std::size_t i = 0; i < size; ++i)
        value = (value ^ data[i]) * 1099511628211ull;
    return value;
}
} // namespace

// The input is read as a map, and is also spliced into one of the real maps (the committed ones, the
// worked example, a deep chain) at a place it chooses, with the seed cut short after it now and then:
// the reader must refuse or accept every one of them, never crash, hang or leak.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool seedsRead = [] {
        for (const std::string& seed : Seeds())
        {
            std::string error;
            if (!RoadMapDocument::ReadRoadMap(seed, error))
                Fault(("a real map was refused: " + error).c_str(), seed);
            ReadAndRoundTrip(seed);
        }
        return true;
    }();
    (void)seedsRead;
    const std::string input(reinterpret_cast<const char*>(data), size);
    ReadAndRoundTrip(input);

    const std::uint64_t hash = Hash(data, size);
    const std::vector<std::string>& seeds = Seeds();
    // The big seeds take milliseconds a read: one input in sixteen goes to them.
    const std::size_t seed = hash % 16 == 0 ? 1 + (hash >> 8) % (seeds.size() - 1) : 0;
    const std::string& base = seeds[seed];
    const std::size_t at = static_cast<std::size_t>((hash >> 16) % (base.size() + 1));
    std::string spliced = base.substr(0, at) + input;
    if ((hash >> 40) % 4 != 0)
        spliced += base.substr(std::min(base.size(), at + size % 32));
    ReadAndRoundTrip(spliced);
    return 0;
}
