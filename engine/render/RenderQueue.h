#pragma once

#include "engine/render/DrawItem.h"

#include <array>
#include <cstdint>
#include <vector>

class Frustum;
struct RenderView;

// Per instance, as the GL programs read it: the model matrix's 16 floats (column-major) and a tint.
struct InstanceData
{
    std::array<float, 16> model;
    std::array<float, 4> tint;
};

// Instances sharing one mesh and one material: one instanced draw.
struct DrawBatch
{
    const Mesh* mesh;
    const Material* material;
    std::vector<InstanceData> instances;
};

// Turns the frame's items into what one view draws: culled by the frustum (far clip included) and the
// layer mask, opaque batches by mesh and material with the nearest first so depth testing rejects hidden
// pixels early, then blended items one by one from the farthest.
class RenderQueue
{
public:
    // Without culling every drawable item on the view's layers is submitted (a measuring aid).
    void Build(const RenderView& view, const std::vector<DrawItem>& items, bool cull = true);
    // Shadow casters seen from the sun: opaque only, no layer mask, no sorting by distance.
    void BuildCasters(const Frustum& frustum, const std::vector<DrawItem>& items);

    const std::vector<DrawBatch>& GetOpaque() const { return opaque; }
    const std::vector<DrawBatch>& GetBlended() const { return blended; }
    int GetVisibleCount() const { return visibleCount; }
    // Every item the last build kept, opaque then blended.
    std::vector<const DrawItem*> GetVisibleItems() const;
    std::int64_t GetTriangleCount() const { return triangleCount; }

private:
    struct Visible
    {
        const DrawItem* item;
        float distance;
    };
    void Clear();
    void Batch(const std::vector<Visible>& sorted, bool mergeAll, std::vector<DrawBatch>& into);

    std::vector<Visible> visibleOpaque;
    std::vector<Visible> visibleBlended;
    std::vector<DrawBatch> opaque;
    std::vector<DrawBatch> blended;
    int visibleCount = 0;
    std::int64_t triangleCount = 0;
};
