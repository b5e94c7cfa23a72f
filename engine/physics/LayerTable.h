#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>

class JsonValue;

// The 32 named layers, the layer collision matrix, the named masks and the tags of the project, read from
// assets/config/Layers.json. A layer mask is a 32-bit set: bit n stands for layer n.
class LayerTable
{
public:
    static constexpr int Count = 32;
    static constexpr int IgnoreRaycast = 2;
    static constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;
    // What a query sees unless told otherwise: every layer but "Ignore Raycast".
    static constexpr std::uint32_t DefaultRaycastLayers = AllLayers & ~(1u << IgnoreRaycast);

    // Unity-like built-ins, used when the file is missing or broken.
    LayerTable();

    // Replaces the table with the document's; a bad entry is logged and skipped (source names the file).
    void Load(const JsonValue& document, std::string_view source);
    // Reads a file; a missing or malformed one is logged and leaves the table as it was.
    bool LoadFile(const std::string& path);

    int NameToLayer(std::string_view name) const;    // -1 when no layer has that name
    const std::string& LayerToName(int layer) const; // empty for an unnamed or out-of-range layer
    // Mask of the named layers; unknown names are logged and add nothing.
    std::uint32_t GetMask(std::initializer_list<std::string_view> names) const;
    // A mask the file names ("Ground"); 0 and a logged error when there is none.
    std::uint32_t NamedMask(std::string_view name) const;

    // Tags the game's code compares against; "Untagged" is always one.
    bool IsTag(std::string_view tag) const { return tag == "Untagged" || tags.contains(tag); }

    bool Collides(int a, int b) const;
    void SetCollides(int a, int b, bool collides);
    std::uint32_t CollisionMask(int layer) const; // layers that layer collides with
    // Grows at every matrix change, so the world knows when to re-filter its pairs.
    std::uint32_t Version() const { return version; }

    // The table the game runs with, loaded from the project's file on first use.
    static LayerTable& Project();
    static void ResetProject(); // back to the file's content (runtime matrix changes undone)
    static std::string ProjectFile();

private:
    int ReadLayer(const JsonValue& value, std::string_view source, bool allowWildcard) const;
    void ApplyPairs(const JsonValue* pairs, bool collides, std::string_view source);

    std::array<std::string, Count> names;
    std::array<std::uint32_t, Count> matrix;
    std::map<std::string, std::uint32_t, std::less<>> masks;
    std::set<std::string, std::less<>> tags;
    std::uint32_t version = 0;
};
