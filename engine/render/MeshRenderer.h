#pragma once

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
};
