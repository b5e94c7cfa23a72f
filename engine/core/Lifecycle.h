#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <vector>

class Runtime;

// The rules of activation, enabling, starting and destruction for one runtime's objects; GameObject,
// Component and Transform call it, the frame loop runs its start points and end-of-frame destruction.
class Lifecycle
{
public:
    explicit Lifecycle(Runtime& runtime) : runtime(runtime) {}

    void ComponentAttached(Component& component);
    void SetEnabled(Component& component, bool enabled);
    // Brings the object's activeInHierarchy in line with its own flag and its parent's, running the
    // hooks of every object of the subtree whose state changes.
    void RefreshActivation(GameObject& object);

    void MarkDestroyed(GameObject& object);
    void MarkDestroyed(Component& component);
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);
    void FlushDestroyed();

    void RunPendingStarts();

    // While a suspension lasts, activations wait; when the outermost ends they run as one batch, in
    // execution priority, then pre-order and attach order (scene loads and instantiation).
    void SuspendActivation() { ++suspended; }
    void ResumeActivation();

private:
    void Activate(GameObject& object);
    void Deactivate(GameObject& object);
    void CollectActivated(GameObject& object, std::vector<Ref<Component>>& batch);
    void RunBatch(std::vector<Ref<Component>>& batch);
    void Enable(Component& component);
    void Disable(Component& component);
    void Schedule(Component& component);
    void Unschedule(Component& component);
    void StopTimedWork(Component& component);
    void MarkSubtree(GameObject& object);
    static bool ParentActive(const GameObject& object);

    Runtime& runtime;
    std::vector<Ref<Component>> pendingStarts;
    std::vector<Ref<Object>> destroyQueue;
    std::vector<Ref<GameObject>> suspendedActivations;
    int suspended = 0;
};
