/*
 * Copies a pose from one transform tree to another of similar shape, pairing the children by name
 * at each level and going down depth first. Only local values are written; no child is created,
 * removed or reordered.
 */
#include "game/core/Utils.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace
{
Transform* MatchingChild(const Transform& referenceChild, std::size_t index, const Transform& subject)
{
    const std::string& name = referenceChild.GetGameObject().GetName();
    // The same index is tried first, which is quick for trees of equal order and also keeps
    // siblings that share a name apart: two children called "Wheel" at 1 and 2 each find their own
    // partner.
    if (index < subject.GetChildCount())
        if (Transform& sameIndex = subject.GetChild(index); sameIndex.GetGameObject().GetName() == name)
            return &sameIndex;
    // Falls back to the first child of that name, so with duplicates in a different order several
    // reference children can land on the same one.
    for (std::size_t i = 0; i < subject.GetChildCount(); ++i)
        if (Transform& child = subject.GetChild(i); child.GetGameObject().GetName() == name)
            return &child;
    return nullptr;
}
} // namespace

void Utils::CopyTransforms(const Transform& reference, Transform& subject)
{
    subject.SetLocalPosition(reference.GetLocalPosition());
    subject.SetLocalRotation(reference.GetLocalRotation());
    subject.SetLocalScale(reference.GetLocalScale());
    for (std::size_t i = 0; i < reference.GetChildCount(); ++i)
    {
        const Transform& referenceChild = reference.GetChild(i);
        // Without a match the whole branch below the reference child is skipped, not just the
        // child itself.
        if (Transform* subjectChild = MatchingChild(referenceChild, i, subject))
            CopyTransforms(referenceChild, *subjectChild);
    }
}
