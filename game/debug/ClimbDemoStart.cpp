/*
 * Places the hero once, on the first fixed step, before the closest tall building, measuring from
 * the city's PlayerStart marker and not from where he stands. If the marker or a suitable building
 * can't be found, it logs an error and leaves him untouched. Otherwise he is moved through his
 * rigid body when he has one, or through his transform, and the current camera mode is reset last,
 * so it starts from his new pose.
 */
#include "game/debug/ClimbDemoStart.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Instance.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "game/camera/CameraManager.h"
#include "game/city/CityBuilder.h"

#include <limits>

static const bool climbDemoStartType = ComponentTypes::Register<ClimbDemoStart>("ClimbDemoStart");

void ClimbDemoStart::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("MinHeight", MinHeight);
    visitor.Field("Lift", Lift);
    visitor.Field("StandOff", StandOff);
}

void ClimbDemoStart::OnFixedUpdate()
{
    if (placed)
        return;
    // Set before the lookups, so a failed search is logged once and not tried again on every step.
    placed = true;
    const GameObject* city = GetGameObject().GetScene().Find("City");
    const CityBuilder* builder = city ? city->GetComponent<CityBuilder>() : nullptr;
    const Marker* start = builder ? builder->GetLayout().FindMarker("PlayerStart") : nullptr;
    if (!start)
    {
        Log::Error("ClimbDemoStart: no city with a \"PlayerStart\" marker; the hero stays where he is");
        return;
    }
    float best = std::numeric_limits<float>::max();
    Vector3 facade;
    Vector3 outward;
    for (const Building& building : builder->GetLayout().buildings)
    {
        if (building.height < MinHeight)
            continue;
        const GroundRect& rect = building.footprint;
        // Clamping the marker into the footprint gives the rectangle's closest point: for x from
        // 10 to 30 and a marker at x 4, with z inside the range, the point lies at x 10, 6 m away.
        const Vector3 nearest(Mathf::Clamp(start->position.x, rect.minX, rect.maxX), 0.0f,
                              Mathf::Clamp(start->position.z, rect.minZ, rect.maxZ));
        const Vector3 away(start->position.x - nearest.x, 0.0f, start->position.z - nearest.z);
        const float distance = away.Magnitude();
        // A marker inside the footprint is at distance zero and gives no direction to stand off
        // in, so that building is skipped, which also keeps the division below from dividing by
        // zero.
        if (distance <= 0.0f || distance >= best)
            continue;
        best = distance;
        facade = nearest;
        outward = away / distance;
    }
    if (best == std::numeric_limits<float>::max())
    {
        Log::Error("ClimbDemoStart: no building of ", MinHeight, " m or more; the hero stays where he is");
        return;
    }
    const Vector3 place = facade + outward * StandOff + Vector3::Up * Lift;
    const Quaternion facing = Quaternion::LookRotation(-outward, Vector3::Up);
    if (Rigidbody* body = GetComponent<Rigidbody>())
    {
        body->SetPosition(place);
        body->SetRotation(facing);
        body->SetVelocity(Vector3::Zero);
    }
    else
        GetTransform().SetPositionAndRotation(place, facing);
    // The view kept the heading he started with: behind him now, or it looks at the facade from the
    // side, pressed against it by its collision.
    if (CameraManager* cameras = FindInstance<CameraManager>({InstanceKind::FoundInScene, MissingInstance::Null}))
        if (CameraMode* view = cameras->GetCurrentCameraMode())
            view->Reset();
}
