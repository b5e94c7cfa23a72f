#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class Transform;

// The transforms one mirror of poses watches (the physics world: its colliders' and bodies'
// transforms) whose world pose or parent chain changed since it last looked. A move lists every
// watched transform at or below the one that moved, and a move where nothing below is watched (a
// HUD element's) lists nothing, so the mirror's check costs what moved, not what exists. A
// transform is watched by one list at most; the owner unwatches all it watched before the list goes.
class MovedTransforms
{
public:
    MovedTransforms() = default;
    MovedTransforms(const MovedTransforms&) = delete;
    MovedTransforms& operator=(const MovedTransforms&) = delete;
    ~MovedTransforms();

    // Counted: a transform watched twice (a collider and a body on one object) is unwatched twice.
    void Watch(Transform& transform);
    void Unwatch(Transform& transform);

    // In the order they first moved; a transform appears once however often it moved.
    std::span<Transform* const> Get() const { return moved; }
    bool IsEmpty() const { return moved.empty(); }
    bool Contains(const Transform& transform) const;
    // Off the list: the mirror wrote this pose itself, so it already holds it.
    void Forget(Transform& transform);
    void Clear();
    // How often a transform left the list one at a time (forgotten, unwatched or destroyed). The
    // last listed one then takes its place, so a reader that walked part of the list starts again.
    std::uint64_t Removals() const { return removals; }

private:
    friend class Transform;

    void Add(Transform& transform);
    void Dropped(Transform& transform); // a transform still watched is going away

    std::vector<Transform*> moved;
    std::size_t watches = 0;
    std::uint64_t removals = 0;
};
