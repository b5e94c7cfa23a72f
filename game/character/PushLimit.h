#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <vector>

class CapsuleCollider;
class Rigidbody;
struct Collision;

// A body whose motor writes its velocity every step carries fresh momentum into whatever it leans
// on each step, as if it weighed without end: a walking man would slide a parked car down the
// street. Here he only keeps pace with a free body he meets, and pushes it with the force his
// feet's grip on the ground can give: a crate goes along, a car's friction holds it where it stands.
class PushLimit
{
public:
    // From the body's contact hooks: which free bodies it touched in the last step, and where.
    void Touched(const Collision& contact);
    void Parted(const Collision& contact);

    // The wanted velocity of own for a step of dt, its part into each free body cut to the pace that
    // body keeps under his push, which is applied to it; a body the capsule would run into within
    // the step he only reaches. Never turned back: a hero leaning on something that comes at him
    // meets it as a hero standing still would.
    Vector3 Push(const Vector3& wanted, const Rigidbody& own, const CapsuleCollider* capsule, float dt);

private:
    struct Touch
    {
        Ref<Rigidbody> body;
        Vector3 into;      // unit, from own toward the body
        Vector3 point;     // where they meet
        float gap = 0.0f;  // m left along into before they meet
        float time = 0.0f; // of the step that reported it
    };

    // The free body the capsule would run into within the step, if any.
    bool FindAhead(const Vector3& wanted, const Rigidbody& own, const CapsuleCollider& capsule, float dt,
                   Touch& found) const;
    Vector3 Lean(const Vector3& velocity, const Touch& touch, const Rigidbody& own, float dt) const;

    std::vector<Touch> touches;
};
