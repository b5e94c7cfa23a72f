/*
 * Answers questions about a finished CityLayout: where a named marker is, what ground a road
 * covers, and whether two layouts differ. All three methods only read the layout. Checksum feeds
 * the lists one after another into a Digest, whose running value depends on everything added
 * before.
 */
#include "game/city/CityLayout.h"

#include <algorithm>
#include <cstring>

namespace
{
// FNV-1a over the bit patterns: any change of any number, however small, changes the digest.
class Digest
{
public:
    // Takes the lowest byte first by shifting, so the result does not depend on the machine's byte
    // order.
    void Add(uint32_t bits)
    {
        for (int i = 0; i < 4; ++i)
        {
            value ^= (bits >> (8 * i)) & 0xffu;
            value *= 1099511628211ull;
        }
    }
    void Add(float number)
    {
        // Copies the bits instead of converting the number, so 0.25 and 0.5 do not both become 0;
        // it also means 0.0 and -0.0 count as different.
        uint32_t bits;
        std::memcpy(&bits, &number, sizeof bits);
        Add(bits);
    }
    void Add(int number) { Add(static_cast<uint32_t>(number)); }
    void Add(const Vector3& v)
    {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
    void Add(const GroundRect& r)
    {
        Add(r.minX);
        Add(r.minZ);
        Add(r.maxX);
        Add(r.maxZ);
    }
    uint64_t Value() const { return value; }

private:
    // Must not start at 0: leading zero bytes would then leave the value at 0 and go unnoticed.
    uint64_t value = 14695981039346656037ull;
};
} // namespace

const Marker* CityLayout::FindMarker(const std::string& name) const
{
    // The first match wins if a name occurs twice. The pointer leads into the markers vector, so
    // it is valid only until that vector changes or the layout goes away.
    auto found =
        std::find_if(markers.begin(), markers.end(), [&](const Marker& m) { return m.name == name; });
    return found == markers.end() ? nullptr : &*found;
}

GroundRect CityLayout::RoadArea(const RoadSegment& road) const
{
    // The box reaches half a width past both nodes and so covers the crossings too: from (0, 0) to
    // (100, 0) with half width 6 it spans x -6 to 106 and z -6 to 6. A diagonal road would get its
    // whole bounding box.
    const Vector3& a = roadNodes[static_cast<size_t>(road.from)].position;
    const Vector3& b = roadNodes[static_cast<size_t>(road.to)].position;
    return {std::min(a.x, b.x) - roadHalfWidth, std::min(a.z, b.z) - roadHalfWidth,
            std::max(a.x, b.x) + roadHalfWidth, std::max(a.z, b.z) + roadHalfWidth};
}

uint64_t CityLayout::Checksum() const
{
    // Order counts: the same roads listed in another sequence give another digest.
    Digest digest;
    digest.Add(center);
    digest.Add(size);
    digest.Add(water);
    for (const RoadNode& node : roadNodes)
        digest.Add(node.position);
    for (const RoadSegment& road : roads)
    {
        digest.Add(road.from);
        digest.Add(road.to);
        digest.Add(road.lanesForward);
        digest.Add(road.lanesBackward);
    }
    for (const SidewalkNode& node : sidewalks)
    {
        digest.Add(node.position);
        for (int link : node.links)
            digest.Add(link);
    }
    for (const Block& block : blocks)
    {
        digest.Add(block.area);
        digest.Add(static_cast<int>(block.kind));
    }
    for (const Building& building : buildings)
    {
        digest.Add(building.footprint);
        digest.Add(building.height);
    }
    for (const Prop& prop : props)
    {
        digest.Add(static_cast<int>(prop.kind));
        digest.Add(prop.position);
        digest.Add(prop.yaw);
        digest.Add(prop.size);
    }
    for (const Marker& marker : markers)
    {
        for (char c : marker.name)
            digest.Add(static_cast<int>(c));
        digest.Add(marker.position);
    }
    return digest.Value();
}
