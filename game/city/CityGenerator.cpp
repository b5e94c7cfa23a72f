/*
 * Computes the city as plain data from a CityConfig: streets first, then the blocks between them,
 * then the buildings, props, markers and walking lines that depend on those blocks. The steps
 * share one Builder, which writes into the CityLayout being returned and keeps the street axes in
 * columns and rows. They also share one seeded random stream, so adding, removing or reordering a
 * draw changes everything drawn after it for the same seed. Most steps index into lists filled by
 * earlier ones, so the order in Generate matters.
 */
#include "game/city/CityGenerator.h"

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"

#include <algorithm>
#include <cmath>

namespace
{
// Lots larger than this on either side are split again, so blocks read as several buildings.
constexpr float MaxLotSide = 38.0f;
// Each split doubles the lots at most, so a block ends up with no more than 2 * 2 * 2 = 8
// buildings, even if some are still wider than MaxLotSide.
constexpr int MaxSplitDepth = 3;
// Buildings stand back from the sidewalk so props and pedestrians have room along the façades.
constexpr float BuildingSetback = 1.0f;
constexpr int BusShelterCount = 4;
constexpr int PierCount = 3;
constexpr float PierLength = 40.0f;
constexpr float PierWidth = 6.0f;
constexpr float PierDeckHeight = 1.0f;
constexpr float QuayWidth = 5.0f;

struct Street
{
    float offset; // the axis' distance from the centre along the crossing direction
    bool ring;
};

// Holds references to the configuration and the layout, so both must outlive it. The axes in
// columns and rows are relative to the city's centre and in ascending order, which Cell and the
// road directions rely on.
struct Builder
{
    const CityConfig& config;
    CityLayout& city;
    Random random;
    std::vector<Street> columns; // roads of constant x, west to east
    std::vector<Street> rows;    // roads of constant z, south to north
    float corridorHalf = 0.0f;   // axis to the far edge of the sidewalk

    Builder(const CityConfig& c, CityLayout& layout) : config(c), city(layout), random(c.seed) {}

    float Half() const { return config.size * 0.5f; }
    float Ring() const { return Half() - config.ringInset; }
    bool HasHarbour() const { return config.harbourWidth > 0.0f; }

    void LayStreets()
    {
        // Inner streets stop at least half a pitch short of the ring, so that no sliver of a block
        // is left at the edge. With the defaults this is floor((490 - 50) / 100) = 4, which gives
        // axes from -400 to 400.
        int reach = static_cast<int>(std::floor((Ring() - config.blockPitch * 0.5f) / config.blockPitch));
        float eastLimit = HasHarbour() ? Half() - config.harbourWidth : Ring();
        columns.push_back({-Ring(), true});
        rows.push_back({-Ring(), true});
        for (int k = -reach; k <= reach; ++k)
        {
            float offset = static_cast<float>(k) * config.blockPitch;
            if (offset <= eastLimit)
                columns.push_back({offset, false});
            rows.push_back({offset, false});
        }
        // With the defaults the harbour starts at 500 - 90 = 410, so the axis at 400 is the last
        // one kept and becomes the ring's east side. That leaves 10 columns but 11 rows, because
        // the north and south ring roads are always added.
        if (HasHarbour())
            columns.back().ring = true; // the quay road closes the ring on the harbour side
        else
            columns.push_back({Ring(), true});
        rows.push_back({Ring(), true});
    }

    // Matches the row-by-row order in which BuildRoadNetwork appends the nodes. With 10 columns,
    // column 3 of row 2 is node 23.
    int NodeIndex(size_t column, size_t row) const { return static_cast<int>(row * columns.size() + column); }

