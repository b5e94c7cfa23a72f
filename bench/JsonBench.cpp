// Read and write throughput of our JSON beside nlohmann::json on one generated scene-like document
// of about 5 MB: objects with names, tags, transforms, components and nested children.
#include "engine/core/JsonReader.h"
#include "engine/core/JsonWriter.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <random>
#include <string>

namespace
{
// Generates one pretty-printed JSON text and measures how fast two libraries parse and write it.
// SceneText builds the text on first use and keeps it for the whole process, so the four
// benchmarks start from the same input. The readers parse that text in each iteration, while the
// writers parse it once beforehand and then serialise the resulting value repeatedly. Results are
// reported as bytes processed.
constexpr std::size_t TargetBytes = 5 * 1024 * 1024;

JsonValue Vector(std::mt19937& random, int size)
{
    std::uniform_real_distribution<double> coordinate(-500.0, 500.0);
    JsonValue vector = JsonValue::MakeArray();
    for (int i = 0; i < size; ++i)
        vector.Append(coordinate(random));
    return vector;
}

// Below depth 2 an object gets two children, so one call at depth 0 yields 1 + 2 + 4 = 7 objects
// with 21 components. Descendants keep the root's index, so siblings share a name: index 205 gives
// "Building_205_1" twice.
JsonValue SceneObject(std::mt19937& random, int index, int depth)
{
    static const char* const Tags[] = {"Untagged", "Player", "Vehicle", "Pedestrian", "Respawn"};
    static const char* const Components[] = {"MeshRenderer", "BoxCollider", "Rigidbody", "PointSound",
                                             "Blinker"};
    JsonValue object;
    object.Set("name", "Building_" + std::to_string(index) + "_" + std::to_string(depth));
    object.Set("tag", Tags[random() % std::size(Tags)]);
    object.Set("layer", static_cast<int>(random() % 32));
    // True for three remainders out of four, so about a quarter of the objects are inactive.
    object.Set("active", random() % 4 != 0);
    JsonValue& transform = object.Set("transform", JsonValue::MakeObject());
    transform.Set("position", Vector(random, 3));
    transform.Set("rotation", Vector(random, 4));
    transform.Set("scale", Vector(random, 3));
    JsonValue& components = object.Set("components", JsonValue::MakeArray());
    for (int c = 0; c < 3; ++c)
    {
        JsonValue& component = components.Append(JsonValue::MakeObject());
        component.Set("type", Components[random() % std::size(Components)]);
        JsonValue& values = component.Set("values", JsonValue::MakeObject());
        values.Set("enabled", true);
        // Tenths from 0.0 to 499.9: a draw of 1234 becomes 123.4.
        values.Set("mass", static_cast<double>(random() % 5000) / 10.0);
        values.Set("clip", "Sounds/city_ambience_" + std::to_string(random() % 100));
        values.Set("target", static_cast<int>(random() % 10000));
    }
    JsonValue& children = object.Set("children", JsonValue::MakeArray());
    if (depth < 2)
        for (int c = 0; c < 2; ++c)
            children.Append(SceneObject(random, index, depth + 1));
    return object;
}

const std::string& SceneText()
{
    static const std::string text = [] {
        // The fixed seed repeats the same scene in each run of a build; the real distribution's
        // results may still differ between standard libraries.
        std::mt19937 random(7);
        JsonValue scene;
        scene.Set("name", "Game");
        JsonValue& objects = scene.Set("objects", JsonValue::MakeArray());
        std::string written;
        // The size is checked only after a batch of 100 roots, so the text ends at or past the
        // target by less than one batch's growth. Each pass writes the whole scene again, which is
        // acceptable because this runs once.
        for (int index = 0; written.size() < TargetBytes; ++index)
        {
            for (int batch = 0; batch < 100; ++batch)
                objects.Append(SceneObject(random, index * 100 + batch, 0));
            written = JsonWriter::Write(scene, {.pretty = true});
        }
        return written;
    }();
    return text;
}

void BM_ReadOurs(benchmark::State& state)
{
    // Fetched before the loop so that generating the text is never timed.
    const std::string& text = SceneText();
    for (auto _ : state)
    {
        // The result dies at the end of the iteration, so freeing the parsed tree is timed too, as
        // it is for the other reader.
        JsonReadResult result = JsonReader::Read(text);
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_ReadNlohmann(benchmark::State& state)
{
    const std::string& text = SceneText();
    for (auto _ : state)
    {
        nlohmann::json value = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_WriteOurs(benchmark::State& state)
{
    JsonValue value = JsonReader::Read(SceneText()).value;
    // The same value is written each time, so the last size stands for all iterations.
    std::size_t bytes = 0;
    for (auto _ : state)
    {
        std::string text = JsonWriter::Write(value, {.pretty = true});
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void BM_WriteNlohmann(benchmark::State& state)
{
    nlohmann::json value = nlohmann::json::parse(SceneText());
    std::size_t bytes = 0;
    for (auto _ : state)
    {
        // Indents by two spaces. The length may differ from our writer's, so each writer's
        // throughput uses its own output size.
        std::string text = value.dump(2);
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
} // namespace

BENCHMARK(BM_ReadOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadNlohmann)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteNlohmann)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
