/*
 * Lays its rectangle over the city once, at creation: the city set in City, or else one found in
 * the scene, gives the side of the square and its centre.
 */
#include "game/ui/WorldSpaceForMiniMap.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/city/CityBuilder.h"

static const bool worldSpaceForMiniMapType =
    ComponentTypes::Register<WorldSpaceForMiniMap>("WorldSpaceForMiniMap");

void WorldSpaceForMiniMap::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("GizmoColor", GizmoColor);
    visitor.Field("City", City);
}

int WorldSpaceForMiniMap::GetExecutionPriority() const
{
    return -50;
}

void WorldSpaceForMiniMap::OnCreate()
{
    if (!City.Get())
        City = GetGameObject().GetScene().FindObjectOfType<CityBuilder>();
    CityBuilder* city = City.Get();
    // A scene without a city is no error: the rectangle keeps its own size and place.
    if (!city)
        return;
    RectTransform* rect = GetComponent<RectTransform>();
    if (!rect)
    {
        Log::Error("WorldSpaceForMiniMap on '", GetName(), "': no RectTransform to size to the city");
        return;
    }
    const CityLayout& layout = city->GetLayout();
    rect->SetSize(Vector2(layout.size, layout.size));
    const Vector3 place = GetTransform().GetPosition();
    // Only x and z come from the city: a centre at x 100, z 200 moves an object at height 5 to
    // (100, 5, 200).
    GetTransform().SetPosition(Vector3(layout.center.x, place.y, layout.center.z));
}