    void AddRoad(int from, int to, bool ring)
    {
        RoadSegment road;
        road.from = from;
        road.to = to;
        road.lanesForward = config.lanesPerDirection;
        road.lanesBackward = config.lanesPerDirection;
        road.ring = ring;
        // The index is taken before the road is appended, so it is the position the road is about
        // to get. Both end nodes list the segment, which lets a search leave a crossing in either
        // direction.
        city.roadNodes[static_cast<size_t>(from)].segments.push_back(static_cast<int>(city.roads.size()));
        city.roadNodes[static_cast<size_t>(to)].segments.push_back(static_cast<int>(city.roads.size()));
        city.roads.push_back(road);
    }

    void BuildRoadNetwork()
    {
        for (const Street& row : rows)
            for (const Street& column : columns)
                city.roadNodes.push_back({city.center + Vector3(column.offset, 0.0f, row.offset), {}});
        // Segments run from the lower axis to the higher one, so "forward" means north on a column
        // and east on a row. MakeOneWayStreets depends on this to give a whole street one
        // direction.
        for (size_t c = 0; c < columns.size(); ++c)
            for (size_t r = 0; r + 1 < rows.size(); ++r)
                AddRoad(NodeIndex(c, r), NodeIndex(c, r + 1), columns[c].ring);
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c + 1 < columns.size(); ++c)
                AddRoad(NodeIndex(c, r), NodeIndex(c + 1, r), rows[r].ring);
    }

    // A few inner streets carry all their lanes one way, alternating in direction, so a driver must
    // plan a route instead of always taking the straight line.
    void MakeOneWayStreets()
    {
        struct Candidate
        {
            bool isColumn;
            size_t index;
        };
        std::vector<Candidate> candidates;
        for (size_t c = 0; c < columns.size(); ++c)
            if (!columns[c].ring)
                candidates.push_back({true, c});
        for (size_t r = 0; r < rows.size(); ++r)
            if (!rows[r].ring)
                candidates.push_back({false, r});
        // Stops early when no inner streets are left. A picked street leaves the list, so it
        // cannot be picked again and have its direction turned round.
        for (int picked = 0; picked < config.oneWayStreets && !candidates.empty(); ++picked)
        {
            size_t choice = static_cast<size_t>(random.Range(0, static_cast<int>(candidates.size())));
            Candidate street = candidates[choice];
            candidates.erase(candidates.begin() + static_cast<long>(choice));
            bool forward = picked % 2 == 0;
            for (RoadSegment& road : city.roads)
            {
                const Vector3& a = city.roadNodes[static_cast<size_t>(road.from)].position;
                const Vector3& b = city.roadNodes[static_cast<size_t>(road.to)].position;
                // The exact float comparison below works because this is the same sum of offset
                // and centre that produced the node positions. Calculating the axis in another way
                // could miss by a rounding error.
                float axis = street.isColumn ? columns[street.index].offset + city.center.x
                                             : rows[street.index].offset + city.center.z;
                // Both ends have to lie on the axis; a road that merely crosses the street has one
                // end on it and must keep its lanes.
                bool onStreet = street.isColumn ? (a.x == axis && b.x == axis) : (a.z == axis && b.z == axis);
                if (!onStreet)
                    continue;
                int lanes = config.lanesPerDirection;
                // The street keeps lanesPerDirection lanes one way and none the other, so with the
                // default of 2 a road with 2 + 2 lanes becomes 2 + 0 or 0 + 2.
                road.lanesForward = forward ? lanes : 0;
                road.lanesBackward = forward ? 0 : lanes;
            }
        }
    }

    // The land between four roads, without their lanes and sidewalks. It needs a next column and a
    // next row, so the last of either is not a valid argument. With the defaults, axes at 0 and
    // 100 and a corridorHalf of 10 give a block from 10 to 90.
    GroundRect Cell(size_t column, size_t row) const
    {
        return {city.center.x + columns[column].offset + corridorHalf,
                city.center.z + rows[row].offset + corridorHalf,
                city.center.x + columns[column + 1].offset - corridorHalf,
                city.center.z + rows[row + 1].offset - corridorHalf};
    }

