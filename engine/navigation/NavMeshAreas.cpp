/*
 * Maps area names to indices and back through one array whose positions are the indices, so its
 * order must match the header's constants.
 */
#include "engine/navigation/NavMeshAreas.h"

#include <array>

namespace
{
const std::array<const char*, 4> Names = {"Walkable", "Not Walkable", "Jump", "Water"};
}

int NavMeshAreas::GetAreaFromName(const std::string& name)
{
    for (size_t area = 0; area < Names.size(); ++area)
        if (name == Names[area])
            return static_cast<int>(area);
    return -1;
}

std::string NavMeshAreas::GetAreaName(int area)
{
    return area >= 0 && area < static_cast<int>(Names.size()) ? Names[area] : "";
}
