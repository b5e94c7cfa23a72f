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

private:
    Vector3 center;
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
};
