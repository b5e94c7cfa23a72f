/*
 * Keeps a queue of timed positions and turns it into at most one line per collection. OnLateUpdate
 * advances the trail's clock, drops old points and may add the object's place at the back; Collect
 * and GetBounds read that queue and add the object's present position. Since points are appended
 * in clock order, the queue stays oldest first.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/RenderCollector.h"

#include <algorithm>

static const bool trailRendererType = ComponentTypes::Register<TrailRenderer>("TrailRenderer");

void TrailRenderer::SetTime(float seconds)
{
    // Written as a negation so that NaN is refused along with negative times.
    if (!(seconds >= 0.0f))
    {
        Log::Error("TrailRenderer on '", GetName(), "': time ", seconds, " s is not a duration; using 0");
        seconds = 0.0f;
    }
    time = seconds;
}

void TrailRenderer::SetColors(const Color& start, const Color& end)
{
    startColor = start;
    endColor = end;
}

Vector3 TrailRenderer::GetPosition(int index) const
{
    if (index < 0 || index >= GetPositionCount())
        return GetTransform().GetPosition();
    return points[static_cast<std::size_t>(index)].position;
}

void TrailRenderer::OnLateUpdate()
{
    clock += Time::DeltaTime();
    const double oldest = clock - time;
    // Ageing comes before adding, so a resting, emitting object whose last point expires gets a
    // new one in the same frame.
    std::erase_if(points, [oldest](const Point& point) { return point.born < oldest; });
    const Vector3 here = GetTransform().GetPosition();
    if (emitting && (points.empty() || Vector3::Distance(points.back().position, here) >= minVertexDistance))
        points.push_back({here, clock});
}

Bounds TrailRenderer::GetBounds() const
{
    Bounds bounds(GetTransform().GetPosition(), Vector3::Zero);
    for (const Point& point : points)
        bounds.Encapsulate(point.position);
    return bounds;
}

void TrailRenderer::Collect(RenderCollector& collector)
{
    if (points.empty())
        return;
    LineBatch line;
    line.layer = GetGameObject().GetLayer();
    line.material = GetSharedMaterial() || HasMaterialInstance() ? &GetDrawnMaterial() : nullptr;
    // A time of 0 would divide by zero below.
    const float span = time > 0.0f ? time : 1.0f;
    for (const Point& point : points)
    {
        // With a time of 5 s, a point born 2 s ago has age 0.4, and its vertex ends with 0.6.
        const float age = static_cast<float>(clock - point.born) / span;
        line.vertices.push_back({point.position, Color::Lerp(startColor, endColor, age), 1.0f - age});
    }
    // The head follows the object between kept positions.
    const Vector3 here = GetTransform().GetPosition();
    if (Vector3::Distance(points.back().position, here) > 0.0f)
        line.vertices.push_back({here, startColor, 1.0f});
    // A single vertex makes no line, so an object at rest on its only point draws nothing.
    if (line.vertices.size() >= 2)
        collector.AddLine(std::move(line));
}

void TrailRenderer::Reflect(FieldVisitor& visitor)
{
    Renderer::Reflect(visitor);
    visitor.Field("time", time);
    visitor.Field("minVertexDistance", minVertexDistance);
    visitor.Field("startColor", startColor);
    visitor.Field("endColor", endColor);
    visitor.Field("emitting", emitting);
}
