#pragma once

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

class MovedTransforms;

enum class Space
{
    Self,
    World,
};

// An object's place: parent, ordered children, and its pose. Local values are relative to the parent;
// world values are composed through the chain (position, rotation, and a lossy world scale that
// ignores the skew of rotated non-uniform parents). Angles in degrees.
class Transform final : public Component
{
public:
    void Reflect(FieldVisitor& visitor) override; // the local pose
    Transform* GetParent() const { return parent; }
    // worldPositionStays: true keeps the world pose (local values recomputed), false keeps the local
    // values. Null moves the object to the root of its scene. A cycle is refused with a logged error.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform& GetRoot();
    bool IsChildOf(const Transform& ancestor) const; // true for itself

    std::size_t GetChildCount() const { return children.size(); }
    Transform& GetChild(std::size_t index) const { return *children[index]; }
    // A direct child by name, or a slash path below this one ("metarig/hips/spine"); null when missing.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index); // clamped to the sibling range
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();

    const Vector3& GetLocalPosition() const { return localPosition; }
    void SetLocalPosition(const Vector3& value);
    const Quaternion& GetLocalRotation() const { return localRotation; }
    void SetLocalRotation(const Quaternion& value);
    const Vector3& GetLocalScale() const { return localScale; }
    void SetLocalScale(const Vector3& value);
    Vector3 GetLocalEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

    Vector3 GetPosition() const { return World().matrix.GetPosition(); }
    void SetPosition(const Vector3& value);
    Quaternion GetRotation() const { return World().rotation; }
    void SetRotation(const Quaternion& value);
    Vector3 GetEulerAngles() const { return GetRotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
    Vector3 GetLossyScale() const { return World().scale; }
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    // Local space to world space, composed through the parents: what a renderer draws this object's
    // mesh with. Under a rotated parent with an uneven scale it skews, as TransformPoint does.
    const Matrix4x4& GetLocalToWorldMatrix() const { return World().matrix; }

    Vector3 GetRight() const { return GetRotation() * Vector3::Right; }
    Vector3 GetUp() const { return GetRotation() * Vector3::Up; }
    Vector3 GetForward() const { return GetRotation() * Vector3::Forward; }
    void SetForward(const Vector3& direction) { SetRotation(Quaternion::LookRotation(direction)); }
    void SetUp(const Vector3& direction);
    void SetRight(const Vector3& direction);

    Vector3 TransformPoint(const Vector3& point) const { return World().matrix.MultiplyPoint3x4(point); }
    Vector3 InverseTransformPoint(const Vector3& point) const;
    Vector3 TransformDirection(const Vector3& direction) const { return GetRotation() * direction; }
    Vector3 InverseTransformDirection(const Vector3& direction) const;
    // With scale.
    Vector3 TransformVector(const Vector3& vector) const { return World().matrix.MultiplyVector(vector); }
    Vector3 InverseTransformVector(const Vector3& vector) const;

    void Translate(const Vector3& offset, Space relativeTo = Space::Self);
    void Translate(const Vector3& offset, const Transform& relativeTo);
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3::Up);
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::Up)
    {
        LookAt(target.GetPosition(), worldUp);
    }

    ~Transform() override;

    // How many times any transform changed parents: a mirror of the hierarchy asks again what lies
    // above only once this has moved on.
    static std::uint64_t GetParentChangeCount() { return parentChanges; }

private:
    friend class GameObject;
    friend class Lifecycle;
    friend class MovedTransforms;
    friend class Scene;

    static constexpr std::uint32_t NotListed = ~0u;

    // The world pose as composed from the parents' world poses and this one's local values.
    struct WorldPose
    {
        Matrix4x4 matrix;
        Quaternion rotation;
        Vector3 scale; // lossy
    };

    Transform() = default;
    void AddChild(Transform& child);
    void RemoveChild(Transform& child);
    // Called after the local values or the parent changed (a setter given the value already held
    // changes nothing): lists the watched transforms at and below this one as moved and lets the
    // world pose of everything below be composed again at the next read.
    void Moved();
    void ListWatched();
    void CountWatchesUp(std::int64_t change);
    void MarkWorldStale();
    const WorldPose& World() const { return worldStale ? ComposeWorld() : world; }
    const WorldPose& ComposeWorld() const;

    static inline std::uint64_t parentChanges = 0;

    Transform* parent = nullptr;
    std::vector<Transform*> children;
    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale = Vector3::One;
    // A cache, not state: reads compose it when stale, and what they report is the same either way.
    // A stale transform has only stale transforms below it, so marking stops at the first stale one.
    mutable WorldPose world;
    mutable bool worldStale = true;

    // Where moves are told; null while nothing watches this transform.
    MovedTransforms* watcher = nullptr;
    std::uint32_t watches = 0;
    // The watches here and below: a move walks down only where some remain, so moving what no
    // mirror watches (a HUD) costs nothing beyond its own pose.
    std::uint32_t watchedBelow = 0;
    std::uint32_t listedAt = NotListed; // the place in the watcher's list
};
