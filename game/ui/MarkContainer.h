#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class FieldVisitor;

// An on-screen mark: its view on the HUD and the world object it points at.
class MarkContainer
{
public:
    Transform* GetTarget() const { return target.Get(); }
    void SetTarget(Transform* value) { target = value; } // none leaves the mark where it was

    void Reflect(FieldVisitor& visitor);

    Ref<GameObject> markView;

private:
    Ref<Transform> target;
};
