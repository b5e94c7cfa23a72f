/*
 * Keeps an agent's path and turns it into a steering target and a velocity. Each step finds the
 * mesh point under the object, plans again if the path is out of date or the object has left its
 * leg, passes the corners already reached, optionally moves the object, and finally works out the
 * velocity. Those stages share meshPosition, path and nextCorner, so their order matters: Locate
 * comes before anything that measures or plans, and Steer comes last. Whenever the path has
 * corners, nextCorner is a valid index into them.
 */
#include "engine/navigation/NavMeshAgent.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshSystem.h"

#include <algorithm>
#include <cmath>

static const bool navMeshAgentType = ComponentTypes::Register<NavMeshAgent>("NavMeshAgent");

namespace
{
// A corner counts as reached this close (or within a fifth of the agent's radius, if larger): a
// walker steered by hand rarely passes a corner exactly.
constexpr float MinCornerReach = 0.1f;
// An object this far off the leg it walks (or two radii, if larger) was moved elsewhere: plan anew.
constexpr float MinLegDeviation = 1.0f;

float FlatDistance(const Vector3& a, const Vector3& b)
{
    float dx = a.x - b.x;
    float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// Projects the point onto the segment and clamps to its ends, ignoring height. From (0, 0) to (10,
// 0) in x and z, the point (12, 3) projects to 1.2, is clamped to 1 and lies about 3.6 away. A
// segment of zero length counts as its start point.
float FlatDistanceToSegment(const Vector3& point, const Vector3& from, const Vector3& to)
{
    float dx = to.x - from.x;
    float dz = to.z - from.z;
    float lengthSquared = dx * dx + dz * dz;
    float along =
        lengthSquared > 0.0f ? ((point.x - from.x) * dx + (point.z - from.z) * dz) / lengthSquared : 0.0f;
    along = std::clamp(along, 0.0f, 1.0f);
    return FlatDistance(point, Vector3(from.x + dx * along, point.y, from.z + dz * along));
}
} // namespace

void NavMeshAgent::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("radius", radius);
    visitor.Field("height", height);
    visitor.Field("speed", speed);
    visitor.Field("stoppingDistance", stoppingDistance);
    visitor.Field("areaMask", areaMask);
    visitor.Field("updatePosition", updatePosition);
}

bool NavMeshAgent::SetDestination(const Vector3& target)
{
    if (!system || !Locate())
        return false;
    // Callers chasing a target set it every frame or step; a path that already ends there and is
    // still good is kept rather than planned again.
    bool keep = hasDestination && path.GetStatus() == NavMeshPathStatus::PathComplete &&
                system->GetWorld().IsCurrent(path) && !IsOffTheLeg() &&
                FlatDistance(target, path.GetCorners().back()) <= CornerReach() &&
                std::fabs(target.y - path.GetCorners().back().y) <= height;
    // Stored even when the path is kept, so a later replan aims at the newest target rather than
    // the old end.
    destination = target;
    hasDestination = true;
    return keep || Plan();
}

bool NavMeshAgent::SetPath(const NavMeshPath& value)
{
    if (!system || value.GetStatus() == NavMeshPathStatus::PathInvalid || value.GetCorners().empty())
    {
        ResetPath();
        return false;
    }
    path = value;
    // Corner 0 is where the path starts, so steering begins at corner 1, or at 0 if there is no
    // other.
    nextCorner = std::min<size_t>(1, path.GetCorners().size() - 1);
    destination = path.GetCorners().back();
    hasDestination = true;
    Step(0.0f); // a path from an older mesh, or from elsewhere, is planned anew from here
    return HasPath();
}

bool NavMeshAgent::CalculatePath(const Vector3& target, NavMeshPath& result)
{
    if (!system || !Locate())
    {
        result.ClearCorners();
        return false;
    }
    return system->GetWorld().CalculatePath(meshPosition, target, areaMask, result);
}

void NavMeshAgent::ResetPath()
{
    path.ClearCorners();
    nextCorner = 0;
    hasDestination = false;
    desiredVelocity = Vector3::Zero;
}

bool NavMeshAgent::HasPath() const
{
    return !path.GetCorners().empty() && path.GetStatus() != NavMeshPathStatus::PathInvalid;
}

void NavMeshAgent::SetStopped(bool value)
{
    stopped = value;
    // Refreshes the velocity now, so callers need not wait for the next step to see it.
    Steer();
}

Vector3 NavMeshAgent::GetSteeringTarget() const
{
    return HasPath() ? path.GetCorners()[nextCorner] : meshPosition;
}

bool NavMeshAgent::SamplePathPosition(int mask, float maxDistance, NavMeshHit& hit) const
{
    if (!system || !HasPath())
    {
        // Without a path the answer is the same as for a walk that stopped short, with a blank
        // hit.
        hit = NavMeshHit{};
        return true;
    }
    // From where the agent is: what it has walked is behind it.
    return system->GetWorld().SamplePathPosition(path, meshPosition, mask, maxDistance, hit);
}

void NavMeshAgent::SetRadius(float value)
{
    radius = value;
    CheckValues();
}

void NavMeshAgent::SetHeight(float value)
{
    height = value;
    CheckValues();
}

void NavMeshAgent::SetSpeed(float value)
{
    speed = value;
    CheckValues();
}

