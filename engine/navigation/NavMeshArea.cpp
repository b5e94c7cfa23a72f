/*
 * Registers the component, shows its area name to field visitors and looks the name up on each
 * GetAreaIndex call, so nothing is cached.
 */
#include "engine/navigation/NavMeshArea.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMeshAreas.h"

static const bool navMeshAreaType = ComponentTypes::Register<NavMeshArea>("NavMeshArea");

void NavMeshArea::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("area", area);
}

int NavMeshArea::GetAreaIndex() const
{
    int index = NavMeshAreas::GetAreaFromName(area);
    // Index 0 is Walkable, a real hit, so only a negative means missing.
    if (index >= 0)
        return index;
    Log::Error("NavMeshArea on '", GetName(), "': no area \"", area, "\" in the table; baked as Walkable");
    return NavMeshAreas::Walkable;
}
