/*
 * Holds an object's local pose and its place in the tree, and composes the world pose from them on
 * demand. Changes to the pose or parent end in Moved, which marks the cached world poses of the
 * whole subtree stale and lists the watched transforms in it; ComposeWorld later rebuilds a pose
 * from the parent's. World-space setters convert to local values and use the local setters. The
 * watchedBelow counts, which include the transform itself, let the listing skip branches without
 * watches.
 */
#include "engine/core/Transform.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/MovedTransforms.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeInternal.h"
#include "engine/core/Scene.h"

#include <algorithm>

namespace
{
// Exact, unlike the vectors' ==: only a value that really changed counts as a move (NaN always does).
bool SameValue(const Vector3& a, const Vector3& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// A quaternion and its negation describe the same rotation but count as different here, which
// costs no more than a needless move.
bool SameValue(const Quaternion& a, const Quaternion& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
} // namespace

void Transform::Reflect(FieldVisitor& visitor)
{
    // The visitor gets the fields themselves and so bypasses the setters; these copies are how a
    // write is noticed afterwards.
    const Vector3 position = localPosition;
    const Quaternion rotation = localRotation;
    const Vector3 scale = localScale;
    visitor.Field("localPosition", localPosition);
    visitor.Field("localRotation", localRotation);
    visitor.Field("localScale", localScale);
    // A visitor that wrote them moved this transform; one that only read them did not.
    if (!SameValue(position, localPosition) || !SameValue(rotation, localRotation) ||
        !SameValue(scale, localScale))
        Moved();
}

void Transform::SetLocalPosition(const Vector3& value)
{
    // Writing the same value again neither marks the subtree stale nor lists anything as moved.
    if (SameValue(value, localPosition))
        return;
    localPosition = value;
    Moved();
}

void Transform::SetLocalRotation(const Quaternion& value)
{
    if (SameValue(value, localRotation))
        return;
    localRotation = value;
    Moved();
}

void Transform::SetLocalScale(const Vector3& value)
{
    if (SameValue(value, localScale))
        return;
    localScale = value;
    Moved();
}

Transform::~Transform()
{
    // The watcher was given references to this transform through Add, so it has to hear that they
    // end here.
    if (watcher)
        watcher->Dropped(*this);
}

// Call this after the new value or parent is in place. Listing does not depend on the stale mark:
// a transform whose world pose was not read since its last move is still stale, yet has moved
// again.
void Transform::Moved()
{
    MarkWorldStale();
    if (watchedBelow > 0)
        ListWatched();
}

void Transform::ListWatched()
{
    // Unlike the stale marks, a listed transform does not stop the walk: the list is emptied
    // whole, but a watch taken since may sit below one that is still listed.
    if (watches > 0)
        watcher->Add(*this);
    // Equal counts mean that every watch in this subtree sits on this transform. With 1 watch here
    // and a count of 3, two more lie below and the children are walked.
    if (watchedBelow == watches)
        return;
    for (Transform* child : children)
        if (child->watchedBelow > 0)
            child->ListWatched();
}

// Adds the change to this transform and all its ancestors, keeping each count equal to the watches
// in its subtree. Attaching a child that counts 2 raises the new parent and everything above it by
// 2.
void Transform::CountWatchesUp(std::int64_t change)
{
    if (change == 0)
        return;
    for (Transform* at = this; at; at = at->parent)
        at->watchedBelow = static_cast<std::uint32_t>(at->watchedBelow + change);
}

void Transform::MarkWorldStale()
{
    // Stopping here relies on a stale transform having only stale descendants. That holds because
    // ComposeWorld asks the parent for its pose first, so a fresh child has fresh ancestors.
    if (worldStale)
        return;
    worldStale = true;
    for (Transform* child : children)
        child->MarkWorldStale();
}

const Transform::WorldPose& Transform::ComposeWorld() const
{
    const Matrix4x4 local = Matrix4x4::TRS(localPosition, localRotation, localScale);
    if (parent)
    {
        const WorldPose& above = parent->World();
        world.matrix = above.matrix * local;
        world.rotation = above.rotation * localRotation;
        // Scales multiply by component, 2 above and 3 here giving 6. Under an unevenly scaled
        // parent a rotated child may be skewed, which only the matrix expresses.
        world.scale = Vector3::Scale(above.scale, localScale);
    }
    else
        world = {local, localRotation, localScale};
    worldStale = false;
    return world;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays)
{
    if (newParent == parent)
        return;
    // IsChildOf counts the transform itself, so this also refuses making it its own parent. A loop
    // would leave the walks up the tree without an end.
    if (newParent && newParent->IsChildOf(*this))
    {
        Log::Error("Transform '", GetName(), "': cannot become a child of '", newParent->GetName(),
                   "', which lies below it; the parent is unchanged");
        return;
    }
    // Read before any link changes, because afterwards these would be composed from the new
    // parent.
    Vector3 position = GetPosition();
    Quaternion rotation = GetRotation();
    Vector3 scale = GetLossyScale();

    ++parentChanges;
    Scene& oldScene = GetGameObject().GetScene();
    if (parent)
        parent->RemoveChild(*this);
    else
        oldScene.RemoveRoot(*this);
    parent = newParent;
    if (parent)
        parent->AddChild(*this);
    // Follows the relinking, so that the reads and conversions below no longer use a pose cached
    // under the old parent.
    Moved();
    // Under a parent the subtree follows into that parent's scene; without one it stays in its old
    // scene, as the last root.
    if (parent)
    {
        Scene& newScene = parent->GetGameObject().GetScene();
        if (&newScene != &oldScene)
            newScene.AdoptSubtree(oldScene, GetGameObject());
    }
    else
        oldScene.AddRoot(*this, oldScene.GetRootCount());

    if (worldPositionStays)
    {
        SetPosition(position);
        SetRotation(rotation);
        Vector3 parentScale = parent ? parent->GetLossyScale() : Vector3::One;
        // A world scale of 6 under a parent scale of 2 becomes a local 3. A parent scale of 0
        // cannot be divided out, so the world value is kept as the local one.
        auto divide = [](float value, float by) { return by == 0.0f ? value : value / by; };
        SetLocalScale(
            {divide(scale.x, parentScale.x), divide(scale.y, parentScale.y), divide(scale.z, parentScale.z)});
    }
    // Last, because whether the object is active depends on its new ancestors, and links, scene
    // and pose are final by now.
    RuntimeInternal::GetLifecycle(GetGameObject().GetScene().GetRuntime()).RefreshActivation(GetGameObject());
}

// Updates only the parent's side; SetParent sets the child's own parent pointer.
void Transform::AddChild(Transform& child)
{
    children.push_back(&child);
    CountWatchesUp(child.watchedBelow);
}

void Transform::RemoveChild(Transform& child)
{
    std::erase(children, &child);
    // Widened to a signed type before negating, so that a count of 2 becomes -2 and not
    // 4294967294.
    CountWatchesUp(-static_cast<std::int64_t>(child.watchedBelow));
}

Transform& Transform::GetRoot()
{
    Transform* at = this;
    while (at->parent)
        at = at->parent;
    return *at;
}

bool Transform::IsChildOf(const Transform& ancestor) const
{
    for (const Transform* at = this; at; at = at->parent)
        if (at == &ancestor)
            return true;
    return false;
}

// Follows names separated by slashes, one level of children per step, skipping destroyed objects.
// The first child of a matching name is taken without going back: if two are called "Arm" and only
// the second has a "Hand", "Arm/Hand" gives null.
Transform* Transform::Find(std::string_view path) const
{
    const Transform* at = this;
    while (!path.empty())
    {
        std::size_t slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (const Transform* child : at->children)
            if (!child->GetGameObject().IsDestroyed() && child->GetName() == step)
            {
                next = child;
                break;
            }
        if (!next)
            return nullptr;
        at = next;
    }
    // Still at the start only when the path was empty, which names no child.
    return at == this ? nullptr : const_cast<Transform*>(at);
}

int Transform::GetSiblingIndex() const
{
    if (!parent)
        return GetGameObject().GetScene().GetRootIndex(*this);
    auto found = std::find(parent->children.begin(), parent->children.end(), this);
    return static_cast<int>(found - parent->children.begin());
}

void Transform::SetSiblingIndex(int index)
{
    if (!parent)
    {
        GetGameObject().GetScene().SetRootIndex(*this, index);
        return;
    }
    std::vector<Transform*>& siblings = parent->children;
    // Removed before clamping, so the index refers to the list without this transform. In A, B, C,
    // moving A to 2 gives B, C, A, and an index of 9 is clamped to the same 2.
    std::erase(siblings, this);
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling()
{
    // The full count is one past the last place, and SetSiblingIndex clamps it for a child.
    SetSiblingIndex(parent ? static_cast<int>(parent->children.size())
                           : static_cast<int>(GetGameObject().GetScene().GetRootCount()));
}

void Transform::DetachChildren()
{
    // Walks a copy, because each SetParent erases the child from the list.
    for (Transform* child : std::vector<Transform*>(children))
        child->SetParent(nullptr, true);
}

void Transform::SetPosition(const Vector3& value)
{
    SetLocalPosition(parent ? parent->InverseTransformPoint(value) : value);
}

void Transform::SetRotation(const Quaternion& value)
{
    // World rotation is the parent's times the local one, so the parent's inverse goes on the
    // left.
    SetLocalRotation(parent ? Quaternion::Inverse(parent->GetRotation()) * value : value);
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation)
{
    SetPosition(position);
    SetRotation(rotation);
}

void Transform::SetUp(const Vector3& direction)
{
    // Built from the world's up axis alone: the present rotation is replaced, including any turn
    // about the new direction.
    SetRotation(Quaternion::FromToRotation(Vector3::Up, direction));
}

void Transform::SetRight(const Vector3& direction)
{
    SetRotation(Quaternion::FromToRotation(Vector3::Right, direction));
}

// Undoes the ancestors from the root down, then this transform's position, rotation and scale, the
// reverse of how they are applied. Unrotated at x 1 with scale 2, a point at 5 becomes (5 - 1) / 2
// = 2. An axis of scale 0 has no inverse and gives 0.
Vector3 Transform::InverseTransformPoint(const Vector3& point) const
{
    Vector3 local = parent ? parent->InverseTransformPoint(point) : point;
    Vector3 unrotated = Quaternion::Inverse(localRotation) * (local - localPosition);
    auto divide = [](float value, float by) { return by == 0.0f ? 0.0f : value / by; };
    return {divide(unrotated.x, localScale.x), divide(unrotated.y, localScale.y),
            divide(unrotated.z, localScale.z)};
}

// Undoes rotation only, so the length is kept whatever the scale.
Vector3 Transform::InverseTransformDirection(const Vector3& direction) const
{
    return Quaternion::Inverse(GetRotation()) * direction;
}

// Like the point version but without positions, so scale changes the length while placement has no
// effect.
Vector3 Transform::InverseTransformVector(const Vector3& vector) const
{
    Vector3 local = parent ? parent->InverseTransformVector(vector) : vector;
    Vector3 unrotated = Quaternion::Inverse(localRotation) * local;
    auto divide = [](float value, float by) { return by == 0.0f ? 0.0f : value / by; };
    return {divide(unrotated.x, localScale.x), divide(unrotated.y, localScale.y),
            divide(unrotated.z, localScale.z)};
}

void Transform::Translate(const Vector3& offset, Space relativeTo)
{
    if (relativeTo == Space::World)
        SetPosition(GetPosition() + offset);
    else
        SetPosition(GetPosition() + TransformDirection(offset));
}

void Transform::Translate(const Vector3& offset, const Transform& relativeTo)
{
    SetPosition(GetPosition() + relativeTo.TransformDirection(offset));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo)
{
    Quaternion turn = Quaternion::Euler(eulerDegrees);
    // Multiplying on the right turns about the transform's own axes, on the left about the
    // world's.
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation * turn);
    else
        SetRotation(turn * GetRotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo)
{
    Quaternion turn = Quaternion::AngleAxis(degrees, axis);
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation * turn);
    else
        SetRotation(turn * GetRotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees)
{
    Quaternion turn = Quaternion::AngleAxis(degrees, axis);
    // Turns the offset from the point, then adds the point back: from x 3 around x 1, half a turn
    // about the up axis gives 1 - 2 = -1.
    SetPosition(point + turn * (GetPosition() - point));
    SetRotation(turn * GetRotation());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp)
{
    Vector3 direction = worldPoint - GetPosition();
    // A target at this very position gives no direction to face, so the rotation stays.
    if (direction.SqrMagnitude() == 0.0f)
        return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}
