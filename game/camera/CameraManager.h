#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/camera/CameraMode.h"
#include "game/camera/CameraTransform.h"

#include <map>
#include <string>

class Camera;
class Transform;

// The one camera of the game and its modes. The manager keeps the rig's camera modes by type, drives
// the current one (per physics step, per frame after the input refresh, and after all per-frame work,
// when the mode places the camera) and hides every change of mode behind a smoothed transition.
// The rest of the game talks to the camera only through here.
//
// It runs after everything else in each pass: its creation activates the start mode, which reads the
// configurations, the collision and the input that must have been created first; its after-update
// places the camera once the frame's movers are done.
class CameraManager : public Component
{
public:
    // The manager stored at creation, else the first in the loaded scenes; throws
    // "CameraManager is not initialized" when there is none.
    static CameraManager& Instance();
    static inline Vector3 PointBounds{0.1f, 0.1f, 0.1f}; // the box IsInCameraFrustrum tests

    void Reflect(FieldVisitor& visitor) override;
    int GetExecutionPriority() const override { return 10000; }

    // The scene's camera, else the camera on the manager's own object, else the main camera. Needs no
    // hook of the rig to have run, so a system may ask while the scene is still being created.
    Camera* GetCamera() const;
    void SetCamera(Camera* value);
    void SetActivateModeOnStart(CameraMode* mode) { ActivateModeOnStart = mode; }
    CameraMode* GetActivateModeOnStart() const { return ActivateModeOnStart.Get(); }
    void SetCameraOptimization(bool value) { fixedUpdateOptimization = value; }
    bool IsCameraOptimized() const { return fixedUpdateOptimization; }

    // Adds the mode under its type and hides its object; a second mode of one type is refused.
    void RegisterMode(CameraMode& mode);
    // Switches modes; the current mode (or none again) changes nothing. Returns the current mode.
    CameraMode* SetMode(CameraMode* mode, bool fast = false);
    CameraMode* SetMode(CameraMode::Type type, bool fast = false);
    // Throws "Camera Manager not contains moode for '<type>' mode type." for a type with no mode.
    CameraMode& GetCameraModeByType(CameraMode::Type type) const;
    // The mode of that type; null in a rig without one.
    CameraMode* FindCameraModeByType(CameraMode::Type type) const;
    CameraMode* GetCurrentCameraMode() const { return currMode.Get(); }
    CameraMode* ResetCameraMode() { return SetMode(ActivateModeOnStart.Get(), false); }
    void SetCameraTarget(Transform* target);
    Transform* GetCameraTarget() const { return CameraTarget.Get(); }
    void SetDefaultConfiguration(CameraMode::Type type, const std::string& configuration);
    // Selects a configuration mode on the current camera mode.
    void SetCameraConfigMode(const std::string& mode);
    void SetCameraStatus(bool shown);

    Event<>::ListenerId RegisterTransitionCallback(std::function<void()> callback);
    void UnregisterTransitionCallback(Event<>::ListenerId id) { finishedCallbak.Remove(id); }
    bool IsInTransition() const { return transition; }
    bool IsFastTranslation() const { return FastTranslation; }
    float TransitionSpeed() const { return FastTranslation ? FastTransitionSpeed : NormalTransitionSpeed; }
    float TransitionTimeMax() const
    {
        return FastTranslation ? FastTransitionTimeMax : NormalTransitionTimeMax;
    }

    // Whether a small box at the point touches the camera's view.
    bool IsInCameraFrustrum(const Vector3& point) const;
    void Initialize() {}

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnFixedUpdate() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    Ref<Camera> camera;
    float NormalTransitionSpeed = 0.5f;   // smoothing time, s
    float NormalTransitionTimeMax = 1.0f; // longest transition, s
    float FastTransitionSpeed = 0.2f;
    float FastTransitionTimeMax = 0.5f;
    bool FastTranslation = false;
    Ref<CameraMode> ActivateModeOnStart;
    Ref<Transform> CameraTarget;

    std::map<CameraMode::Type, Ref<CameraMode>> cameraModes;
    bool transition = false;
    Ref<CameraMode> currMode;
    CameraTransform oldModeTransform;
    Event<> finishedCallbak;
    bool fixedUpdateOptimization = false;
};