    void LayBlocks()
    {
        size_t blockColumns = columns.size() - 1;
        size_t blockRows = rows.size() - 1;
        // The park takes an inner block near the middle, never one on the ring.
        size_t parkColumn =
            static_cast<size_t>(random.Range(2, std::max(3, static_cast<int>(blockColumns) - 2)));
        // The upper bound is exclusive and at least 3, so the range is never empty. The default 10
        // block rows give 2 to 7, and the 9 block columns give 2 to 6.
        size_t parkRow = static_cast<size_t>(random.Range(2, std::max(3, static_cast<int>(blockRows) - 2)));
        for (size_t r = 0; r < blockRows; ++r)
            for (size_t c = 0; c < blockColumns; ++c)
            {
                bool park = c == parkColumn && r == parkRow;
                // Blocks are stored row by row, and LinkSidewalks finds them again by r *
                // blockColumns + c. The harbour is therefore appended after the grid, where it
                // shifts no index.
                city.blocks.push_back({Cell(c, r), park ? BlockKind::Park : BlockKind::Buildings});
            }
        if (HasHarbour())
        {
            float quayEdge = city.center.x + columns.back().offset + corridorHalf;
            city.blocks.push_back(
                {{quayEdge, city.center.z - Half(), city.center.x + Half(), city.center.z + Half()},
                 BlockKind::Harbour});
            // The harbour block starts at the far edge of the quay road's sidewalk and the water
            // QuayWidth further east: 400 + 10 = 410 and 415 with the defaults. Without a harbour
            // this rectangle is left unset.
            city.water = {quayEdge + QuayWidth, city.center.z - Half(), city.center.x + Half(),
                          city.center.z + Half()};
        }
    }

    float BuildingHeight(const GroundRect& lot)
    {
        float dx = lot.CenterX() - city.center.x;
        float dz = lot.CenterZ() - city.center.z;
        // Falls from 1 at the centre to 0 at half the city's size, and squaring it gathers the
        // towers in the middle. With the defaults, a lot 250 m out has a centrality of 0.5, so its
        // tallest building is 6 + 114 * 0.25 = 34.5 m and the random factor takes it down to about
        // 12 m.
        float centrality = std::max(0.0f, 1.0f - std::sqrt(dx * dx + dz * dz) / Half());
        float tallest = config.minBuildingHeight +
                        (config.maxBuildingHeight - config.minBuildingHeight) * centrality * centrality;
        float height = tallest * random.Range(0.35f, 1.0f);
        // Near the edge the random factor would push heights below the minimum, for instance 6 *
        // 0.5 = 3, so they are lifted back to it.
        height = std::clamp(height, config.minBuildingHeight, config.maxBuildingHeight);
        return std::round(height * 2.0f) * 0.5f; // half-metre storeys keep roofs tidy
    }

    void SplitLot(const GroundRect& lot, int block, int depth)
    {
        bool wide = lot.Width() >= lot.Depth();
        float side = wide ? lot.Width() : lot.Depth();
        // The longer side decides, so once it is short enough the other one is too. Height is
        // drawn only for finished lots, and from the footprint after the setback.
        if (side <= MaxLotSide || depth >= MaxSplitDepth)
        {
            GroundRect footprint = lot.Inset(BuildingSetback);
            float height = BuildingHeight(footprint);
            city.buildings.push_back({footprint, height, block, height >= config.rescueHeight});
            return;
        }
        // The cut stays between 35% and 65% of the side, and half the alley is taken from each
        // part. An 80 m side cut at 40 with a 5 m alley leaves two lots of 37.5 m.
        float cut = random.Range(0.35f, 0.65f) * side;
        float gap = config.alleyWidth * 0.5f;
        GroundRect first = lot;
        GroundRect second = lot;
        if (wide)
        {
            first.maxX = lot.minX + cut - gap;
            second.minX = lot.minX + cut + gap;
        }
        else
        {
            first.maxZ = lot.minZ + cut - gap;
            second.minZ = lot.minZ + cut + gap;
        }
        SplitLot(first, block, depth + 1);
        SplitLot(second, block, depth + 1);
    }