void NavMeshAgent::SetStoppingDistance(float value)
{
    stoppingDistance = value;
    CheckValues();
}

void NavMeshAgent::OnEnable()
{
    CheckValues(); // a document writes the fields directly
    system = &NavMeshSystem::Of(*this);
    system->Add(*this);
    Locate();
}

void NavMeshAgent::OnDisable()
{
    ResetPath();
    if (system)
        system->Remove(*this);
    system = nullptr;
    onMesh = false;
}

void NavMeshAgent::CheckValues()
{
    // The test asks for good values rather than bad ones, so NaN, which fails both comparisons,
    // also gets the fallback.
    auto check = [this](float& value, float fallback, const char* what, bool zeroAllowed) {
        if (value > 0.0f || (zeroAllowed && value == 0.0f))
            return;
        Log::Error("NavMeshAgent on '", GetName(), "': ", what, " ", value, " is not usable, using ",
                   fallback);
        value = fallback;
    };
    check(radius, 0.5f, "radius", false);
    check(height, 2.0f, "height", false);
    check(speed, 0.0f, "speed", true);
    check(stoppingDistance, 0.0f, "stopping distance", true);
}

void NavMeshAgent::Step(float deltaTime)
{
    if (!Locate())
    {
        desiredVelocity = Vector3::Zero; // the path is kept: it goes on once the agent is back on the mesh
        return;
    }
    if (hasDestination && (!system->GetWorld().IsCurrent(path) || IsOffTheLeg()))
        Plan();
    PassReachedCorners();
    if (updatePosition && deltaTime > 0.0f && !stopped && HasPath())
        MoveAlong(deltaTime);
    Steer();
}

// The search reaches the larger of the height and the diameter, 2 m by default, and takes any
// area, so an agent standing on ground outside its own mask still counts as on the mesh. Off the
// mesh, meshPosition keeps its last value.
bool NavMeshAgent::Locate()
{
    NavMeshHit hit;
    onMesh =
        system && system->GetWorld().SamplePosition(GetTransform().GetPosition(), hit,
                                                    std::max(height, radius * 2.0f), NavMeshAreas::AllAreas);
    if (onMesh)
        meshPosition = hit.position;
    return onMesh;
}

bool NavMeshAgent::Plan()
{
    bool found = system->GetWorld().CalculatePath(meshPosition, destination, areaMask, path);
    // An empty path must not reach size() - 1, which would wrap round to a huge index.
    nextCorner = std::min<size_t>(1, path.GetCorners().size() > 0 ? path.GetCorners().size() - 1 : 0);
    PassReachedCorners();
    Steer();
    return found;
}

bool NavMeshAgent::IsOffTheLeg() const
{
    if (!HasPath())
        return false;
    const std::vector<Vector3>& corners = path.GetCorners();
    const Vector3& from = corners[nextCorner > 0 ? nextCorner - 1 : 0];
    // With a radius of 0.5 this is 1 m; with 0.8 it is 1.6 m.
    float allowed = std::max(MinLegDeviation, radius * 2.0f);
    return FlatDistanceToSegment(meshPosition, from, corners[nextCorner]) > allowed;
}

float NavMeshAgent::CornerReach() const
{
    return std::max(MinCornerReach, radius * 0.2f);
}

void NavMeshAgent::PassReachedCorners()
{
    if (!HasPath())
        return;
    const std::vector<Vector3>& corners = path.GetCorners();
    // The last corner is never passed, which keeps the index valid; arrival there is decided in
    // Steer.
    while (nextCorner + 1 < corners.size() &&
           FlatDistance(meshPosition, corners[nextCorner]) <= CornerReach())
        ++nextCorner;
}

void NavMeshAgent::MoveAlong(float deltaTime)
{
    const std::vector<Vector3>& corners = path.GetCorners();
    // At speed 4 and 0.1 s the budget is 0.4 m: a corner 0.3 m away is rounded and the remaining
    // 0.1 m goes into the next leg.
    float budget = speed * deltaTime;
    Vector3 at = meshPosition;
    // Round corners within one step's reach instead of stopping at each.
    while (budget > 0.0f)
    {
        const Vector3& corner = corners[nextCorner];
        float toCorner = Vector3::Distance(at, corner);
        if (toCorner > budget)
        {
            at = Vector3::MoveTowards(at, corner, budget);
            break;
        }
        at = corner;
        budget -= toCorner;
        if (nextCorner + 1 >= corners.size())
            break;
        ++nextCorner;
    }
    Transform& transform = GetTransform();
    // The object keeps its height above the mesh (a root above the feet).
    transform.SetPosition(at + (transform.GetPosition() - meshPosition));
    // Steer measures from meshPosition, which is out of date once the object has moved.
    Locate();
}

void NavMeshAgent::Steer()
{
    // Cleared first, so each early return below leaves the agent wanting no movement.
    desiredVelocity = Vector3::Zero;
    if (stopped || !onMesh || !HasPath())
        return;
    const std::vector<Vector3>& corners = path.GetCorners();
    bool last = nextCorner + 1 >= corners.size();
    Vector3 toward = corners[nextCorner] - meshPosition;
    if (last && FlatDistance(meshPosition, corners[nextCorner]) <= std::max(stoppingDistance, CornerReach()))
        return; // arrived
    float length = toward.Magnitude();
    if (length > 0.0f)
        desiredVelocity = toward * (speed / length);
}
