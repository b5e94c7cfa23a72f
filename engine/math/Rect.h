#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

// An axis-aligned rectangle on the screen or a UI plane: position is its minimum corner.
struct Rect
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
    static Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax);

    float XMin() const { return Mathf::Min(x, x + width); }
    float XMax() const { return Mathf::Max(x, x + width); }
    float YMin() const { return Mathf::Min(y, y + height); }
    float YMax() const { return Mathf::Max(y, y + height); }
    Vector2 Position() const { return {x, y}; }
    Vector2 Size() const { return {width, height}; }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vector2 Min() const { return {XMin(), YMin()}; }
    Vector2 Max() const { return {XMax(), YMax()}; }

    // Minimum edges in, maximum edges out, so rectangles side by side never both contain a point.
    bool Contains(const Vector2& point) const;
    bool Overlaps(const Rect& other) const; // touching edges do not overlap
};

bool operator==(const Rect& a, const Rect& b); // exact
