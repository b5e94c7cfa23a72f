#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

#include <vector>

// A polyline through its positions: a rope, a laser, a route on the map. Positions are in world space,
// or with useWorldSpace off in the owner's own frame so the line moves with it. Fewer than two positions
// draw nothing. Each vertex carries how far along the line it lies (0 at the first, 1 at the last, by
// length), which a line material's "_Progress" reveals up to.
class LineRenderer : public Renderer
{
public:
    int GetPositionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int count); // new positions start at the origin
    Vector3 GetPosition(int index) const;
    void SetPosition(int index, const Vector3& position);
    const std::vector<Vector3>& GetPositions() const { return positions; }
    void SetPositions(std::vector<Vector3> values) { positions = std::move(values); }

    bool GetUseWorldSpace() const { return useWorldSpace; }
    void SetUseWorldSpace(bool value) { useWorldSpace = value; }
    void SetColors(const Color& start, const Color& end);
    const Color& GetStartColor() const { return startColor; }
    const Color& GetEndColor() const { return endColor; }
    bool GetLoop() const { return loop; }
    void SetLoop(bool value) { loop = value; } // joins the last position back to the first

    Bounds GetBounds() const override;
    void Collect(RenderCollector& collector) override;
    void Reflect(FieldVisitor& visitor) override;

private:
    Vector3 ToWorld(const Vector3& position) const;

    std::vector<Vector3> positions;
    bool useWorldSpace = true;
    bool loop = false;
    Color startColor = Color::White;
    Color endColor = Color::White;
};
