/*
 * Runs the rig's camera modes, one at a time. Creation collects the modes around the manager by
 * type, hides them and activates the start mode. The updates then drive the current mode: its
 * fixed step, the input refresh, its frame step, and a late step in which it places the camera. A
 * change of mode snapshots the old view, and while `transition` is set each late update blends
 * from that snapshot toward the mode's pose, before the effects are applied. Without a current
 * mode the updates do nothing.
 */
#include "game/camera/CameraManager.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/math/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "game/camera/EffectManager.h"
#include "game/controls/InputManager.h"
#include "game/core/QualityManager.h"
#include "game/core/SectorManager.h"

#include <stdexcept>

static const bool cameraManagerType = ComponentTypes::Register<CameraManager>("CameraManager");

// The sector grid switches the city around the game camera.
static const bool sectorViewer = SectorManager::SetViewerLookup([]() -> Transform* {
    // Asked anew at each lookup, with null instead of a throw, so a scene without a manager just
    // has no viewer.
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
    visitor.Field("NormalTransitionSpeed", NormalTransitionSpeed);
    visitor.Field("NormalTransitionTimeMax", NormalTransitionTimeMax);
    visitor.Field("FastTransitionSpeed", FastTransitionSpeed);
    visitor.Field("FastTransitionTimeMax", FastTransitionTimeMax);
    visitor.Field("ActivateModeOnStart", ActivateModeOnStart);
    visitor.Field("CameraTarget", CameraTarget);
}

void CameraManager::OnCreate()
{
    // The first manager keeps the registration; a later one does not replace it.
    if (!SingleInstance<CameraManager>::Exists())
        RegisterInstance(*this);
    // The quality level's camera setting reaches the camera through here.
    QualityManager::CameraOptimizationApplied.Add(*this, &CameraManager::SetCameraOptimization);
    // A rig with no modes (a demo's plain camera) follows nothing and needs no target.
    Transform* parent = GetTransform().GetParent();
    // Modes are siblings of the manager, or its children when it has no parent.
    Transform& holder = parent ? *parent : GetTransform();
    for (std::size_t i = 0; i < holder.GetChildCount(); ++i)
        if (CameraMode* mode = holder.GetChild(i).GetGameObject().GetComponent<CameraMode>())
            RegisterMode(*mode);
    // With a parent, the manager's own object was already visited as one of the holder's children;
    // without one, a mode on it has to be added here.
    if (!parent)
        if (CameraMode* own = GetComponent<CameraMode>())
            RegisterMode(*own);
    if (cameraModes.empty())
        return;
    if (!CameraTarget.Get())
    {
        Log::Warning("Empty CameraTarget! Creating dummy one...");
        CameraTarget = &GetGameObject().GetScene().CreateGameObject("DummyTarget").GetTransform();
    }
    // No mode is current yet, so this starts no transition and the first view appears at once.
    SetMode(ActivateModeOnStart.Get(), false);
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

void CameraManager::SetCamera(Camera* value)
{
    camera = value;
}

void CameraManager::RegisterMode(CameraMode& mode)
{
    // emplace leaves an existing entry alone. Registering the same mode again is harmless, and an
    // entry whose mode is gone is taken over below.
    auto [entry, added] = cameraModes.emplace(mode.GetType(), Ref<CameraMode>(&mode));
    if (!added && entry->second.Get() != &mode)
    {
        if (entry->second.Get())
        {
            Log::Error("CameraManager on '", GetName(), "': '", mode.GetName(), "' is a second mode of type ",
                       CameraMode::TypeName(mode.GetType()), "; keeping '", entry->second->GetName(), "'");
            return;
        }
        entry->second = &mode;
    }
    mode.GetGameObject().SetActive(false);
}

CameraMode* CameraManager::SetMode(CameraMode* mode, bool fast)
{
    CameraMode* current = currMode.Get();
    if (mode == current)
        return current;
    FastTranslation = fast;
    if (current)
    {
        // The old mode is told while its object is still active.
        current->OnDeactivate();
        current->GetGameObject().SetActive(false);
        // The snapshot is taken before the new mode can move the camera; taken later, the blend
        // would start from the wrong view.
        if (Camera* view = GetCamera())
            oldModeTransform.Take(*view);
        transition = true;
    }
    // Set before the hooks below, so a hook that asks for the current mode gets the new one.
    // Switching to none stops here with `transition` still set, and the blend goes on from the
    // same snapshot once a mode is set again.
    currMode = mode;
    if (!mode)
        return nullptr;
    // The target is handed over before Init and activation, so those can already use it.
    mode->SetCameraTarget(CameraTarget.Get());
    mode->Init();
    mode->GetGameObject().SetActive(true);
    mode->OnActivate();
    mode->Reset();
    return mode;
}

CameraMode* CameraManager::SetMode(CameraMode::Type type, bool fast)
{
    // A missing type throws here, before anything is switched, so the current mode stays.
    return SetMode(&GetCameraModeByType(type), fast);
}

CameraMode* CameraManager::FindCameraModeByType(CameraMode::Type type) const
{
    auto found = cameraModes.find(type);
    return found == cameraModes.end() ? nullptr : found->second.Get();
}

CameraMode& CameraManager::GetCameraModeByType(CameraMode::Type type) const
{
    CameraMode* mode = FindCameraModeByType(type);
    if (!mode)
        throw std::runtime_error(std::string("Camera Manager not contains moode for '") +
                                 CameraMode::TypeName(type) + "' mode type.");
    return *mode;
}

void CameraManager::SetCameraTarget(Transform* target)
{
    // Kept for modes activated later as well; SetMode passes it on to each.
    CameraTarget = target;
    if (CameraMode* mode = currMode.Get())
        mode->SetCameraTarget(target);
}

void CameraManager::SetDefaultConfiguration(CameraMode::Type type, const std::string& configuration)
{
    GetCameraModeByType(type).SetDefaultConfiguration(configuration);
}

void CameraManager::SetCameraConfigMode(const std::string& mode)
{
    if (CameraMode* current = currMode.Get())
        current->SetCameraConfigMode(mode);
}

void CameraManager::SetCameraStatus(bool shown)
{
    if (Camera* view = GetCamera())
        view->GetGameObject().SetActive(shown);
}

Event<>::ListenerId CameraManager::RegisterTransitionCallback(std::function<void()> callback)
{
    return finishedCallbak.Add(std::move(callback));
}

bool CameraManager::IsInCameraFrustrum(const Vector3& point) const
{
    const Camera* view = GetCamera();
    return view && Frustum::TestPlanesAABB(view->CalculateFrustumPlanes(), Bounds(point, PointBounds));
}

void CameraManager::OnFixedUpdate()
{
    if (CameraMode* mode = currMode.Get(); mode && !fixedUpdateOptimization)
        mode->FixedStepUpdate();
}

void CameraManager::OnUpdate()
{
    CameraMode* mode = currMode.Get();
    if (!mode)
        return;
    // Replaces the call in OnFixedUpdate, which the same flag turns off, so the fixed step runs in
    // one place or the other: once per frame here, however many physics steps the frame had.
    if (fixedUpdateOptimization)
        mode->FixedStepUpdate();
    InputManager::Instance().GameUpdate(); // the channels are fresh before any mode reads them
    mode->GameUpdate();
}

void CameraManager::OnLateUpdate()
{
    CameraMode* mode = currMode.Get();
    if (!mode)
        return;
    // A paused frame does not place the camera.
    if (Time::DeltaTime() > 0.0f)
        mode->PostUpdate();
    if (transition)
        if (Camera* view = GetCamera())
        {
            // Interpolate returns whether the blend is still running. The flag is cleared before
            // the callbacks run, so one that asks IsInTransition gets false.
            transition = oldModeTransform.Interpolate(*view, TransitionSpeed(), TransitionTimeMax());
            if (!transition)
                finishedCallbak.Raise();
        }
    // Last, so that effects lie over the blended pose and the blend does not overwrite them.
    if (EffectManager* effects = EffectManager::Instance())
        effects->PostUpdate();
}
