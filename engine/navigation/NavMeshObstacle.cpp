/*
 * Keeps one box obstacle in the navigation world in step with its object. Enabling or switching
 * carving on places the box, the per-frame follow places it again once it has moved enough, and
 * disabling or switching carving off removes it. The obstacle id ties this together: zero means
 * nothing is placed, so the setters and the follow then leave the world alone.
 */
#include "engine/navigation/NavMeshObstacle.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/navigation/NavMeshSystem.h"

#include <cmath>

static const bool navMeshObstacleType = ComponentTypes::Register<NavMeshObstacle>("NavMeshObstacle");

namespace
{
// Re-carving rebuilds tiles; a box that only jitters (a parked car settling) keeps its carve.
constexpr float MoveThreshold = 0.1f; // metres
constexpr float TurnThreshold = 1.0f; // degrees

// A mirrored object has a negative scale: size 2 at scale -1.5 must still give an extent of 3.
Vector3 Absolute(const Vector3& v)
{
    return Vector3(std::fabs(v.x), std::fabs(v.y), std::fabs(v.z));
}
} // namespace

void NavMeshObstacle::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("center", center);
    visitor.Field("size", size);
    visitor.Field("carving", carving);
}

void NavMeshObstacle::SetCenter(const Vector3& value)
{
    center = value;
    if (obstacle)
        Place();
}

void NavMeshObstacle::SetSize(const Vector3& value)
{
    size = value;
    if (obstacle)
        Place();
}

// While disabled there is no system, so the value is only stored and OnEnable acts on it.
void NavMeshObstacle::SetCarving(bool value)
{
    carving = value;
    if (!carving)
        Unplace();
    else if (system)
        Place();
}

void NavMeshObstacle::OnEnable()
{
    system = &NavMeshSystem::Of(*this);
    system->Add(*this);
    if (carving)
        Place();
}

void NavMeshObstacle::OnDisable()
{
    // Must come before system is cleared, as the world is reached through it.
    Unplace();
    if (system)
        system->Remove(*this);
    system = nullptr;
}

void NavMeshObstacle::FollowObject()
{
    if (!obstacle)
        return;
    const Transform& transform = GetTransform();
    Vector3 at = transform.TransformPoint(center);
    float yaw = transform.GetEulerAngles().y;
    float turned = std::fabs(Mathf::DeltaAngle(placedYaw, yaw));
    // Drift is measured from the last placed pose, not the last frame, so slow movement adds up:
    // at 0.04 m a frame the third frame reaches 0.12 and re-places the box. Size has no threshold;
    // any change counts.
    if (Vector3::Distance(at, placedCenter) >= MoveThreshold || turned >= TurnThreshold ||
        Absolute(Vector3::Scale(size, transform.GetLossyScale())) != placedSize)
        Place();
}

void NavMeshObstacle::Place()
{
    if (!system)
        return;
    // Written as a negated "greater than" so that NaN is caught along with zero and negative
    // sizes.
    if (!(size.x > 0.0f && size.y > 0.0f && size.z > 0.0f))
    {
        Log::Error("NavMeshObstacle on '", GetName(), "': size (", size.x, ", ", size.y, ", ", size.z,
                   ") is not a box; using 1 x 1 x 1");
        size = Vector3::One;
    }
    const Transform& transform = GetTransform();
    placedCenter = transform.TransformPoint(center);
    placedSize = Absolute(Vector3::Scale(size, transform.GetLossyScale()));
    placedYaw = transform.GetEulerAngles().y;
    NavMeshWorld& world = system->GetWorld();
    // Moving keeps the existing id; a new one is requested only when nothing is placed.
    if (obstacle)
        world.MoveObstacle(obstacle, placedCenter, placedSize, placedYaw);
    else
        obstacle = world.AddObstacle(placedCenter, placedSize, placedYaw);
}

void NavMeshObstacle::Unplace()
{
    if (system && obstacle)
        system->GetWorld().RemoveObstacle(obstacle);
    obstacle = 0;
}
