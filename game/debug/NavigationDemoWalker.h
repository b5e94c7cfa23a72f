#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

#include <vector>

class Animator;
class NavMeshAgent;

// A figure of the navigation demo: walks its agent from point to point over the baked mesh, resting
// at each, every other leg at a run, and tells its animator how fast it goes ("Speed"), so the figure
// switches between idle, walk and run. Needs a NavMeshAgent that moves its object (updatePosition)
// and an Animator on the same object.
class NavigationDemoWalker : public Component
{
public:
    void Reflect(FieldVisitor& visitor) override;

    bool IsResting() const { return resting; }
    int GetLegs() const { return legs; } // legs started so far

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void StartLeg();
    void Face(const Vector3& velocity);

    std::vector<Vector3> points;
    float walkSpeed = 1.6f; // metres a second
    float runSpeed = 5.0f;
    float rest = 1.5f; // seconds at each point

    NavMeshAgent* agent = nullptr; // same object: lives as long as this component
    Animator* animator = nullptr;
    size_t next = 0;
    float restLeft = 0.0f;
    int legs = 0;
    bool resting = true;
};
