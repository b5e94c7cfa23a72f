#pragma once

#include "engine/math/Vector3.h"

class Transform;

// Poses a ragdoll like the animated model it replaces, depth first: each ragdoll node takes the world
// pose and local scale of the model's node of the same name (direct children only), the given layer
// and, where it has a body, the given velocity. Nodes without a namesake keep their own pose.
void CopyTransformRecurse(Transform& model, Transform& ragdoll, int layer, const Vector3& velocity);
