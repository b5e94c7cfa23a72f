/*
 * Describes a capsule in its object's space by centre, radius, height and axis. Bad values are
 * replaced by defaults, both in the setters and in CheckShape.
 */
#pragma once

#include "engine/physics/Collider.h"

class CapsuleCollider : public Collider
{
public:
    void Reflect(FieldVisitor& visitor) override;
    ColliderShape GetShape() const override;

    const Vector3& GetCenter() const { return center; }
    void SetCenter(const Vector3& value);
    float GetRadius() const { return radius; }
    void SetRadius(float value);
    float GetHeight() const { return height; } // end to end, at least twice the radius
    void SetHeight(float value);
    int GetDirection() const { return direction; } // 0 x, 1 y, 2 z
    void SetDirection(int value);

protected:
    void CheckShape() override;

private:
    // These serve both as initial values and as fallbacks, so a field left out of a document and
    // one with a refused value end up the same.
    static constexpr float DefaultRadius = 0.5f;
    static constexpr float DefaultHeight = 2.0f;
    static constexpr int DefaultDirection = 1; // y

    int CheckedDirection(int value) const;

    Vector3 center;
    float radius = DefaultRadius;
    float height = DefaultHeight;
    int direction = DefaultDirection;
};
