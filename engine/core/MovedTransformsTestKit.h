#pragma once

// A list of moved transforms for a test, watching what the test names and letting it go again
// before the transforms do (tests only). Declare it after the runner that owns the transforms.

#include "engine/core/GameObject.h"
#include "engine/core/MovedTransforms.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

#include <vector>

class TransformWatch
{
public:
    TransformWatch() = default;
    TransformWatch(const TransformWatch&) = delete;
    TransformWatch& operator=(const TransformWatch&) = delete;
    ~TransformWatch()
    {
        for (Transform* transform : watched)
            list.Unwatch(*transform);
    }

    void Watch(Transform& transform)
    {
        list.Watch(transform);
        watched.push_back(&transform);
    }

    // Every transform of the scene as it stands.
    void WatchScene(const Scene& scene)
    {
        for (std::size_t i = 0; i < scene.GetRootCount(); ++i)
            WatchBelow(scene.GetRoot(i).GetTransform());
    }

    MovedTransforms list;

private:
    void WatchBelow(Transform& transform)
    {
        Watch(transform);
        for (std::size_t i = 0; i < transform.GetChildCount(); ++i)
            WatchBelow(transform.GetChild(i));
    }

    std::vector<Transform*> watched;
};
