/*
 * Keeps the camera from passing through walls. ProcessCollision first finds how far the followed
 * point may stand from the head, then how far the camera may stand from that point, and lastly
 * picks a near clip plane to suit the distance. The second step uses the algorithm selected in the
 * config, with the simple one as the fallback. OnCreate has to run before the rest, since it sets
 * up the config and the algorithms that they use unchecked.
 */
#include "game/camera/CameraCollision.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CollisionConfig.h"
#include "game/camera/CollisionKeys.h"
#include "game/camera/SimpleCollision.h"
#include "game/camera/SphericalCollision.h"
#include "game/camera/TargetCollision.h"
#include "game/camera/VolumetricCollision.h"

static const bool cameraCollisionType = ComponentTypes::Register<CameraCollision>("CameraCollision");

CameraCollision* CameraCollision::Find()
{
    return FindInstance<CameraCollision>({InstanceKind::FoundInScene, MissingInstance::Null});
}

// Defined here, where the algorithm classes are complete, as a unique_ptr needs when it deletes
// what it holds.
CameraCollision::CameraCollision() = default;
CameraCollision::~CameraCollision() = default;

void CameraCollision::OnCreate()
{
    RegisterInstance(*this);
    Enabled = true;
    config = GetComponent<CollisionConfig>();
    if (!config)
    {
        Log::Error("CameraCollision on '", GetName(),
                   "': no CollisionConfig on the object; adding the built-in one");
        // From here on the config is not null, which the algorithms below and the getters rely on.
        config = &GetGameObject().AddComponent<CollisionConfig>();
    }
    targetCollision = std::make_unique<TargetCollision>(*config);
    simpleCollision = std::make_unique<SimpleCollision>(*config);
    sphericalCollision = std::make_unique<SphericalCollision>(*config);
    volumetricCollision = std::make_unique<VolumetricCollision>(*config);
}

void CameraCollision::OnStart()
{
    camera = GetCamera();
    standartNeapClipPlane = config->GetFloat(CollisionKeys::NearClipPlane);
    // Remembers what the camera was given, so that the plane is written again only when it
    // changes.
    cameraNearClipPlanes = standartNeapClipPlane;
    if (Camera* view = camera.Get())
        view->SetNearClipPlane(standartNeapClipPlane);
}

void CameraCollision::OnDestroy()
{
    SingleInstance<CameraCollision>::Unregister(*this);
}

Camera* CameraCollision::GetCamera() const
{
    // The camera already kept comes first, then the manager's. This object's own camera is tried
    // only when there is no manager, and the result can still be null.
    if (Camera* kept = camera.Get())
        return kept;
    if (CameraManager* manager =
            FindInstance<CameraManager>({InstanceKind::FoundInScene, MissingInstance::Null}))
        return manager->GetCamera();
    return GetComponent<Camera>();
}

void CameraCollision::ProcessCollision(const Vector3& cameraTarget, const Vector3& targetHead,
                                       const Vector3& direction, float distance, float& targetFactor,
                                       float& collisionDistance)
{
    if (!Enabled)
    {
        // Switched off, collision leaves the followed point and the distance as they were asked
        // for.
        targetFactor = 1.0f;
        collisionDistance = distance;
    }
    else
    {
        targetFactor = targetCollision->CalculateTarget(targetHead, cameraTarget);
        // A factor of 1 is the camera target and 0 is the head; 0.25 gives a point a quarter of
        // the way from head to target. The camera's distance is measured from this point, so the
        // factor has to be found first.
        const Vector3 from = cameraTarget * targetFactor + targetHead * (1.0f - targetFactor);
        collisionDistance = CurrentAlgorithm().Process(from, direction, distance);
    }
    // Runs with collision switched off too, so the near plane still follows the distance.
    ControllCameraNearClipPlanes(collisionDistance);
}

