/*
 * Keeps layer names, a symmetric matrix of which layers collide, named masks and tags, all loaded
 * from JSON. Load applies layer names first, because pairs and masks refer to layers by name. The
 * version number rises with each load and each real matrix change, so users of the table can
 * notice that their filters are stale. The project's table is a changeable copy of one read once
 * from file, and ResetProject copies that one back.
 */
#include "engine/physics/LayerTable.h"

#include "engine/core/AssetFiles.h"
#include "engine/core/Files.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"

namespace
{

// "*" in a pair of the matrix stands for every layer.
constexpr int EveryLayer = LayerTable::Count;

// The layer must be in 0..31, since a wider or negative shift is undefined. Callers check the
// range or pass a layer found by name.
std::uint32_t Bit(int layer)
{
    return 1u << layer;
}

} // namespace

LayerTable::LayerTable()
{
    matrix.fill(AllLayers);
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[IgnoreRaycast] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
}

void LayerTable::Load(const JsonValue& document, std::string_view source)
{
    // The assignment below overwrites the version too. Putting the old count back lets the
    // increment at the end give a higher number than before, so a reload is noticed.
    const std::uint32_t lastVersion = version;
    *this = LayerTable();
    version = lastVersion;
    const JsonValue* layers = document.Find("layers");
    if (!layers || !layers->IsArray())
        Log::Error("LayerTable '", source, "': no \"layers\" list, using the built-in layer names");
    else
    {
        // A file with its own list replaces the built-in names entirely: "Water" then exists only
        // if the file lists it.
        names.fill({});
        for (const JsonValue& entry : layers->Items())
        {
            const JsonValue* number = entry.Find("number");
            const JsonValue* name = entry.Find("name");
            const double value = number ? number->GetNumber(-1.0) : -1.0;
            // The range is tested before the cast, because converting an out-of-range double to
            // int is undefined. A missing number becomes -1 and fails the range; 3.5 passes it but
            // fails against int(3.5), which is 3.
            if (!(value >= 0.0 && value < Count && value == int(value)) || !name || name->GetString().empty())
            {
                Log::Error("LayerTable '", source,
                           "': layer entry without a number in 0..31 and a name, skipped");
                continue;
            }
            if (NameToLayer(name->GetString()) >= 0)
            {
                Log::Error("LayerTable '", source, "': layer name '", name->GetString(),
                           "' used twice, keeping the first");
                continue;
            }
            // When two entries share a number but not a name, the later one wins.
            names[int(value)] = name->GetString();
        }
    }
    ApplyPairs(document.Find("ignoredCollisions"), false, source);
    // Allowed pairs come second so they can make exceptions to a wildcard: ignoring "*" with "UI"
    // and then allowing "UI" with "Default" leaves UI colliding with Default alone.
    ApplyPairs(document.Find("allowedCollisions"), true, source);

    if (const JsonValue* named = document.Find("masks"); named && named->IsObject())
    {
        for (const JsonMember& member : named->Members())
        {
            std::uint32_t mask = 0;
            for (const JsonValue& layerName : member.value.Items())
            {
                const int layer = ReadLayer(layerName, source, false);
                if (layer >= 0)
                    mask |= Bit(layer);
            }
            // Unknown names are left out of the mask, but the mask is stored even if it ends up 0.
            masks[member.key] = mask;
        }
    }
    if (const JsonValue* named = document.Find("tags"); named && named->IsArray())
    {
        for (const JsonValue& tag : named->Items())
        {
            if (tag.IsString() && !tag.GetString().empty())
                tags.insert(tag.GetString());
            else
                Log::Error("LayerTable '", source, "': a tag must be a non-empty string");
        }
    }
    ++version;
}

// Both failures return before Load, so a freshly made table keeps its built-in layers.
bool LayerTable::LoadFile(const std::string& path)
{
    std::optional<std::string> text = Files::ReadText(path);
    if (!text)
    {
        Log::Error("LayerTable: cannot open '", path, "', using the built-in layers");
        return false;
    }
    JsonReadResult result = JsonReader::Read(*text);
    if (!result.IsOk())
    {
        Log::Error("LayerTable: '", path, "' ", result.error->ToString(), ", using the built-in layers");
        return false;
    }
    Load(result.value, path);
    return true;
}

