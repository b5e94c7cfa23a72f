/*
 * Keeps track of what lies under a character or vehicle by casting one ray straight down and
 * sorting the hits into ground and water by layer. OnCreate builds the layer mask, which every
 * later CheckSurface casts with. The heights persist between checks, so they mean something
 * current only while the matching state flag is set.
 */
#include "game/character/SurfaceSensor.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/Physics.h"
#include "engine/render/Debug.h"

#include <algorithm>

static const bool surfaceSensorType = ComponentTypes::Register<SurfaceSensor>("SurfaceSensor");

void SurfaceSensor::Reflect(FieldVisitor& visitor)
{
    WaterSensor::Reflect(visitor);
    visitor.Field("SurfaceLayerMask", SurfaceLayerMask);
    visitor.Field("TransformPositionOffset", TransformPositionOffset);
    visitor.Field("CheckingRayLenght", CheckingRayLenght);
}

void SurfaceSensor::OnCreate()
{
    WaterSensor::OnCreate();
    const LayerTable& layers = LayerTable::Project();
    mask = layers.NamedMask(SurfaceLayerMask);
    // A negative layer number cannot be shifted by, so the mask then stays as the named one.
    if (WaterLayerNumber >= 0)
        mask |= 1u << WaterLayerNumber;
    surfaceRaycastHits.reserve(MaxHits);
}

void SurfaceSensor::CheckSurface()
{
    currSurfaceStatePack.InWater = WaterTriggersCount() > 0;
    const Vector3 origin = GetTransform().GetPosition() + TransformPositionOffset;
    if (DebugLog)
        Debug::DrawRay(origin, Vector3::Down * CheckingRayLenght, Color::Blue);
    const int count = Physics::RaycastNonAlloc(origin, Vector3::Down, currentHits, CheckingRayLenght, mask);
    surfaceRaycastHits.assign(currentHits.begin(), currentHits.begin() + count);

    currSurfaceStatePack.AboveGround = false;
    currSurfaceStatePack.AboveWater = false;
    bool waterSeen = false;
    bool groundSeen = false;
    for (const RaycastHit& hit : surfaceRaycastHits)
    {
        const float height = hit.point.y;
        if (hit.collider->GetGameObject().GetLayer() == WaterLayerNumber)
        {
            // The first hit replaces the height of an earlier check and later ones can only raise
            // it: hits at 0.5 and 2.0 give 2.0, even if the last check ended at 6.0.
            if (!currSurfaceStatePack.InWater)
                waterHeight = waterSeen ? std::max(waterHeight, height) : height;
            waterSeen = true;
            currSurfaceStatePack.AboveWater = true;
            continue;
        }
        groundHeight = groundSeen ? std::max(groundHeight, height) : height;
        groundSeen = true;
        currSurfaceStatePack.AboveGround = true;
    }
    if (currSurfaceStatePack.InWater)
        currSurfaceStatePack.AboveWater = false; // inside water the volume's own height stands
}
