#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"

#include <stdexcept>
#include <string>

// How a single instance comes to be.
enum class InstanceKind
{
    Registered,   // the component calls RegisterInstance(*this) in its OnCreate
    FoundInScene, // looked up in the loaded scenes on first use, then kept
    CreatedOnUse, // found as above, or created on first use (optionally under a named root object)
};

// What Instance does when there is none.
enum class MissingInstance
{
    Throw,      // std::runtime_error("<Class> is not initialized")
    LogAndNull, // logs that error, returns null
    Null,       // returns null quietly
};

struct InstanceOptions
{
    InstanceKind kind = InstanceKind::FoundInScene;
    MissingInstance missing = MissingInstance::Throw;
    const char* objectName = nullptr; // CreatedOnUse: the new object's name (default: the class name)
    const char* rootName = nullptr;   // CreatedOnUse: a root object to create it under ("GameCamera")
};

// The one helper behind every manager's static Instance():
//
//   static CameraManager& Instance() { return *FindInstance<CameraManager>({InstanceKind::Registered}); }
//   static InputManager* Instance()
//   {
//       return FindInstance<InputManager>({InstanceKind::CreatedOnUse, MissingInstance::Throw, "CameraInput",
//                                          "GameCamera"});
//   }
//
// The instance is held through a Ref, so a destroyed one (a scene change, the end of a test) reads as
// missing and a later call finds or creates the next.
template <typename T> class SingleInstance
{
public:
    static T* Find(const InstanceOptions& options)
    {
        if (T* kept = held.Get(); kept && !kept->IsDestroyed())
            return kept;
        held = nullptr;
        if (options.kind != InstanceKind::Registered)
            if (Runtime* runtime = Runtime::TryCurrent())
            {
                held = runtime->FindObjectOfType<T>();
                if (!held && options.kind == InstanceKind::CreatedOnUse)
                    held = &Create(*runtime, options);
            }
        if (T* found = held.Get())
            return found;
        return Missing(options.missing);
    }

    static void Register(T& instance) { held = &instance; }
    static void Unregister(T& instance)
    {
        if (held.Get() == &instance)
            held = nullptr;
    }
    static bool Exists() { return held.Get() && !held.Get()->IsDestroyed(); }

private:
    static T& Create(Runtime& runtime, const InstanceOptions& options)
    {
        std::string name = options.objectName ? options.objectName : TypeName<T>();
        GameObject& object = runtime.GetActiveScene().CreateGameObject(name);
        if (options.rootName)
        {
            GameObject* root = runtime.Find(options.rootName);
            if (!root)
                root = &runtime.GetActiveScene().CreateGameObject(options.rootName);
            object.GetTransform().SetParent(&root->GetTransform(), false);
        }
        return object.AddComponent<T>();
    }

    static T* Missing(MissingInstance missing)
    {
        // Asked for every frame by callers that can do without it: no message built for them.
        if (missing == MissingInstance::Null)
            return nullptr;
        std::string message = TypeName<T>() + " is not initialized";
        if (missing == MissingInstance::Throw)
            throw std::runtime_error(message);
        if (missing == MissingInstance::LogAndNull)
            Log::Error(message);
        return nullptr;
    }

    static inline Ref<T> held;
};

template <typename T> T* FindInstance(const InstanceOptions& options)
{
    return SingleInstance<T>::Find(options);
}

template <typename T> void RegisterInstance(T& instance)
{
    SingleInstance<T>::Register(instance);
}
