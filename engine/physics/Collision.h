#pragma once

#include "engine/math/Vector3.h"

#include <vector>

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint
{
    Vector3 point;
    Vector3 normal; // from the other collider toward this one
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
    float separation = 0.0f; // m; negative while the two overlap
};

// What a receiver of a collision hook learns about one contact pair. Seen from the receiver:
//   normal: from the other surface toward the receiver
//   relativeVelocity: other's linear velocity minus the receiver's, taken before the step's solve
//     (a static side counts 0), so an approaching pair has Dot(relativeVelocity, normal) > 0
//   impulse: what the solver applied to the receiver over the pair's contacts this step, N·s
// Pointers are for the duration of the hook.
struct Collision
{
    Collider* collider = nullptr;   // the other collider
    Rigidbody* rigidbody = nullptr; // the other collider's body, null for a static collider
    Vector3 relativeVelocity;
    Vector3 impulse;
    std::vector<ContactPoint> contacts; // empty in an exit

    GameObject* GetGameObject() const; // the other collider's object
    Transform* GetTransform() const;
    int GetContactCount() const { return int(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts[index]; }
};
