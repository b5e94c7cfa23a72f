/*
 * Answers whether this component applies under the camera mode now active, by looking up the
 * camera manager on each call and searching the reflected list for the mode's type.
 */
#include "game/camera/IgnoreCollision.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "game/camera/CameraManager.h"

#include <algorithm>

static const bool ignoreCollisionType = ComponentTypes::Register<IgnoreCollision>("IgnoreCollision");

void IgnoreCollision::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("NeededCameraMods", NeededCameraMods);
}

bool IgnoreCollision::IsWorkingForCurrentCamera() const
{
    // An empty list means no restriction, so the answer is true even without a camera manager.
    if (NeededCameraMods.empty())
        return true;
    const CameraManager* manager =
        FindInstance<CameraManager>({InstanceKind::FoundInScene, MissingInstance::Null});
    const CameraMode* mode = manager ? manager->GetCurrentCameraMode() : nullptr;
    // With a list given, a missing manager or current mode counts as no match.
    return mode && std::find(NeededCameraMods.begin(), NeededCameraMods.end(), mode->GetType()) !=
                       NeededCameraMods.end();
}
