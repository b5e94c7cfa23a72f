#pragma once

#include "engine/math/Vector3.h"

#include <cstdint>
#include <string>
#include <vector>

// The city as data: roads, sidewalks, blocks, buildings, props and named places, all in world metres
// on the ground plane (y = 0 is the street surface). The builder turns it into objects; the road graph,
// the GPS and the pedestrian paths are derived from it rather than measured back from geometry.

// A flat axis-aligned rectangle on the ground, x and z in world metres.
struct GroundRect
{
    float minX = 0.0f;
    float minZ = 0.0f;
    float maxX = 0.0f;
    float maxZ = 0.0f;

    float Width() const { return maxX - minX; }
    float Depth() const { return maxZ - minZ; }
    float CenterX() const { return (minX + maxX) * 0.5f; }
    float CenterZ() const { return (minZ + maxZ) * 0.5f; }
    bool Overlaps(const GroundRect& other) const
    {
        return minX < other.maxX && other.minX < maxX && minZ < other.maxZ && other.minZ < maxZ;
    }
    bool Contains(float x, float z) const { return x >= minX && x <= maxX && z >= minZ && z <= maxZ; }
    GroundRect Inset(float margin) const
    {
        return {minX + margin, minZ + margin, maxX - margin, maxZ - margin};
    }
};

// A crossing or a bend of the road network.
struct RoadNode
{
    Vector3 position;
    std::vector<int> segments; // indices into CityLayout::roads
};

// A stretch of road between two nodes. "Forward" runs from node `from` to node `to`.
struct RoadSegment
{
    int from = 0;
    int to = 0;
    int lanesForward = 2;
    int lanesBackward = 2;
    bool ring = false; // part of the ring road around the city

    bool IsOneWay() const { return lanesForward == 0 || lanesBackward == 0; }
};

// A point of the pedestrian network: the corners of the blocks' sidewalks.
struct SidewalkNode
{
    Vector3 position;
    std::vector<int> links; // indices of linked sidewalk nodes
};

enum class BlockKind
{
    Buildings,
    Park,
    Harbour,
};

struct Block
{
    GroundRect area; // inside the sidewalks
    BlockKind kind = BlockKind::Buildings;
};

struct Building
{
    GroundRect footprint;
    float height = 6.0f;
    int block = 0;
    bool hasRescueVolume = false; // tall enough that a hero could end up stuck inside
};

enum class PropKind
{
    LampPost,
    Bench,
    Bin,
    Hydrant,
    Tree,
    BusShelter,
    Ramp,
    Stairs,
    Pier,
};

struct Prop
{
    PropKind kind = PropKind::LampPost;
    Vector3 position;
    float yaw = 0.0f; // degrees about the up axis
    Vector3 size;     // extents of the prop's box, metres (width, height, depth before the yaw)
};

// A named place the game looks up: the hero's start, the respawn points.
struct Marker
{
    std::string name;
    Vector3 position;
    float yaw = 0.0f;
};

struct CityLayout
{
    Vector3 center;             // the city's centre, which is the sector grid's centre too
    float size = 0.0f;          // side of the square city, metres
    float roadHalfWidth = 0.0f; // from the road's axis to the kerb
    float sidewalkWidth = 0.0f;
    GroundRect water; // the harbour basin; its surface is at y = 0
    std::vector<RoadNode> roadNodes;
    std::vector<RoadSegment> roads;
    std::vector<SidewalkNode> sidewalks;
    std::vector<Block> blocks;
    std::vector<Building> buildings;
    std::vector<Prop> props;
    std::vector<Marker> markers;

    const Marker* FindMarker(const std::string& name) const;
    // The strip a road covers from kerb to kerb, sidewalks excluded.
    GroundRect RoadArea(const RoadSegment& road) const;
    // A digest of every number in the layout, so a test can tell two cities apart cheaply.
    uint64_t Checksum() const;
};
