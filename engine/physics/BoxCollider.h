/*
 * Describes a box by its centre and full edge lengths in its object's space, one unit per side
 * until set. Size is checked on the way in, the centre is not.
 */
#pragma once

#include "engine/physics/Collider.h"

class BoxCollider : public Collider
{
public:
    void Reflect(FieldVisitor& visitor) override;
    ColliderShape GetShape() const override;

    const Vector3& GetCenter() const { return center; }
    void SetCenter(const Vector3& value);
    const Vector3& GetSize() const { return size; }
    void SetSize(const Vector3& value);

protected:
    void CheckShape() override;

private:
    Vector3 CheckedSize(const Vector3& value) const;

    Vector3 center;
    Vector3 size = Vector3::One;
};
