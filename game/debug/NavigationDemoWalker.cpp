/*
 * Switches between two states, resting and under way. When the rest runs out, StartLeg picks the
 * speed and the next point; arrival or the loss of the path brings the rest back. The velocity of
 * that state then drives both the animator and the turn of the figure.
 */
#include "game/debug/NavigationDemoWalker.h"

#include "engine/animation/Animator.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/navigation/NavMeshAgent.h"

static const bool navigationDemoWalkerType =
    ComponentTypes::Register<NavigationDemoWalker>("NavigationDemoWalker");

namespace
{
constexpr float SpeedDamping = 0.1f;    // seconds: the animator's speed follows the walk this smoothly
constexpr float ArrivalDistance = 0.3f; // metres
constexpr float TurnRate = 8.0f;        // share of the remaining turn per second
} // namespace

void NavigationDemoWalker::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("points", points);
    visitor.Field("walkSpeed", walkSpeed);
    visitor.Field("runSpeed", runSpeed);
    visitor.Field("rest", rest);
}

void NavigationDemoWalker::OnStart()
{
    agent = GetComponent<NavMeshAgent>();
    animator = GetComponent<Animator>();
    if (!agent || !animator || points.empty())
    {
        Log::Error("NavigationDemoWalker on '", GetName(),
                   "': needs a NavMeshAgent, an Animator and points; it stays put");
        // OnUpdate uses both pointers unchecked and StartLeg divides by the number of points, so
        // neither may run in this state.
        SetEnabled(false);
        return;
    }
    restLeft = rest;
}

void NavigationDemoWalker::OnUpdate()
{
    float delta = Time::DeltaTime();
    if (resting)
    {
        restLeft -= delta;
        if (restLeft <= 0.0f)
            StartLeg();
    }
    else if (Vector3::Distance(GetTransform().GetPosition(), agent->GetDestination()) <= ArrivalDistance ||
             !agent->HasPath())
    {
        // A missing path ends the leg as arrival does, so the figure rests and tries the next
        // point rather than waiting for ever.
        resting = true;
        restLeft = rest;
    }
    Vector3 velocity = resting ? Vector3::Zero : agent->GetDesiredVelocity();
    animator->SetFloat("Speed", velocity.Magnitude(), SpeedDamping, delta);
    Face(velocity);
}

void NavigationDemoWalker::StartLeg()
{
    // Leg 0 walks, leg 1 runs, leg 2 walks again.
    agent->SetSpeed(legs % 2 == 0 ? walkSpeed : runSpeed);
    if (!agent->SetDestination(points[next]))
        Log::Warning("NavigationDemoWalker on '", GetName(), "': no way to point ", next);
    // Moves on even if no way was found; three points go 0, 1, 2, 0.
    next = (next + 1) % points.size();
    ++legs;
    resting = false;
}

void NavigationDemoWalker::Face(const Vector3& velocity)
{
    Vector3 flat(velocity.x, 0.0f, velocity.z);
    // The limit is squared: below 0.1 m/s, and so at rest, there is no direction worth facing and
    // the figure keeps its last one.
    if (flat.SqrMagnitude() < 0.01f)
        return;
    Transform& transform = GetTransform();
    // A frame of 0.02 s takes 0.16 of the turn still left, so the figure eases into its direction.
    transform.SetRotation(Quaternion::Slerp(transform.GetRotation(), Quaternion::LookRotation(flat),
                                            TurnRate * Time::DeltaTime()));
}
