#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <string>

class Camera;
class CameraCollision;
class Config;
class InputManager;
class Transform;

// The base of every camera mode: what each needs (the followed target, the camera, the input
// channels, the camera collision, its configuration) and the steps they share. The camera manager
// calls the virtual steps; a mode never runs by itself.
class CameraMode : public Component
{
public:
    enum class Type
    {
        ThirdPerson = 0,
        ThirdPersonVehicle = 1,
        RTS = 2,
        RPG = 3,
        LookAt = 4,
        Orbit = 5,
        Dead = 6,
        FPS = 7,
        Debug = 8,
        None = 9,
        Shop = 10,
        Fly = 11,
        ThirdPersonBig = 12,
        Shark = 13,
        Aircraft = 14,
    };
    static const char* TypeName(Type type);

    void Reflect(FieldVisitor& visitor) override;

    virtual Type GetType() const = 0;
    // Binds the camera, input and collision and looks at the target; each activation runs it again.
    virtual void Init();
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    virtual void SetCameraTarget(Transform* target);
    // Selects a configuration mode; a name the configuration lacks is ignored.
    virtual void SetCameraConfigMode(const std::string& mode);
    virtual void Reset() {}
    virtual void GameUpdate();
    virtual void FixedStepUpdate() {}
    virtual void PostUpdate() {}

    Config* Configuration() const { return config; }
    Transform* GetTarget() const;
    const std::string& GetDefaultConfiguration() const { return DefaultConfiguration; }
    void SetDefaultConfiguration(std::string name) { DefaultConfiguration = std::move(name); }
    void EnableCollision(bool status);
    void EnableOrthoCamera(bool ortho);
    bool IsOrthoCamera() const;
    // The point the view pulls back to when something stands between the hero and the look point.
    Vector3 GetTargetHeadPos() const;
    // The camera distance, growing slower beyond 1 m: d / (ln d + 1).
    float GetZoomFactor() const;
    Vector3 GetCameraTargetPoint() const { return cameraTarget; }
    float GetTargetDistance() const { return targetDistance; }
    void SetInputDisabled(bool disabled) { disableInput = disabled; }

protected:
    // The configuration's "TargetOffset" in the camera's flattened forward and right and world up;
    // none when the key is missing or of another kind.
    Vector3 GetOffsetPos() const;

    Ref<Transform> Target;
    std::string DefaultConfiguration = "Default";
    bool EnableLiveGUI = false;

    CameraCollision* collision = nullptr; // null in a rig without one: the mode acts as with collision off
    InputManager* inputManager = nullptr;
    Ref<Camera> camera;
    Config* config = nullptr; // the subclass binds its own kind in Init
    Vector3 cameraTarget;     // the point looked at
    float targetDistance = 0.0f;
    bool disableInput = false;
};
