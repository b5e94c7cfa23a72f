/*
 * Blends, compares and prints colours; Lerp only clamps t and leaves the arithmetic to
 * LerpUnclamped.
 */
#include "engine/math/Color.h"

#include "engine/math/Mathf.h"

#include <ostream>

Color Color::Lerp(const Color& from, const Color& to, float t)
{
    return LerpUnclamped(from, to, Mathf::Clamp01(t));
}

Color Color::LerpUnclamped(const Color& from, const Color& to, float t)
{
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

bool operator==(const Color& x, const Color& y)
{
    Color d = x - y;
    // Squared distance against the squared tolerance, 1e-5 * 1e-5, which saves a square root. A
    // NaN channel makes the colours unequal.
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-10f;
}

std::ostream& operator<<(std::ostream& stream, const Color& c)
{
    return stream << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}
