#pragma once

#include "engine/core/Ref.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

class Mesh;

// Draws the mesh of the object's MeshFilter with its materials (the first slot for the whole mesh).
class MeshRenderer : public Renderer
{
public:
    Bounds GetBounds() const override;
    void Collect(RenderCollector& collector) override;

private:
    const Mesh* FindMesh() const;

    mutable Ref<MeshFilter> filter; // found once, found again if it goes
};
