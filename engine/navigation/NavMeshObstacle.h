#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

class NavMeshSystem;

// A box that carves the navigation mesh where it stands (parked cars, barriers), also while it moves:
// paths and agents plan around it from the frame after it appears or moves. Centre and size are in
// the object's space, so the box turns about the vertical axis and scales with the object.
class NavMeshObstacle : public Component
{
public:
    void Reflect(FieldVisitor& visitor) override;

    const Vector3& GetCenter() const { return center; }
    void SetCenter(const Vector3& value);
    const Vector3& GetSize() const { return size; }
    void SetSize(const Vector3& value);
    bool IsCarving() const { return carving; }
    void SetCarving(bool value);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMeshSystem;

    void FollowObject(); // the navigation system, once a frame
    void Place();
    void Unplace();

    Vector3 center;
    Vector3 size = Vector3::One;
    bool carving = true;
    NavMeshSystem* system = nullptr; // while enabled
    int obstacle = 0;                // the world's id while carving
    Vector3 placedCenter;            // world pose last handed to the world
    Vector3 placedSize;
    float placedYaw = 0.0f;
};
