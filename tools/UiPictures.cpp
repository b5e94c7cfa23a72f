// Draws the pictures of the game's own UI into assets/resources/UI, beside their atlas documents:
//   UiPictures [folder]
// Loader.png: the scene loader's spinner (twelve fading dots), the bar's background and its fill.
// Radio.png: the radio stations' logos, flat badges of a colour and a sign each.
// ../My/Textrues.png: the menu's age-rating badges, one per age the host may report ("12+").
#include "engine/core/AssetFiles.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace
{
constexpr int SpinnerSide = 128;
constexpr int BarSide = 64;
constexpr int DotCount = 12;
constexpr int LogoSide = 128;
constexpr float Pi = 3.14159265f;

std::uint32_t Rgba(int r, int g, int b, int a)
{
    return static_cast<std::uint32_t>(r) << 24 | static_cast<std::uint32_t>(g) << 16 |
           static_cast<std::uint32_t>(b) << 8 | static_cast<std::uint32_t>(a);
}

// Twelve dots on a ring, the first full and each next one fainter, so a turn reads as motion.
void DrawSpinner(Image& image)
{
    const float centre = SpinnerSide / 2.0f;
    const float ring = SpinnerSide * 0.36f;
    const float dot = SpinnerSide * 0.085f;
    for (int y = 0; y < SpinnerSide; ++y)
        for (int x = 0; x < SpinnerSide; ++x)
        {
            float alpha = 0.0f;
            for (int i = 0; i < DotCount; ++i)
            {
                float angle = 2.0f * Pi * static_cast<float>(i) / DotCount;
                float dx = static_cast<float>(x) + 0.5f - (centre + ring * std::sin(angle));
                float dy = static_cast<float>(y) + 0.5f - (centre - ring * std::cos(angle));
                float edge = std::clamp(dot - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
                alpha = std::max(alpha, edge * (1.0f - 0.07f * static_cast<float>(i)));
            }
            image.SetPixel(x, y, Rgba(255, 255, 255, static_cast<int>(alpha * 255.0f)));
        }
}

// A flat square with a one-pixel lighter rim, stretched to the bar's size on screen.
void DrawBarPart(Image& image, int left, std::uint32_t fill, std::uint32_t rim)
{
    for (int y = 0; y < BarSide; ++y)
        for (int x = 0; x < BarSide; ++x)
        {
            bool edge = x == 0 || y == 0 || x == BarSide - 1 || y == BarSide - 1;
            image.SetPixel(left + x, y, edge ? rim : fill);
        }
}
// A rounded badge: the station's colour with a light rim, transparent outside.
float BadgeCover(float dx, float dy)
{
    const float half = LogoSide * 0.46f;
    const float corner = LogoSide * 0.16f;
    float qx = std::max(std::fabs(dx) - (half - corner), 0.0f);
    float qy = std::max(std::fabs(dy) - (half - corner), 0.0f);
    return std::clamp(corner - std::sqrt(qx * qx + qy * qy) + 0.5f, 0.0f, 1.0f);
}

// City FM: orange, with five bars of a level meter rising to the right.
void DrawCityFm(Image& image, int left)
{
    for (int y = 0; y < LogoSide; ++y)
        for (int x = 0; x < LogoSide; ++x)
        {
            float dx = static_cast<float>(x) + 0.5f - LogoSide / 2.0f;
            float dy = static_cast<float>(y) + 0.5f - LogoSide / 2.0f;
            float cover = BadgeCover(dx, dy);
            int bar = (x - 24) / 17;
            bool inBar = x >= 24 && bar < 5 && (x - 24) % 17 < 11 && y > 100 - 14 * (bar + 1) && y < 100;
            int r = inBar ? 255 : 240;
            int g = inBar ? 244 : 120;
            int b = inBar ? 220 : 30;
            image.SetPixel(left + x, y, Rgba(r, g, b, static_cast<int>(cover * 255.0f)));
        }
}

// Night Drive: deep violet, with a pale crescent moon.
void DrawNightDrive(Image& image, int left)
{
    for (int y = 0; y < LogoSide; ++y)
        for (int x = 0; x < LogoSide; ++x)
        {
            float dx = static_cast<float>(x) + 0.5f - LogoSide / 2.0f;
            float dy = static_cast<float>(y) + 0.5f - LogoSide / 2.0f;
            float cover = BadgeCover(dx, dy);
            float moon = std::sqrt(dx * dx + dy * dy);
            float bite = std::sqrt((dx - 14.0f) * (dx - 14.0f) + (dy + 10.0f) * (dy + 10.0f));
            bool inMoon = moon < 36.0f && bite > 30.0f;
            int r = inMoon ? 250 : 70;
            int g = inMoon ? 240 : 40;
            int b = inMoon ? 200 : 140;
            image.SetPixel(left + x, y, Rgba(r, g, b, static_cast<int>(cover * 255.0f)));
        }
}

constexpr int GlyphScale = 6; // a 5 x 7 glyph becomes 30 x 42 pixels

struct Glyph
{
    char character;
    std::array<const char*, 7> rows; // top first, '#' lit
};

// Only what the age badges spell: the ages and the plus.
constexpr std::array<Glyph, 5> Glyphs = {{
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'+', {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}},
}};

bool IsLit(std::string_view text, int x, int y)
{
    int column = x / GlyphScale;
    int row = y / GlyphScale;
    if (x < 0 || y < 0 || row >= 7 || column >= 6 * static_cast<int>(text.size()) || column % 6 == 5)
        return false;
    for (const Glyph& glyph : Glyphs)
        if (glyph.character == text[column / 6])
            return glyph.rows[row][column % 6] == '#';
    return false;
}

// An age badge: the rating's colour with the age in white in the middle.
void DrawAge(Image& image, int left, int age, int r, int g, int b)
{
    const std::string text = std::to_string(age) + "+";
    const int width = static_cast<int>(text.size()) * 6 * GlyphScale - GlyphScale;
    const int textLeft = (LogoSide - width) / 2;
    const int textTop = (LogoSide - 7 * GlyphScale) / 2;
    for (int y = 0; y < LogoSide; ++y)
        for (int x = 0; x < LogoSide; ++x)
        {
            float cover = BadgeCover(static_cast<float>(x) + 0.5f - LogoSide / 2.0f,
                                     static_cast<float>(y) + 0.5f - LogoSide / 2.0f);
            bool lit = IsLit(text, x - textLeft, y - textTop);
            image.SetPixel(
                left + x, y,
                Rgba(lit ? 255 : r, lit ? 255 : g, lit ? 255 : b, static_cast<int>(cover * 255.0f)));
        }
}

bool Write(const Image& image, const std::string& path)
{
    if (!image.WritePng(path))
    {
        Log::Error("UiPictures: cannot write ", path);
        return false;
    }
    Log::Info("UiPictures: wrote ", path);
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    std::string folder = argc > 1 ? argv[1] : AssetFiles::PathOf("resources/UI");
    // The atlas UI/Loader.json cuts: Spinner [0, 0, 128, 128], Back [128, 64, 64, 64], Bar [192, 64, 64, 64].
    Image loader(SpinnerSide + 2 * BarSide, SpinnerSide);
    DrawSpinner(loader);
    DrawBarPart(loader, SpinnerSide, Rgba(30, 34, 44, 230), Rgba(90, 96, 110, 255));
    DrawBarPart(loader, SpinnerSide + BarSide, Rgba(240, 170, 40, 255), Rgba(255, 220, 120, 255));
    // The atlas UI/Radio.json cuts: CityFm [0, 0, 128, 128], NightDrive [128, 0, 128, 128].
    Image radio(2 * LogoSide, LogoSide);
    DrawCityFm(radio, 0);
    DrawNightDrive(radio, LogoSide);
    // The atlas My/Textrues.json cuts one badge a 128-pixel column: 8, 12, 16, 18.
    Image ages(4 * LogoSide, LogoSide);
    DrawAge(ages, 0 * LogoSide, 8, 60, 170, 80);
    DrawAge(ages, 1 * LogoSide, 12, 40, 120, 210);
    DrawAge(ages, 2 * LogoSide, 16, 240, 150, 30);
    DrawAge(ages, 3 * LogoSide, 18, 210, 50, 50);
    return Write(loader, folder + "/Loader.png") && Write(radio, folder + "/Radio.png") &&
                   Write(ages, folder + "/../My/Textrues.png")
               ? 0
               : 1;
}
