/*
 * Edge tests work on the ordered minimum and maximum edges, so a negative width or height covers
 * the same area.
 */
#include "engine/math/Rect.h"

Rect Rect::MinMaxRect(float xMin, float yMin, float xMax, float yMax)
{
    return {xMin, yMin, xMax - xMin, yMax - yMin};
}

bool Rect::Contains(const Vector2& point) const
{
    return point.x >= XMin() && point.x < XMax() && point.y >= YMin() && point.y < YMax();
}

bool Rect::Overlaps(const Rect& other) const
{
    return other.XMax() > XMin() && other.XMin() < XMax() && other.YMax() > YMin() && other.YMin() < YMax();
}

// Compares the stored fields, so {10, 20, 30, 40} and {40, 60, -30, -40} differ although they
// cover the same area.
bool operator==(const Rect& a, const Rect& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
