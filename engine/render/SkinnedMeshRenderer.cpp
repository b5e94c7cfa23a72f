/*
 * Draws a mesh whose vertices each follow one bone or the object itself. With bones and bone
 * indices present, Pose() works out the vertices in world space on the CPU into one scratch mesh,
 * which both GetBounds() and Collect() use. Otherwise the shared mesh goes out unchanged with the
 * object's matrix.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderCollector.h"

static const bool skinnedMeshRendererType =
    ComponentTypes::Register<SkinnedMeshRenderer>("SkinnedMeshRenderer");

void SkinnedMeshRenderer::SetBones(const std::vector<Transform*>& values)
{
    bones.clear();
    for (Transform* bone : values)
        bones.emplace_back(bone);
}

std::vector<Transform*> SkinnedMeshRenderer::GetBones() const
{
    std::vector<Transform*> result;
    // Null entries keep their place, so positions still match the mesh's bone indices.
    for (const Ref<Transform>& bone : bones)
        result.push_back(bone.Get());
    return result;
}

bool SkinnedMeshRenderer::IsPosed() const
{
    return sharedMesh && !bones.empty() && !sharedMesh->GetBoneIndices().empty();
}

// Needs a shared mesh, which IsPosed() checks for the callers. The result is one reused mesh: a
// later call overwrites what an earlier reference shows. Each call, from GetBounds() too, goes
// over all the vertices again.
const Mesh& SkinnedMeshRenderer::Pose() const
{
    const std::vector<Vector3>& vertices = sharedMesh->GetVertices();
    const std::vector<Vector3>& normals = sharedMesh->GetNormals();
    const std::vector<int>& boneIndices = sharedMesh->GetBoneIndices();
    const Matrix4x4 own = GetTransform().GetLocalToWorldMatrix();
    std::vector<Matrix4x4> frames;
    frames.reserve(bones.size());
    // One matrix per bone, fetched once rather than per vertex. A gone bone takes the object's
    // matrix, which keeps the later indices aligned.
    for (const Ref<Transform>& bone : bones)
        frames.push_back(bone.Get() ? bone.Get()->GetLocalToWorldMatrix() : own);
    std::vector<Vector3> world(vertices.size());
    std::vector<Vector3> worldNormals(normals.size());
    for (std::size_t i = 0; i < vertices.size(); ++i)
    {
        // A vertex past the end of the index list gets -1, meaning no bone. With two bones, 0 and
        // 1 pick a bone, while -1 or 2 falls back to the object's matrix.
        const int index = i < boneIndices.size() ? boneIndices[i] : -1;
        const Matrix4x4& frame = index >= 0 && index < static_cast<int>(frames.size()) ? frames[index] : own;
        world[i] = frame.MultiplyPoint3x4(vertices[i]);
        if (i < normals.size())
            worldNormals[i] = frame.MultiplyVector(normals[i]).Normalized();
    }
    posed.SetVertices(std::move(world));
    posed.SetNormals(std::move(worldNormals));
    if (posed.GetTriangleCount() != sharedMesh->GetTriangleCount())
        posed.SetTriangles(sharedMesh->GetTriangles());
    // Must come after the new vertices are set, as GetBounds() hands these bounds out.
    posed.RecalculateBounds();
    return posed;
}

Bounds SkinnedMeshRenderer::GetBounds() const
{
    if (!sharedMesh)
        return Renderer::GetBounds();
    if (IsPosed())
        return Pose().GetBounds();
    return RenderCollector::WorldBounds(sharedMesh->GetBounds(), GetTransform().GetLocalToWorldMatrix());
}

void SkinnedMeshRenderer::Collect(RenderCollector& collector)
{
    if (!sharedMesh)
        return;
    const int layer = GetGameObject().GetLayer();
    // Posed vertices are already in world space, so they go with the identity; the object's matrix
    // would move them a second time.
    if (IsPosed())
        collector.AddMesh(Pose(), GetDrawnMaterial(), Matrix4x4::Identity, layer, GetCastShadows());
    else
        collector.AddMesh(*sharedMesh, GetDrawnMaterial(), GetTransform().GetLocalToWorldMatrix(), layer,
                          GetCastShadows());
}

void SkinnedMeshRenderer::Reflect(FieldVisitor& visitor)
{
    Renderer::Reflect(visitor);
    visitor.Field("skinnedMotionVectors", skinnedMotionVectors);
    visitor.Field("useLightProbes", useLightProbes);
}
