#pragma once

#include "engine/render/DrawItem.h"
#include "engine/render/LineBatch.h"

#include <vector>

class Renderer;

// What the frame's renderers hand over: mesh items (remembering which renderer gave each, so the
// renderer can learn it was seen) and world-space lines.
class RenderCollector
{
public:
    void Clear();
    void SetOwner(Renderer* renderer) { owner = renderer; }
    // The box is the mesh's bounds carried through model (see WorldBounds).
    void AddMesh(const Mesh& mesh, const Material& material, const Matrix4x4& model, int layer,
                 bool castsShadows, const Color& tint = Color::White);
    void AddLine(LineBatch line) { lines.push_back(std::move(line)); }

    const std::vector<DrawItem>& GetItems() const { return items; }
    const std::vector<LineBatch>& GetLines() const { return lines; }
    Renderer* GetOwner(const DrawItem& item) const { return owners[&item - items.data()]; }

    // The axis-aligned box around a local box carried through a transform.
    static Bounds WorldBounds(const Bounds& local, const Matrix4x4& model);

private:
    std::vector<DrawItem> items;
    std::vector<Renderer*> owners; // parallel to items
    std::vector<LineBatch> lines;
    Renderer* owner = nullptr;
};