    void RaiseBuildings()
    {
        for (size_t b = 0; b < city.blocks.size(); ++b)
            if (city.blocks[b].kind == BlockKind::Buildings)
                SplitLot(city.blocks[b].area, static_cast<int>(b), 0);
    }

    void AddProp(PropKind kind, float x, float z, float yaw, Vector3 size, float y = 0.0f)
    {
        city.props.push_back({kind, Vector3(x, y, z), yaw, size});
    }

    // Lamps stand at the kerb every few metres; street furniture sits at random spots near the
    // façades, where it does not block the walking line along the middle of the sidewalk.
    void FurnishSidewalks(const Block& block)
    {
        const GroundRect& a = block.area;
        // Distances outwards from the block's edge, which is also the inner edge of the sidewalk.
        // With a 3 m sidewalk, lamps stand 2.6 m out and furniture 0.6 m out, on either side of
        // the walking line at 1.5 m.
        float kerb = config.sidewalkWidth - 0.4f;
        float facade = 0.6f;
        struct Side
        {
            float x0, z0, x1, z1; // along the block's edge
            float outX, outZ;     // towards the road
        };
        const Side sides[] = {
            {a.minX, a.minZ, a.maxX, a.minZ, 0.0f, -1.0f},
            {a.maxX, a.minZ, a.maxX, a.maxZ, 1.0f, 0.0f},
            {a.maxX, a.maxZ, a.minX, a.maxZ, 0.0f, 1.0f},
            {a.minX, a.maxZ, a.minX, a.minZ, -1.0f, 0.0f},
        };
        for (const Side& side : sides)
        {
            float length = std::hypot(side.x1 - side.x0, side.z1 - side.z0);
            float ux = (side.x1 - side.x0) / length;
            float uz = (side.z1 - side.z0) / length;
            // The angle of the outward direction, measured from +z towards +x: 180 on the south
            // side, 90 on the east, 0 on the north and -90 on the west.
            float yaw = std::atan2(side.outX, side.outZ) * Mathf::Rad2Deg;
            // Starting half a spacing in keeps lamps off the corners. An 80 m side with a spacing
            // of 25 gets them at 12.5, 37.5 and 62.5.
            for (float along = config.lampSpacing * 0.5f; along < length; along += config.lampSpacing)
                AddProp(PropKind::LampPost, side.x0 + ux * along + side.outX * kerb,
                        side.z0 + uz * along + side.outZ * kerb, yaw, Vector3(0.25f, 6.0f, 0.25f));
            const PropKind furniture[] = {PropKind::Bench, PropKind::Bin, PropKind::Hydrant};
            const Vector3 sizes[] = {Vector3(1.8f, 0.9f, 0.6f), Vector3(0.6f, 1.0f, 0.6f),
                                     Vector3(0.35f, 0.8f, 0.35f)};
            // The upper bound is exclusive, so each side gets one or two pieces. In the loop, kind
            // indexes furniture and sizes alike, so the two arrays must keep the same order.
            int count = random.Range(1, 3);
            for (int i = 0; i < count; ++i)
            {
                int kind = random.Range(0, 3);
                float along = random.Range(4.0f, length - 4.0f);
                float out = kind == 2 ? kerb : facade; // hydrants stand at the kerb for the fire trucks
                AddProp(furniture[kind], side.x0 + ux * along + side.outX * out,
                        side.z0 + uz * along + side.outZ * out, yaw + 180.0f, sizes[kind]);
            }
        }
    }

