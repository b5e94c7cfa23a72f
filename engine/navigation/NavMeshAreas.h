#pragma once

#include <string>

// The area table: every kind of ground has an index, and an area mask has bit (1 << index) set for
// each kind a query may use. Indices come from this table by name, never as bare numbers in content.
class NavMeshAreas
{
public:
    static constexpr int Walkable = 0;
    static constexpr int NotWalkable = 1; // rasterised as solid, never part of the mesh
    static constexpr int Jump = 2;
    static constexpr int Water = 3;
    static constexpr int Count = 16; // a Detour polygon carries 16 flag bits, one per area
    static constexpr int AllAreas = -1;

    static int GetAreaFromName(const std::string& name); // -1 for a name not in the table
    static std::string GetAreaName(int area);            // empty for an index not in the table
    static bool IsValid(int area) { return area >= 0 && area < Count; }
};
