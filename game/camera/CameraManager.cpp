#include "game/camera/CameraManager.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/render/Camera.h"
#include "game/core/QualityManager.h"
#include "game/core/SectorManager.h"

static const bool cameraManagerType = ComponentTypes::Register<CameraManager>("CameraManager");

// The sector grid switches the city around the game camera.
static const bool sectorViewer = SectorManager::SetViewerLookup([]() -> Transform* {
    CameraManager* manager = FindInstance<CameraManager>({InstanceKind::FoundInScene, MissingInstance::Null});
    Camera* camera = manager ? manager->GetCamera() : nullptr;
    return camera ? &camera->GetTransform() : nullptr;
});

CameraManager& CameraManager::Instance()
{
    return *FindInstance<CameraManager>({InstanceKind::FoundInScene});
}

void CameraManager::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("camera", camera);
}

void CameraManager::OnCreate()
{
    if (!SingleInstance<CameraManager>::Exists())
        RegisterInstance(*this);
    // The quality level's camera setting reaches the camera through here.
    QualityManager::CameraOptimizationApplied.Add(*this, &CameraManager::SetCameraOptimization);
}

void CameraManager::OnDestroy()
{
    SingleInstance<CameraManager>::Unregister(*this);
}

Camera* CameraManager::GetCamera() const
{
    if (Camera* set = camera.Get())
        return set;
    if (Camera* own = GetComponent<Camera>())
        return own;
    return Camera::GetMain();
}