    void PlantPark(const Block& block)
    {
        const GroundRect& a = block.area;
        // An 80 m park gets 7 by 7 trees. The limits leave room for the jitter of 2.5 m: a trunk's
        // centre stays at least 1.5 m inside the edge, and neighbours in a row stay at least 6 m
        // apart.
        for (float x = a.minX + 6.0f; x < a.maxX - 4.0f; x += 11.0f)
            for (float z = a.minZ + 6.0f; z < a.maxZ - 4.0f; z += 11.0f)
            {
                float jitterX = random.Range(-2.5f, 2.5f);
                float jitterZ = random.Range(-2.5f, 2.5f);
                float height = random.Range(5.0f, 9.0f);
                AddProp(PropKind::Tree, x + jitterX, z + jitterZ, 0.0f, Vector3(0.8f, height, 0.8f));
            }
        // Ramps to jump from and stairs to climb: the park is the hero's playground.
        AddProp(PropKind::Ramp, a.CenterX() - 15.0f, a.CenterZ(), 90.0f, Vector3(6.0f, 2.5f, 12.0f));
        AddProp(PropKind::Ramp, a.CenterX() + 15.0f, a.CenterZ(), 270.0f, Vector3(6.0f, 2.5f, 12.0f));
        AddProp(PropKind::Stairs, a.CenterX(), a.CenterZ() + 18.0f, 0.0f, Vector3(4.0f, 3.0f, 6.0f));
    }

    void FurnishCity()
    {
        for (const Block& block : city.blocks)
        {
            if (block.kind == BlockKind::Harbour)
                continue;
            FurnishSidewalks(block);
            if (block.kind == BlockKind::Park)
                PlantPark(block);
        }
        std::vector<size_t> shelterBlocks;
        for (size_t b = 0; b < city.blocks.size(); ++b)
            if (city.blocks[b].kind == BlockKind::Buildings)
                shelterBlocks.push_back(b);
        // A chosen block leaves the list, so no two shelters share one, and a city with fewer
        // building blocks simply gets fewer shelters. Each stands at the middle of its block's
        // south sidewalk.
        for (int i = 0; i < BusShelterCount && !shelterBlocks.empty(); ++i)
        {
            size_t choice = static_cast<size_t>(random.Range(0, static_cast<int>(shelterBlocks.size())));
            const GroundRect& a = city.blocks[shelterBlocks[choice]].area;
            shelterBlocks.erase(shelterBlocks.begin() + static_cast<long>(choice));
            AddProp(PropKind::BusShelter, a.CenterX(), a.minZ - config.sidewalkWidth * 0.5f, 180.0f,
                    Vector3(4.0f, 2.6f, 1.5f));
        }
    }

    void BuildHarbour()
    {
        if (!HasHarbour())
            return;
        float quay = city.water.minX;
        // Dividing by one more than the number of piers leaves a full gap at both ends. A 1000 m
        // city gets piers at -250, 0 and 250 from the centre.
        float spacing = config.size / static_cast<float>(PierCount + 1);
        for (int i = 1; i <= PierCount; ++i)
        {
            float z = city.center.z - Half() + spacing * static_cast<float>(i);
            // The yaw of 90 turns the pier's length to run east from the quay. Its marker sits on
            // the deck 3 m before the far end: the default pier spans 415 to 455, with the marker
            // at 452.
            AddProp(PropKind::Pier, quay + PierLength * 0.5f, z, 90.0f,
                    Vector3(PierWidth, PierDeckHeight, PierLength), 0.0f);
            city.markers.push_back(
                {"Port" + std::to_string(i), Vector3(quay + PierLength - 3.0f, PierDeckHeight, z), 270.0f});
        }
    }

