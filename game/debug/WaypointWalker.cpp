#include "game/debug/WaypointWalker.h"

#include "engine/animation/Animator.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/navigation/NavMeshAgent.h"

#include <cmath>

static const bool waypointWalkerType = ComponentTypes::Register<WaypointWalker>("WaypointWalker");

namespace
{
// Closer than this to the end of its path, across the ground, a walker has arrived.
constexpr float ArriveDistance = 0.3f;
// The animator's speed follows the walker's over this many seconds, so a start eases into the walk.
constexpr float SpeedDampTime = 0.1f;

Vector3 Flat(const Vector3& v)
{
    return {v.x, 0.0f, v.z};
}
} // namespace

void WaypointWalker::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("waypoints", waypoints);
    visitor.Field("paces", paces);
    visitor.Field("rest", rest);
    visitor.Field("turnSpeed", turnSpeed);
}

void WaypointWalker::OnUpdate()
{
    NavMeshAgent* agent = GetGameObject().GetComponent<NavMeshAgent>();
    if (!agent || waypoints.empty())
        return;
    float deltaTime = Time::DeltaTime();
    if (restLeft > 0.0f)
    {
        restLeft -= deltaTime;
        if (restLeft <= 0.0f)
            leg = (leg + 1) % static_cast<int>(waypoints.size());
    }
    else if (!walking)
    {
        agent->SetSpeed(paces.empty() ? 0.0f : paces[leg % paces.size()]);
        // Tried again each frame until it holds: the mesh is baked only once the scene has started.
        walking = agent->SetDestination(waypoints[leg]);
    }
    else if (!agent->HasPath())
    {
        walking = false; // lost to a change of the mesh: planned again next frame
    }
    else if (Flat(GetTransform().GetPosition() - agent->GetPath().GetCorners().back()).Magnitude() <=
             ArriveDistance)
    {
        agent->ResetPath();
        walking = false;
        restLeft = Mathf::Max(rest, deltaTime); // at least a frame standing, so the figure is seen to stop
    }

    Vector3 velocity = walking ? Flat(agent->GetDesiredVelocity()) : Vector3::Zero;
    Face(velocity, deltaTime);
    static const int speedId = Animator::StringToHash("Speed");
    if (Animator* animator = GetGameObject().GetComponent<Animator>())
        animator->SetFloat(speedId, velocity.Magnitude(), SpeedDampTime, deltaTime);
}

void WaypointWalker::Face(const Vector3& velocity, float deltaTime)
{
    if (velocity.SqrMagnitude() <= 0.0f)
        return;
    Transform& transform = GetTransform();
    transform.SetRotation(Quaternion::RotateTowards(
        transform.GetRotation(), Quaternion::LookRotation(velocity), turnSpeed * deltaTime));
}
