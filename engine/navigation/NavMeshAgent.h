#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshAreas.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/navigation/NavMeshPath.h"

class NavMeshSystem;

// Plans a path over the navigation mesh and says where to go next. By default it only steers: it
// reads its position from its object every frame and never moves it, so whoever owns the body (a
// motor, a vehicle's wheels) walks along GetSteeringTarget or GetDesiredVelocity, and a teleport is
// simply a new position it plans on from. With updatePosition it moves its object along the path
// itself (demos, simple walkers).
//
// It plans again on its own when the mesh changes (a bake, an obstacle carving) and when its object
// has left the current leg of the path. Disabling it drops the path.
class NavMeshAgent : public Component
{
public:
    void Reflect(FieldVisitor& visitor) override;

    // False when the agent is disabled or off the mesh, or no path (not even a partial one) is found.
    bool SetDestination(const Vector3& target);
    const Vector3& GetDestination() const { return destination; }
    // Takes over a path planned elsewhere; false, dropping the current path, for an invalid one.
    bool SetPath(const NavMeshPath& value);
    // Plans from where the agent stands without following it: false when off the mesh or unreachable.
    bool CalculatePath(const Vector3& target, NavMeshPath& result);
    void ResetPath();
    bool HasPath() const;
    const NavMeshPath& GetPath() const { return path; }

    bool IsOnNavMesh() const { return onMesh; }
    bool IsStopped() const { return stopped; }
    void SetStopped(bool value); // a stopped agent keeps its path and wants no velocity
    // The next corner of the path; the agent's own position without a path.
    Vector3 GetSteeringTarget() const;
    // Towards the steering target at the agent's speed; zero when stopped, arrived or without a path.
    const Vector3& GetDesiredVelocity() const { return desiredVelocity; }
    // Walks the path ahead up to maxDistance; true when it stopped short (see NavMeshWorld).
    bool SamplePathPosition(int areaMask, float maxDistance, NavMeshHit& hit) const;

    float GetRadius() const { return radius; }
    void SetRadius(float value);
    float GetHeight() const { return height; }
    void SetHeight(float value);
    float GetSpeed() const { return speed; } // metres a second
    void SetSpeed(float value);
    float GetStoppingDistance() const { return stoppingDistance; }
    void SetStoppingDistance(float value);
    int GetAreaMask() const { return areaMask; }
    void SetAreaMask(int value) { areaMask = value; }
    bool GetUpdatePosition() const { return updatePosition; }
    void SetUpdatePosition(bool value) { updatePosition = value; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMeshSystem;

    void Step(float deltaTime); // the navigation system, once a frame
    void CheckValues();
    bool Locate(); // where on the mesh the object stands now
    bool Plan();
    bool IsOffTheLeg() const;
    void PassReachedCorners();
    void MoveAlong(float deltaTime);
    void Steer();
    float CornerReach() const;

    float radius = 0.5f;
    float height = 2.0f;
    float speed = 3.5f;            // metres a second
    float stoppingDistance = 0.0f; // metres short of the destination where it counts as arrived
    int areaMask = NavMeshAreas::AllAreas;
    bool updatePosition = false;

    NavMeshSystem* system = nullptr; // while enabled
    NavMeshPath path;
    size_t nextCorner = 0; // index of the steering target in the path's corners
    Vector3 destination;
    bool hasDestination = false;
    Vector3 meshPosition; // the point of the mesh under the object
    Vector3 desiredVelocity;
    bool onMesh = false;
    bool stopped = false;
};