    // A sidewalk's walking line runs along the middle of the sidewalk around each block; at every
    // crossing it continues to the facing corners of the neighbouring blocks.
    void LinkSidewalks()
    {
        size_t blockColumns = columns.size() - 1;
        size_t blockRows = rows.size() - 1;
        float walk = config.sidewalkWidth * 0.5f;
        // Four nodes per block, in the order the first loop below appends them, so city.sidewalks
        // must be empty when this step begins.
        auto corner = [&](size_t c, size_t r, int k) {
            return static_cast<int>((r * blockColumns + c) * 4 + k);
        };
        auto link = [&](int a, int b) {
            city.sidewalks[static_cast<size_t>(a)].links.push_back(b);
            city.sidewalks[static_cast<size_t>(b)].links.push_back(a);
        };
        for (size_t r = 0; r < blockRows; ++r)
            for (size_t c = 0; c < blockColumns; ++c)
            {
                // A negative inset grows the block by half a sidewalk, which puts the corners on
                // the walking line.
                GroundRect a = city.blocks[r * blockColumns + c].area.Inset(-walk);
                // corners 0 south-west, 1 south-east, 2 north-east, 3 north-west
                city.sidewalks.push_back({Vector3(a.minX, 0.0f, a.minZ), {}});
                city.sidewalks.push_back({Vector3(a.maxX, 0.0f, a.minZ), {}});
                city.sidewalks.push_back({Vector3(a.maxX, 0.0f, a.maxZ), {}});
                city.sidewalks.push_back({Vector3(a.minX, 0.0f, a.maxZ), {}});
            }
        // A second pass is needed because a block links to its east and north neighbours, whose
        // nodes come later in the list.
        for (size_t r = 0; r < blockRows; ++r)
            for (size_t c = 0; c < blockColumns; ++c)
            {
                for (int k = 0; k < 4; ++k)
                    link(corner(c, r, k), corner(c, r, (k + 1) % 4));
                // Only the east and north neighbours are handled here. Since link writes both
                // directions, treating west and south as well would store each crossing twice.
                if (c + 1 < blockColumns)
                {
                    link(corner(c, r, 1), corner(c + 1, r, 0));
                    link(corner(c, r, 2), corner(c + 1, r, 3));
                }
                if (r + 1 < blockRows)
                {
                    link(corner(c, r, 3), corner(c, r + 1, 0));
                    link(corner(c, r, 2), corner(c, r + 1, 1));
                }
            }
    }

    // A point on the sidewalk along the block's west edge, which is the east side of the given
    // column's road. The distance along counts north from the block's south edge, not from the
    // crossing.
    Vector3 OnSidewalk(size_t column, size_t row, float along) const
    {
        GroundRect a = Cell(column, row);
        return Vector3(a.minX - config.sidewalkWidth * 0.5f, 0.0f, a.minZ + along);
    }

    void PlaceMarkers()
    {
        // The hero starts on the sidewalk beside the central avenue, looking up the street.
        size_t middleColumn = 0;
        // The central axis is found by its offset because the middle index is not reliable for
        // columns: the harbour cuts off the east side. Comparing with 0 is exact, as the offset
        // comes from multiplying the pitch by k = 0.
        for (size_t c = 0; c < columns.size(); ++c)
            if (columns[c].offset == 0.0f)
                middleColumn = c;
        size_t middleRow = rows.size() / 2;
        // With the defaults this is 8.5 m east and 10 + 20 = 30 m north of the city's centre.
        city.markers.push_back({"PlayerStart", OnSidewalk(middleColumn, middleRow, 20.0f), 0.0f});
        city.markers.push_back({"HospitalRessurectPoint", OnSidewalk(1, middleRow, 30.0f), 0.0f});
        city.markers.push_back({"PoliceRessurectPoint", OnSidewalk(middleColumn, 1, 30.0f), 0.0f});
    }
};
} // namespace

CityLayout CityGenerator::Generate(const CityConfig& config, const Vector3& center)
{
    CityLayout city;
    city.center = center;
    city.size = config.size;
    city.roadHalfWidth = static_cast<float>(config.lanesPerDirection) * config.laneWidth;
    city.sidewalkWidth = config.sidewalkWidth;
    Builder builder(config, city);
    // Must be set before LayBlocks, since every block is measured from it. The defaults give 2 *
    // 3.5 + 3 = 10 m.
    builder.corridorHalf = city.roadHalfWidth + config.sidewalkWidth;
    builder.LayStreets();
    builder.BuildRoadNetwork();
    builder.MakeOneWayStreets();
    builder.LayBlocks();
    builder.RaiseBuildings();
    builder.FurnishCity();
    builder.BuildHarbour();
    builder.LinkSidewalks();
    builder.PlaceMarkers();
    return city;
}