// The wildcard result is Count, one past the last layer, and must not reach Bit. Masks therefore
// pass false, and "*" is looked up there like an ordinary name.
int LayerTable::ReadLayer(const JsonValue& value, std::string_view source, bool allowWildcard) const
{
    const std::string& name = value.GetString();
    if (allowWildcard && name == "*")
        return EveryLayer;
    const int layer = NameToLayer(name);
    if (layer < 0)
        Log::Error("LayerTable '", source, "': unknown layer '", name, "', ignored");
    return layer;
}

void LayerTable::ApplyPairs(const JsonValue* pairs, bool collides, std::string_view source)
{
    if (!pairs)
        return;
    for (const JsonValue& pair : pairs->Items())
    {
        if (pair.Items().size() < 2)
        {
            Log::Error("LayerTable '", source, "': a collision pair needs two layer names, skipped");
            continue;
        }
        const int a = ReadLayer(pair.Items()[0], source, true);
        const int b = ReadLayer(pair.Items()[1], source, true);
        if (a < 0 || b < 0)
            continue;
        // A wildcard matches each index, so "*" with layer 5 sets 32 pairs. With "*" on both sides
        // each pair is visited in both orders; the second visit changes nothing, as SetCollides
        // returns early.
        for (int i = 0; i < Count; ++i)
            for (int j = 0; j < Count; ++j)
                if ((a == EveryLayer || a == i) && (b == EveryLayer || b == j))
                    SetCollides(i, j, collides);
    }
}

int LayerTable::NameToLayer(std::string_view name) const
{
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty())
        return -1;
    for (int layer = 0; layer < Count; ++layer)
        if (names[layer] == name)
            return layer;
    return -1;
}

const std::string& LayerTable::LayerToName(int layer) const
{
    // The result is a reference, so the empty name must outlive the call.
    static const std::string none;
    return layer >= 0 && layer < Count ? names[layer] : none;
}

std::uint32_t LayerTable::GetMask(std::initializer_list<std::string_view> layerNames) const
{
    std::uint32_t mask = 0;
    for (std::string_view name : layerNames)
    {
        const int layer = NameToLayer(name);
        if (layer < 0)
            Log::Error("LayerTable: GetMask of unknown layer '", name, "', left out of the mask");
        else
            mask |= Bit(layer);
    }
    return mask;
}

std::uint32_t LayerTable::NamedMask(std::string_view name) const
{
    auto found = masks.find(name);
    if (found != masks.end())
        return found->second;
    Log::Error("LayerTable: no mask named '", name, "', using an empty mask");
    return 0;
}

bool LayerTable::Collides(int a, int b) const
{
    if (a < 0 || a >= Count || b < 0 || b >= Count)
        return false;
    return (matrix[a] & Bit(b)) != 0;
}

void LayerTable::SetCollides(int a, int b, bool collides)
{
    if (a < 0 || a >= Count || b < 0 || b >= Count)
    {
        Log::Error("LayerTable: SetCollides of layers ", a, " and ", b, " outside 0..31, ignored");
        return;
    }
    // The code below flips bits instead of setting them, so it may run only when the cell differs.
    // Returning here also leaves the version alone when nothing changes.
    if (Collides(a, b) == collides)
        return;
    // The matrix is symmetric: one cell serves both orders of a pair.
    matrix[a] ^= Bit(b);
    // For a layer paired with itself both flips would hit the same bit, and the second would undo
    // the first.
    if (a != b)
        matrix[b] ^= Bit(a);
    ++version;
}

std::uint32_t LayerTable::CollisionMask(int layer) const
{
    return layer >= 0 && layer < Count ? matrix[layer] : 0;
}

namespace
{

// The file as read once; the project table starts from it and returns to it between runs.
const LayerTable& Pristine()
{
    // The file is read on first use only; if that fails, the built-in table is kept and the read
    // is not tried again.
    static const LayerTable table = [] {
        LayerTable loaded;
        loaded.LoadFile(LayerTable::ProjectFile());
        return loaded;
    }();
    return table;
}

const bool projectReset = StaticReset::Register([] { LayerTable::ResetProject(); });

} // namespace

LayerTable& LayerTable::Project()
{
    // This is a copy, so run-time changes through SetCollides do not reach the table that
    // ResetProject restores from.
    static LayerTable table = Pristine();
    return table;
}

void LayerTable::ResetProject()
{
    LayerTable& table = Project();
    // The copy brings its own version along. With this table at 7 and the restored one at 1, the
    // result must be 8, not 1.
    const std::uint32_t lastVersion = table.version;
    table = Pristine();
    table.version = lastVersion + 1; // the world re-filters even when nothing differs
}

std::string LayerTable::ProjectFile()
{
    return AssetFiles::PathOf("config/Layers.json");
}
