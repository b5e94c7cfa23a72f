#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Camera;

// The game's single camera rig: it names the camera every game system follows, and whether the
// camera follows in the physics step (fixedUpdateOptimization, the cheaper way the lowest quality
// level asks for).
class CameraManager : public Component
{
public:
    // The manager stored at creation, else the first in the loaded scenes; throws
    // "CameraManager is not initialized" when there is none.
    static CameraManager& Instance();

    void Reflect(FieldVisitor& visitor) override;
    // The scene's camera, else the camera on the manager's own object, else the main camera. Needs no
    // hook of the rig to have run, so a system may ask while the scene is still being created.
    Camera* GetCamera() const;
    void SetCameraOptimization(bool value) { fixedUpdateOptimization = value; }
    bool IsCameraOptimized() const { return fixedUpdateOptimization; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    Ref<Camera> camera;
    bool fixedUpdateOptimization = false;
};
