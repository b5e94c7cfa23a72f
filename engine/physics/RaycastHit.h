#pragma once

#include "engine/math/Vector3.h"

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// One hit of a ray, sphere cast or line cast; a miss reads all zero and null. Pointers stay valid
// until the end of the frame.
struct RaycastHit
{
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f; // along the cast from its origin, m
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr; // the collider's body, null when static

    GameObject* GetGameObject() const; // the collider's object
    Transform* GetTransform() const;
    bool IsTrigger() const;
};
