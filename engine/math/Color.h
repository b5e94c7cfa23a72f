/*
 * Defines a small colour value type with constexpr arithmetic and named constants. The operators
 * treat alpha like the other channels and clamp nothing, so intermediate results may leave the 0
 * to 1 range.
 */
#pragma once

#include <iosfwd>

// A colour as linear RGBA floats, nominally 0 to 1 (sums may go past 1; the renderer clamps).
struct Color
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1.0f) : r(r), g(g), b(b), a(a) {}

    // Declared const here because Color is still incomplete inside its own body; the constexpr
    // definitions follow below the class.
    static const Color White;
    static const Color Black;
    static const Color Red;
    static const Color Green;
    static const Color Blue;
    static const Color Yellow;
    static const Color Cyan;
    static const Color Magenta;
    static const Color Gray;
    static const Color Clear; // transparent black

    static Color Lerp(const Color& from, const Color& to, float t); // t clamped to [0, 1]
    static Color LerpUnclamped(const Color& from, const Color& to, float t);
    // Sets the opacity alone, unlike scaling, which changes all four channels.
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

// Componentwise, alpha included.
constexpr Color operator+(const Color& x, const Color& y)
{
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}
constexpr Color operator-(const Color& x, const Color& y)
{
    return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
}
constexpr Color operator*(const Color& x, const Color& y)
{
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}
// Alpha is scaled too: Red * 0.5f is (0.5, 0, 0, 0.5), half transparent as well as darker.
constexpr Color operator*(const Color& c, float s)
{
    return {c.r * s, c.g * s, c.b * s, c.a * s};
}
constexpr Color operator*(float s, const Color& c)
{
    return c * s;
}
constexpr Color operator/(const Color& c, float d)
{
    return {c.r / d, c.g / d, c.b / d, c.a / d};
}
// Being approximate it is not transitive, so it does not suit hashing or ordering.
bool operator==(const Color& x, const Color& y); // approximate, within 1e-5 over the four channels
std::ostream& operator<<(std::ostream& stream, const Color& c);

// inline lets each source file include these definitions without a duplicate symbol at link time.
inline constexpr Color Color::White{1, 1, 1, 1};
inline constexpr Color Color::Black{0, 0, 0, 1};
inline constexpr Color Color::Red{1, 0, 0, 1};
inline constexpr Color Color::Green{0, 1, 0, 1};
inline constexpr Color Color::Blue{0, 0, 1, 1};
inline constexpr Color Color::Yellow{1, 0.92f, 0.016f, 1}; // a warm yellow that reads on white;
inline constexpr Color Color::Cyan{0, 1, 1, 1};
inline constexpr Color Color::Magenta{1, 0, 1, 1};
inline constexpr Color Color::Gray{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color Color::Clear{0, 0, 0, 0};
