#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

#include <vector>

// A mesh that bends with a skeleton, in the stand-in form the figures use: a vertex with a bone index
// sits in that bone's own frame and follows it rigidly, so each frame the pose the animator wrote on
// the bones is what is drawn. Without bones (or for a vertex whose bone is gone) it follows the
// renderer's own object. The motion-vector and light-probe flags are kept for the game to read; the
// forward renderer has no use for them.
class SkinnedMeshRenderer : public Renderer
{
public:
    const Mesh* GetSharedMesh() const { return sharedMesh; }
    void SetSharedMesh(const Mesh* mesh) { sharedMesh = mesh; }
    void SetBones(const std::vector<Transform*>& values);
    std::vector<Transform*> GetBones() const; // null where a bone is gone

    bool GetSkinnedMotionVectors() const { return skinnedMotionVectors; }
    void SetSkinnedMotionVectors(bool value) { skinnedMotionVectors = value; }
    bool GetUseLightProbes() const { return useLightProbes; }
    void SetUseLightProbes(bool value) { useLightProbes = value; }

    Bounds GetBounds() const override;
    void Collect(RenderCollector& collector) override;
    void Reflect(FieldVisitor& visitor) override;

private:
    bool IsPosed() const;
    const Mesh& Pose() const; // the shared mesh carried into the world by the bones

    const Mesh* sharedMesh = nullptr;
    std::vector<Ref<Transform>> bones;
    mutable Mesh posed{"Skinned"};
    bool skinnedMotionVectors = true;
    bool useLightProbes = true;
};
