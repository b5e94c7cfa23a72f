#pragma once

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicMaterial.h"

#include <cstdint>
#include <vector>

class PhysicsWorld;
class Rigidbody;
struct ColliderNative;
struct RaycastHit;

// What a collider's shape is, in its own object's space before scale; the world builds the solver's
// shape from it whenever it changes.
struct ColliderShape
{
    enum class Kind
    {
        Box,
        Sphere,
        Capsule,
        Mesh,
    };

    Kind kind = Kind::Box;
    Vector3 center;
    Vector3 size = Vector3::One;                    // box
    float radius = 0.5f;                            // sphere, capsule
    float height = 2.0f;                            // capsule, end to end
    int direction = 1;                              // capsule axis: 0 x, 1 y, 2 z
    const std::vector<Vector3>* vertices = nullptr; // mesh
    const std::vector<int>* triangles = nullptr;    // mesh: three vertex indices each
    bool convex = false; // mesh: its convex hull (the only form a moving body may use)
};

// The base of every collider. A collider joins the world when enabled on an active object and
// leaves it when disabled, deactivated or destroyed. Without a Rigidbody on itself or an object above,
// it is static (it may still be moved through its transform); below a body it is part of that body,
// the nearest one above. Triggers report overlaps instead of colliding.
class Collider : public Component
{
public:
    void Reflect(FieldVisitor& visitor) override;

    bool IsTrigger() const { return isTrigger; }
    void SetTrigger(bool value);
    const PhysicMaterial& GetMaterial() const { return material; }
    void SetMaterial(const PhysicMaterial& value);

    // The body this collider belongs to, the nearest enabled one from its object up; null when static.
    Rigidbody* GetAttachedRigidbody() const;

    // World box around the collider as it is now (empty at the origin when it is not in the world).
    Bounds GetBounds() const;
    // The point of the world box nearest to position (position itself when inside).
    Vector3 ClosestPointOnBounds(const Vector3& position) const { return GetBounds().ClosestPoint(position); }

    virtual ColliderShape GetShape() const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Subclasses call it from every setter of a shape value: the new shape counts from the next step
    // or query.
    void ShapeChanged();
    // A document writes the shape's fields directly; a subclass checks them here, as its setters
    // do, before the collider joins the world.
    virtual void CheckShape() {}
    // A length the solver can build a shape from (finite, not negative); other values are logged,
    // naming the field, and give the fallback.
    float CheckedLength(const char* field, float value, float fallback) const;

private:
    friend class PhysicsWorld;

    PhysicsWorld* world = nullptr;
    ColliderNative* native = nullptr;
    std::uint32_t serial = 0; // given by the world on first entry, kept for the collider's life
    PhysicMaterial material;
    bool isTrigger = false;
};
