/*
 * Walks the ragdoll's tree and the model's in step, with the ragdoll's children deciding which
 * nodes are visited.
 */
#include "game/character/RagdollPose.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

void CopyTransformRecurse(Transform& model, Transform& ragdoll, int layer, const Vector3& velocity)
{
    // The node is placed before its children, since moving it afterwards would carry their
    // finished world poses along.
    ragdoll.SetPositionAndRotation(model.GetPosition(), model.GetRotation());
    ragdoll.SetLocalScale(model.GetLocalScale());
    ragdoll.GetGameObject().SetLayer(layer);
    if (Rigidbody* body = ragdoll.GetGameObject().GetComponent<Rigidbody>())
        body->SetVelocity(velocity);
    for (std::size_t i = 0; i < ragdoll.GetChildCount(); ++i)
    {
        Transform& part = ragdoll.GetChild(i);
        if (Transform* namesake = model.Find(part.GetGameObject().GetName()))
            CopyTransformRecurse(*namesake, part, layer, velocity);
    }
}
