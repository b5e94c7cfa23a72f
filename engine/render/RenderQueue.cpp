/*
 * Turns collected draw items into instanced batches. Build filters by layer and frustum, splits
 * opaque from blended, sorts both and batches them; BuildCasters does a shorter version for the
 * shadow map. Both start with Clear, so a queue holds one result at a time. The visible lists
 * point into the caller's items, which must stay put while GetVisibleItems is in use.
 */
#include "engine/render/RenderQueue.h"

#include "engine/render/Frustum.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderView.h"

#include <algorithm>
#include <map>
#include <utility>

namespace
{
InstanceData Instance(const DrawItem& item)
{
    InstanceData data;
    std::copy(std::begin(item.model.m), std::end(item.model.m), data.model.begin());
    data.tint = {item.tint.r, item.tint.g, item.tint.b, item.tint.a};
    return data;
}

bool IsDrawable(const DrawItem& item)
{
    return item.mesh && item.material && item.mesh->GetTriangleCount() > 0;
}

// Reads the material unchecked, so IsDrawable must have passed first. A tint alpha of 0.5 makes an
// item blended even when its material is opaque.
bool IsBlendedItem(const DrawItem& item)
{
    return item.material->IsBlended() || item.tint.a < 1.0f;
}
} // namespace

void RenderQueue::Clear()
{
    visibleOpaque.clear();
    visibleBlended.clear();
    opaque.clear();
    blended.clear();
    visibleCount = 0;
    triangleCount = 0;
}

void RenderQueue::Build(const RenderView& view, const std::vector<DrawItem>& items, bool cull)
{
    Clear();
    const Frustum frustum(view.viewProjection);
    for (const DrawItem& item : items)
    {
        // Masking with 31 keeps the shift inside 32 bits; layer 33 is tested as layer 1.
        if (!IsDrawable(item) || !(view.cullingMask & (1u << (item.layer & 31))) ||
            (cull && !frustum.Intersects(item.worldBounds)))
            continue;
        // Depth along the view direction to the centre of the bounds, not straight-line distance.
        const float distance = Vector3::Dot(item.worldBounds.center - view.position, view.forward);
        (IsBlendedItem(item) ? visibleBlended : visibleOpaque).push_back({&item, distance});
    }
    auto nearFirst = [](const Visible& a, const Visible& b) { return a.distance < b.distance; };
    // Near surfaces go first so that they can hide those behind; the stable sort keeps items of
    // equal depth in the order they were collected.
    std::stable_sort(visibleOpaque.begin(), visibleOpaque.end(), nearFirst);
    std::stable_sort(visibleBlended.begin(), visibleBlended.end(),
                     [](const Visible& a, const Visible& b) { return a.distance > b.distance; });
    Batch(visibleOpaque, true, opaque);
    // Blended items must keep their far-to-near order, so only neighbours that share everything merge.
    Batch(visibleBlended, false, blended);
}

// Blended items cast no shadow here. Order does not matter for depth, so the distance is left at 0
// and nothing is sorted.
void RenderQueue::BuildCasters(const Frustum& frustum, const std::vector<DrawItem>& items)
{
    Clear();
    for (const DrawItem& item : items)
        if (IsDrawable(item) && item.castsShadows && !IsBlendedItem(item) &&
            frustum.Intersects(item.worldBounds))
            visibleOpaque.push_back({&item, 0.0f});
    Batch(visibleOpaque, true, opaque);
}

// For items using A, B, A, merging gives two batches, with A holding two instances; without it
// there are three, and the order is kept. The counts add up across calls until Clear.
void RenderQueue::Batch(const std::vector<Visible>& sorted, bool mergeAll, std::vector<DrawBatch>& into)
{
    std::map<std::pair<const Mesh*, const Material*>, std::size_t> batchOf;
    for (const Visible& visible : sorted)
    {
        const DrawItem& item = *visible.item;
        ++visibleCount;
        triangleCount += item.mesh->GetTriangleCount();
        const auto key = std::make_pair(item.mesh, item.material);
        if (mergeAll)
        {
            // The stored value is the index the new batch is about to get; an index stays good
            // when the vector grows.
            auto [found, added] = batchOf.emplace(key, into.size());
            if (added)
                into.push_back({item.mesh, item.material, {}});
            into[found->second].instances.push_back(Instance(item));
        }
        else
        {
            if (into.empty() || into.back().mesh != item.mesh || into.back().material != item.material)
                into.push_back({item.mesh, item.material, {}});
            into.back().instances.push_back(Instance(item));
        }
    }
}

std::vector<const DrawItem*> RenderQueue::GetVisibleItems() const
{
    std::vector<const DrawItem*> items;
    items.reserve(visibleOpaque.size() + visibleBlended.size());
    for (const auto* list : {&visibleOpaque, &visibleBlended})
        for (const Visible& visible : *list)
            items.push_back(visible.item);
    return items;
}
