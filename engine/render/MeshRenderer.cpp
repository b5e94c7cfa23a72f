/*
 * Draws the mesh chosen by the object's MeshFilter, passing it to the collector with the material,
 * world matrix, layer and shadow setting.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderCollector.h"

static const bool meshRendererType = ComponentTypes::Register<MeshRenderer>("MeshRenderer");

// Only the filter is cached, not its mesh, so a mesh swapped or made private later is seen on the
// next call. The cache is mutable because const callers such as GetBounds fill it.
const Mesh* MeshRenderer::FindMesh() const
{
    const MeshFilter* found = filter.Get();
    if (!found)
    {
        found = GetComponent<MeshFilter>();
        filter = const_cast<MeshFilter*>(found);
    }
    return found ? found->GetSharedMesh() : nullptr;
}

Bounds MeshRenderer::GetBounds() const
{
    const Mesh* mesh = FindMesh();
    if (!mesh)
        return Renderer::GetBounds();
    const Transform& transform = GetTransform();
    // Uses the box stored in the mesh, so code that moves vertices must call RecalculateBounds for
    // this to follow.
    return RenderCollector::WorldBounds(mesh->GetBounds(), transform.GetLocalToWorldMatrix());
}

void MeshRenderer::Collect(RenderCollector& collector)
{
    const Mesh* mesh = FindMesh();
    if (!mesh)
        return;
    const Transform& transform = GetTransform();
    collector.AddMesh(*mesh, GetDrawnMaterial(), transform.GetLocalToWorldMatrix(),
                      GetGameObject().GetLayer(), GetCastShadows());
}
