/*
 * Starts one routine that waits, puts the user mark on the minimap and, if asked, waits again and
 * enlarges the map.
 */
#include "game/debug/MapDemoMark.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/ui/MiniMap.h"

static const bool mapDemoMarkType = ComponentTypes::Register<MapDemoMark>("MapDemoMark");

void MapDemoMark::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("Point", Point);
    visitor.Field("Delay", Delay);
    visitor.Field("OpenFullMap", OpenFullMap);
    visitor.Field("FullMapDelay", FullMapDelay);
}

void MapDemoMark::OnStart()
{
    StartRoutine(Show());
}

Routine MapDemoMark::Show()
{
    co_await Wait::Seconds(Delay);
    MiniMap* map = MiniMap::Instance();
    if (!map || !map->MiniMapCamera.Get())
    {
        Log::Error("MapDemoMark on '", GetName(), "': the scene has no map to mark");
        co_return;
    }
    // LocateUserMark takes the offset from the minimap camera, so the camera's place is read after
    // the wait, when the mark is set.
    map->LocateUserMark(Point - map->MiniMapCamera->GetTransform().GetPosition());
    if (!OpenFullMap)
        co_return;
    // Both delays count from the start: with 1 and 12, 11 seconds are left.
    co_await Wait::Seconds(FullMapDelay - Delay);
    map->ChangeMapSize(true);
}
