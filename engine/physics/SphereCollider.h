/*
 * A sphere collider kept as a centre and a radius; GetCenter returns a reference to the member, so
 * it shows later SetCenter calls too.
 */
#pragma once

#include "engine/physics/Collider.h"

class SphereCollider : public Collider
{
public:
    void Reflect(FieldVisitor& visitor) override;
    ColliderShape GetShape() const override;

    const Vector3& GetCenter() const { return center; }
    void SetCenter(const Vector3& value);
    float GetRadius() const { return radius; }
    void SetRadius(float value);

protected:
    void CheckShape() override;

private:
    static constexpr float DefaultRadius = 0.5f;

    Vector3 center;
    float radius = DefaultRadius;
};
