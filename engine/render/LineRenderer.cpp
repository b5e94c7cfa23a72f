/*
 * Turns a list of positions into one LineBatch per Collect call and hands it to the collector.
 * Positions are stored as given and go through ToWorld only when bounds or vertices are needed, so
 * a local line follows its owner's current transform. Access by index is checked, and a bad index
 * or count is logged and does not throw.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/RenderCollector.h"

static const bool lineRendererType = ComponentTypes::Register<LineRenderer>("LineRenderer");

void LineRenderer::SetPositionCount(int count)
{
    if (count < 0)
    {
        Log::Error("LineRenderer on '", GetName(), "': position count ", count, " is negative; using 0");
        count = 0;
    }
    // Positions that remain keep their values; only the added ones are zero.
    positions.resize(static_cast<std::size_t>(count), Vector3::Zero);
}

Vector3 LineRenderer::GetPosition(int index) const
{
    if (index < 0 || index >= GetPositionCount())
    {
        Log::Error("LineRenderer on '", GetName(), "': no position ", index, " of ", GetPositionCount());
        return Vector3::Zero;
    }
    return positions[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPosition(int index, const Vector3& position)
{
    if (index < 0 || index >= GetPositionCount())
    {
        Log::Error("LineRenderer on '", GetName(), "': no position ", index, " of ", GetPositionCount(),
                   "; set the count first");
        return;
    }
    positions[static_cast<std::size_t>(index)] = position;
}

void LineRenderer::SetColors(const Color& start, const Color& end)
{
    startColor = start;
    endColor = end;
}

Vector3 LineRenderer::ToWorld(const Vector3& position) const
{
    return useWorldSpace ? position : GetTransform().TransformPoint(position);
}

Bounds LineRenderer::GetBounds() const
{
    if (positions.empty())
        return Renderer::GetBounds();
    // Starts as a point at the first position, so the world origin is not drawn into the bounds.
    Bounds bounds(ToWorld(positions.front()), Vector3::Zero);
    for (const Vector3& position : positions)
        bounds.Encapsulate(ToWorld(position));
    return bounds;
}

void LineRenderer::Collect(RenderCollector& collector)
{
    if (positions.size() < 2)
        return;
    LineBatch line;
    line.layer = GetGameObject().GetLayer();
    // The batch takes a pointer only when a shared material or an instance exists; null selects
    // plain vertex colours.
    line.material = GetSharedMaterial() || HasMaterialInstance() ? &GetDrawnMaterial() : nullptr;
    std::vector<Vector3> world;
    world.reserve(positions.size() + 1);
    for (const Vector3& position : positions)
        world.push_back(ToWorld(position));
    // Closing the loop adds a vertex, so a triangle gives four. It comes before the measuring so
    // that the closing side counts towards the length.
    if (loop)
        world.push_back(world.front());
    float length = 0.0f;
    std::vector<float> reached(world.size(), 0.0f);
    // A running sum over world positions, so the owner's scale counts for a local line. Points at
    // 0, 2 and 8 on one axis give 0, 2, 8 and, divided by the length, 0, 0.25 and 1.
    for (std::size_t i = 1; i < world.size(); ++i)
        reached[i] = length += Vector3::Distance(world[i - 1], world[i]);
    line.vertices.reserve(world.size());
    for (std::size_t i = 0; i < world.size(); ++i)
    {
        // A line of zero length is revealed by its index instead, so "_Progress" still sweeps it.
        const float along =
            length > 0.0f ? reached[i] / length : static_cast<float>(i) / static_cast<float>(world.size() - 1);
        // The same fraction drives the colour, so the fade follows distance and not the spacing of
        // the vertices.
        line.vertices.push_back({world[i], Color::Lerp(startColor, endColor, along), along});
    }
    collector.AddLine(std::move(line));
}

void LineRenderer::Reflect(FieldVisitor& visitor)
{
    Renderer::Reflect(visitor);
    visitor.Field("positions", positions);
    visitor.Field("useWorldSpace", useWorldSpace);
    visitor.Field("loop", loop);
    visitor.Field("startColor", startColor);
    visitor.Field("endColor", endColor);
}
