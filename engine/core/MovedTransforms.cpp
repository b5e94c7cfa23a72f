/*
 * Keeps pointers to watched transforms that moved, with the bookkeeping shared between the list
 * and the transforms, which store their watcher, watch count and index in the list. Watch and
 * Unwatch change both counts together and report the step through CountWatchesUp. Add and Forget
 * keep listedAt equal to the position in moved, so no operation has to search.
 */
#include "engine/core/MovedTransforms.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

MovedTransforms::~MovedTransforms()
{
    // The transforms would keep pointing here: a fault of the owner, loud rather than silent.
    if (watches > 0)
        Log::Error("MovedTransforms: destroyed with ", watches, " watches still held");
}

void MovedTransforms::Watch(Transform& transform)
{
    if (transform.watcher && transform.watcher != this)
    {
        Log::Error("MovedTransforms: '", transform.GetName(),
                   "' is already watched by another list; its moves stay with that one");
        return;
    }
    transform.watcher = this;
    ++transform.watches;
    ++watches;
    transform.CountWatchesUp(1);
}

void MovedTransforms::Unwatch(Transform& transform)
{
    if (transform.watcher != this || transform.watches == 0)
        return;
    --transform.watches;
    --watches;
    transform.CountWatchesUp(-1);
    if (transform.watches > 0)
        return;
    // Must run before watcher is cleared: Forget does nothing unless Contains still sees this list
    // as the watcher.
    Forget(transform);
    transform.watcher = nullptr;
}

bool MovedTransforms::Contains(const Transform& transform) const
{
    return transform.watcher == this && transform.listedAt != Transform::NotListed;
}

void MovedTransforms::Add(Transform& transform)
{
    if (transform.listedAt != Transform::NotListed)
        return;
    transform.listedAt = static_cast<std::uint32_t>(moved.size());
    moved.push_back(&transform);
}

void MovedTransforms::Forget(Transform& transform)
{
    if (!Contains(transform))
        return;
    // The last entry fills the gap: forgetting A in [A, B, C] leaves [C, B], with C now at 0. When
    // the transform is itself last, NotListed must be written after the index copy or it would be
    // overwritten.
    Transform* last = moved.back();
    moved[transform.listedAt] = last;
    last->listedAt = transform.listedAt;
    moved.pop_back();
    transform.listedAt = Transform::NotListed;
    ++removals;
}

void MovedTransforms::Clear()
{
    for (Transform* transform : moved)
        transform->listedAt = Transform::NotListed;
    moved.clear();
}

void MovedTransforms::Dropped(Transform& transform)
{
    Forget(transform);
    watches -= transform.watches;
}
