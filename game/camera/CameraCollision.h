#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/camera/ViewCollision.h"

#include <memory>
#include <string>

class Camera;
class Config;
class SimpleCollision;
class SphericalCollision;
class TargetCollision;
class VolumetricCollision;

// Keeps the third-person camera out of walls. Each camera mode asks, once per update, how far the
// camera may stand behind its look point and how far the look point must pull back to the head;
// the algorithm ("Simple", "Spherical", "Volumetric") is chosen by the collision configuration's
// current mode. Very close to the hero the near clip plane shrinks so the view does not cut into him.
class CameraCollision : public Component
{
public:
    static constexpr float DistanceToSwitchNearClipPlanes = 2.0f;
    static constexpr float LowDistanceNearClipPlanes = 0.07f;

    // The one in the loaded scenes; none in a rig without collision.
    static CameraCollision* Find();

    CameraCollision();
    ~CameraCollision() override;

    // c: the look point, h: the hero's head, d: the view direction, distance: the wanted distance.
    void ProcessCollision(const Vector3& cameraTarget, const Vector3& targetHead, const Vector3& direction,
                          float distance, float& targetFactor, float& collisionDistance);
    float ProcessCollisionFromPelmor(const Vector3& cameraTarget, float distance);

    float GetRaycastTolerance() const;
    float GetClipSpeed() const;
    float GetTargetClipSpeed() const;
    float GetReturnSpeed() const;
    float GetReturnTargetSpeed() const;
    float GetHeadOffset() const;
    ViewCollision::CollisionClass GetCollisionClass(const Collider& collider) const;
    void SetCollisionConfig(const std::string& mode);
    const std::string& GetCollisionConfig() const;
    Config* Configuration() const { return config; }
    void Enable(bool status) { Enabled = status; }
    bool IsEnabled() const { return Enabled; }
    // The algorithm of that name; none for any other.
    ViewCollision* GetCollisionAlgorithm(const std::string& name) const;
    void ControllCameraNearClipPlanes(float collisionDistance);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    ViewCollision& CurrentAlgorithm();
    Camera* GetCamera() const;

    Ref<Camera> camera;
    Config* config = nullptr;
    std::unique_ptr<TargetCollision> targetCollision;
    std::unique_ptr<SimpleCollision> simpleCollision;
    std::unique_ptr<SphericalCollision> sphericalCollision;
    std::unique_ptr<VolumetricCollision> volumetricCollision;
    bool Enabled = true;
    float standartNeapClipPlane = 0.3f; // the configured near clip
    float cameraNearClipPlanes = 0.3f;  // the value last given to the camera
    std::string reportedProblem;        // the algorithm trouble last logged, so it is told once
};
