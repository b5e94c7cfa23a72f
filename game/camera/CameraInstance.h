#pragma once

#include "engine/core/Instance.h"

class GameObject;

// The camera rig's root object and the rig's lazily made single instances under it ("CameraInput",
// "MobileControls"): whatever code asks for first creates them, so a scene needs to place none.
class CameraInstance
{
public:
    static constexpr const char* RootName = "GameCamera";

    static GameObject& GetCameraRoot(); // found by name, or created empty

    // The one component of this kind in the loaded scenes, or a new object of that name under the root.
    template <typename T> static T& CreateInstance(const char* name)
    {
        return *FindInstance<T>({InstanceKind::CreatedOnUse, MissingInstance::Throw, name, RootName});
    }
};
