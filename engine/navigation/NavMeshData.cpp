#include "engine/navigation/NavMeshData.h"

NavMeshData::~NavMeshData()
{
    dtFreeTileCache(tileCache); // before the helpers it points to, which go with the members
    dtFreeNavMesh(mesh);
}
