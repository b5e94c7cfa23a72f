#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

#include <vector>

// A streak behind a moving object (a thrown car's sparks, a hero's flight): each frame its object has
// moved at least minVertexDistance, the trail keeps the new position; positions older than `time`
// seconds of game time fall off the tail. It draws from the tail (endColor) to the object (startColor).
// Emitting off stops new positions; the kept ones still age away. Clear forgets them all at once.
class TrailRenderer : public Renderer
{
public:
    float GetTime() const { return time; }
    void SetTime(float seconds);
    float GetMinVertexDistance() const { return minVertexDistance; }
    void SetMinVertexDistance(float metres) { minVertexDistance = metres > 0.0f ? metres : 0.0f; }
    bool IsEmitting() const { return emitting; }
    void SetEmitting(bool value) { emitting = value; }
    void SetColors(const Color& start, const Color& end);
    void Clear() { points.clear(); }

    int GetPositionCount() const { return static_cast<int>(points.size()); }
    Vector3 GetPosition(int index) const; // 0 is the oldest

    Bounds GetBounds() const override;
    void Collect(RenderCollector& collector) override;
    void Reflect(FieldVisitor& visitor) override;

protected:
    void OnLateUpdate() override;

private:
    struct Point
    {
        Vector3 position;
        double born; // on the trail's own clock of game time
    };

    std::vector<Point> points; // oldest first
    double clock = 0.0;
    float time = 5.0f;
    float minVertexDistance = 0.1f;
    Color startColor = Color::White;
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    bool emitting = true;
};
