/*
 * Returns the rig's root object, found by name or created in the active scene, and remembers it
 * between calls.
 */
#include "game/camera/CameraInstance.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

GameObject& CameraInstance::GetCameraRoot()
{
    static Ref<GameObject> cameraRoot;
    // A remembered root that was destroyed is looked up again.
    if (GameObject* kept = cameraRoot.Get(); kept && !kept->IsDestroyed())
        return *kept;
    Runtime& runtime = Runtime::Current();
    GameObject* root = runtime.Find(RootName);
    if (!root)
        root = &runtime.GetActiveScene().CreateGameObject(RootName);
    cameraRoot = root;
    return *root;
}