// Looks along the camera's present forward direction and uses the simple algorithm whatever the
// config selects. It leaves the near clip plane alone, and hands the distance back unchanged when
// collision is off or there is no camera.
float CameraCollision::ProcessCollisionFromPelmor(const Vector3& cameraTarget, float distance)
{
    const Camera* view = GetCamera();
    if (!Enabled || !view)
        return distance;
    return simpleCollision->Process(cameraTarget, view->GetTransform().GetForward(), distance);
}

ViewCollision& CameraCollision::CurrentAlgorithm()
{
    const std::string* name = config->GetSelection(CollisionKeys::CollisionAlgorithm);
    ViewCollision* algorithm = name ? GetCollisionAlgorithm(*name) : nullptr;
    if (algorithm)
    {
        // Forgetting the last problem lets it be logged again if it comes back after a good
        // selection.
        reportedProblem.clear();
        return *algorithm;
    }
    // A document may name an algorithm we lack or an index past the choices: the camera still must
    // not pass through walls.
    std::string problem = name ? "names no algorithm '" + *name + "'" : std::string("selects no algorithm");
    // This is reached each time a collision is processed, so a lasting problem is logged once and
    // not on every call.
    if (problem != reportedProblem)
    {
        Log::Error("CameraCollision: collision mode '", config->GetCurrentMode(), "' ", problem,
                   "; using \"Simple\"");
        reportedProblem = std::move(problem);
    }
    return *simpleCollision;
}

ViewCollision* CameraCollision::GetCollisionAlgorithm(const std::string& name) const
{
    if (name == "Simple")
        return simpleCollision.get();
    if (name == "Spherical")
        return sphericalCollision.get();
    if (name == "Volumetric")
        return volumetricCollision.get();
    return nullptr;
}

void CameraCollision::ControllCameraNearClipPlanes(float collisionDistance)
{
    // Exactly at the switch distance the standard plane still holds; only a shorter distance
    // brings in the other one.
    const float wanted = collisionDistance >= DistanceToSwitchNearClipPlanes ? standartNeapClipPlane
                                                                             : LowDistanceNearClipPlanes;
    // An exact comparison is enough, because both sides hold copies of the same two values and
    // nothing is computed.
    if (wanted == cameraNearClipPlanes)
        return;
    cameraNearClipPlanes = wanted;
    if (Camera* view = GetCamera())
        view->SetNearClipPlane(wanted);
}

float CameraCollision::GetRaycastTolerance() const
{
    // This and the getters below ask the config on each call and keep no copy, unlike the near
    // clip plane read in OnStart.
    return config->GetFloat(CollisionKeys::RaycastTolerance);
}

float CameraCollision::GetClipSpeed() const
{
    return config->GetFloat(CollisionKeys::ClipSpeed);
}

float CameraCollision::GetTargetClipSpeed() const
{
    return config->GetFloat(CollisionKeys::TargetClipSpeed);
}

float CameraCollision::GetReturnSpeed() const
{
    return config->GetFloat(CollisionKeys::ReturnSpeed);
}

float CameraCollision::GetReturnTargetSpeed() const
{
    return config->GetFloat(CollisionKeys::ReturnTargetSpeed);
}

float CameraCollision::GetHeadOffset() const
{
    return config->GetFloat(CollisionKeys::HeadOffset);
}

ViewCollision::CollisionClass CameraCollision::GetCollisionClass(const Collider& collider) const
{
    // Adds the config's two tags to the shared classification, so callers need only pass the
    // collider.
    return ViewCollision::GetCollisionClass(collider, config->GetString(CollisionKeys::IgnoreCollisionTag),
                                            config->GetString(CollisionKeys::TransparentCollisionTag));
}

void CameraCollision::SetCollisionConfig(const std::string& mode)
{
    // The algorithm is looked up anew for each collision, so nothing has to be rebuilt after the
    // mode changes.
    config->SetCameraMode(mode);
}

const std::string& CameraCollision::GetCollisionConfig() const
{
    return config->GetCurrentMode();
}
