// Draws the pictures of the game's own UI into assets/resources/UI, beside their atlas documents:
//   UiPictures [folder]
// Loader.png: the scene loader's spinner (twelve fading dots), the bar's background and its fill.
// Radio.png: the radio stations' logos, flat badges of a colour and a sign each.
// ../My/Textrues.png: the menu's age-rating badges, one per age the host may report ("12+").
// Hud.png: the crosshair, the robot's letter and the weapon icons of the game's HUD, guns and blades.
#include "engine/core/AssetFiles.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

// Only what the badges spell: the ages and the plus, and the robot's letter.
constexpr std::array<Glyph, 6> Glyphs = {{
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'+', {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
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

constexpr int CrosshairSide = 48;
constexpr int IconWidth = 160;
constexpr int IconHeight = 72;
constexpr int IconColumns = 4;
constexpr int Supersamples = 4; // per axis, for smooth edges

struct Point
{
    float x, y;
};

// A weapon's side view, drawn from the left in a cell of IconWidth x IconHeight with y down: filled
// shapes, then cuts that open gaps in them again.
struct Icon
{
    std::vector<std::vector<Point>> shapes;
    std::vector<std::vector<Point>> cuts;
};

bool Inside(const std::vector<Point>& polygon, float x, float y)
{
    bool inside = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++)
    {
        const Point& a = polygon[i];
        const Point& b = polygon[j];
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

bool Covered(const Icon& icon, float x, float y)
{
    for (const auto& cut : icon.cuts)
        if (Inside(cut, x, y))
            return false;
    for (const auto& shape : icon.shapes)
        if (Inside(shape, x, y))
            return true;
    return false;
}

// White on transparent: the HUD's image tints it.
void DrawIcon(Image& image, int left, int top, const Icon& icon)
{
    for (int y = 0; y < IconHeight; ++y)
        for (int x = 0; x < IconWidth; ++x)
        {
            int hits = 0;
            for (int sy = 0; sy < Supersamples; ++sy)
                for (int sx = 0; sx < Supersamples; ++sx)
                    hits += Covered(icon, static_cast<float>(x) + (sx + 0.5f) / Supersamples,
                                    static_cast<float>(y) + (sy + 0.5f) / Supersamples);
            image.SetPixel(left + x, top + y,
                           Rgba(255, 255, 255, hits * 255 / (Supersamples * Supersamples)));
        }
}

std::vector<Point> Box(float left, float top, float right, float bottom)
{
    return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

// The HUD's weapon icons in the order of the atlas's cells, left to right, then the next row.
const std::array<Icon, 11> WeaponIcons = {{
    // Pistol: slide, trigger guard, slanted grip.
    {{Box(36, 18, 124, 34), Box(78, 34, 94, 44), {{94, 34}, {114, 34}, {106, 64}, {86, 64}}},
     {Box(82, 36, 90, 41)}},
    // SMG: stock, body, short barrel, magazine and grip.
    {{Box(10, 26, 32, 34),
      Box(30, 22, 118, 38),
      Box(118, 27, 142, 33),
      {{62, 38}, {74, 38}, {72, 66}, {60, 66}},
      {{90, 38}, {104, 38}, {100, 60}, {86, 60}}},
     {}},
    // Rifle: stock, body, long barrel, curved magazine, grip.
    {{{{4, 26}, {38, 24}, {38, 42}, {4, 50}},
      Box(36, 22, 110, 36),
      Box(108, 26, 156, 31),
      {{70, 36}, {84, 36}, {90, 60}, {76, 64}},
      {{50, 36}, {62, 36}, {58, 56}, {46, 56}}},
     {}},
    // Shotgun: stock, receiver, long barrel, the pump under it.
    {{{{4, 28}, {42, 24}, {42, 40}, {4, 50}},
      Box(40, 24, 82, 38),
      Box(80, 25, 156, 32),
      Box(92, 32, 128, 42),
      {{52, 38}, {62, 38}, {58, 54}, {48, 54}}},
     {}},
    // Minigun: the drum of a motor and three barrels, a carry handle.
    {{Box(12, 16, 56, 54), Box(54, 18, 156, 25), Box(54, 31, 156, 38), Box(54, 44, 156, 51),
      Box(48, 14, 62, 56), Box(22, 54, 32, 66)},
     {}},
    // Laser gun: a pointed body, the emitter and two rings about it.
    {{{{28, 22}, {108, 22}, {122, 31}, {108, 40}, {28, 40}},
      Box(120, 28, 150, 34),
      Box(130, 22, 134, 40),
      Box(140, 24, 143, 38),
      {{56, 40}, {70, 40}, {66, 62}, {52, 62}}},
     {Box(40, 29, 100, 32)}},
    // Rocket launcher: the tube, the warhead's tip out of its mouth, a sight and a grip.
    {{Box(6, 24, 140, 40),
      {{140, 20}, {148, 20}, {158, 32}, {148, 44}, {140, 44}},
      Box(52, 14, 64, 24),
      {{72, 40}, {84, 40}, {80, 60}, {68, 60}}},
     {}},
    // Fists: a clenched hand, the gaps between its fingers.
    {{{{50, 14}, {112, 14}, {118, 24}, {118, 52}, {102, 64}, {58, 64}, {44, 52}, {44, 24}}},
     {Box(64, 14, 66, 32), Box(80, 14, 82, 32), Box(96, 14, 98, 32), Box(44, 34, 90, 36)}},
    // Bat: the knob, a thin handle swelling into the rounded barrel.
    {{Box(8, 31, 16, 45),
      {{16, 34}, {64, 33}, {146, 26}, {154, 30}, {154, 42}, {146, 46}, {64, 43}, {16, 42}}},
     {}},
    // Knife: the handle with its two rivets, the guard, a blade curving up into the point.
    {{Box(18, 30, 70, 44), Box(70, 22, 78, 52), {{78, 28}, {126, 28}, {142, 32}, {154, 40}, {78, 44}}},
     {Box(32, 35, 36, 39), Box(52, 35, 56, 39)}},
    // Axe: a long haft, the head's poll and its wide curved bit.
    {{Box(8, 34, 112, 42),
      Box(104, 24, 124, 52),
      {{124, 28}, {140, 12}, {152, 14}, {152, 62}, {140, 64}, {124, 48}}},
     {}},
}};

// A ring with a dot: a light sight that hides little of what it lies on.
void DrawCrosshair(Image& image)
{
    const float centre = CrosshairSide / 2.0f;
    for (int y = 0; y < CrosshairSide; ++y)
        for (int x = 0; x < CrosshairSide; ++x)
        {
            float dx = static_cast<float>(x) + 0.5f - centre;
            float dy = static_cast<float>(y) + 0.5f - centre;
            float distance = std::sqrt(dx * dx + dy * dy);
            float ring = std::clamp(1.75f - std::fabs(distance - 19.0f) + 0.5f, 0.0f, 1.0f);
            float dot = std::clamp(3.0f - distance + 0.5f, 0.0f, 1.0f);
            image.SetPixel(x, y, Rgba(255, 255, 255, static_cast<int>(std::max(ring, dot) * 255.0f)));
        }
}

// A letter in white on transparent, centred in a cell of the crosshair's size: the HUD tints it.
void DrawLetter(Image& image, int left, char letter)
{
    const std::string text(1, letter);
    const int textLeft = (CrosshairSide - 5 * GlyphScale) / 2;
    const int textTop = (CrosshairSide - 7 * GlyphScale) / 2;
    for (int y = 0; y < CrosshairSide; ++y)
        for (int x = 0; x < CrosshairSide; ++x)
            image.SetPixel(left + x, y,
                           Rgba(255, 255, 255, IsLit(text, x - textLeft, y - textTop) ? 255 : 0));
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
    // The atlas UI/Hud.json cuts: Crosshair [0, 216, 48, 48] in the top left corner, the robot's R beside
    // it [48, 216, 48, 48] (the transformation control's icon), and below them the
    // weapon icons of 160 x 72, four a row: Pistol [0, 144], SMG [160, 144], Rifle [320, 144],
    // Shotgun [480, 144], then Minigun [0, 72], LaserGun [160, 72], RocketLauncher [320, 72],
    // Fists [480, 72], then Bat [0, 0], Knife [160, 0], Axe [320, 0].
    const int iconRows = (static_cast<int>(WeaponIcons.size()) + IconColumns - 1) / IconColumns;
    Image hud(IconColumns * IconWidth, CrosshairSide + iconRows * IconHeight);
    DrawCrosshair(hud);
    DrawLetter(hud, CrosshairSide, 'R');
    for (int i = 0; i < static_cast<int>(WeaponIcons.size()); ++i)
        DrawIcon(hud, i % IconColumns * IconWidth, CrosshairSide + i / IconColumns * IconHeight,
                 WeaponIcons[i]);
    return Write(loader, folder + "/Loader.png") && Write(radio, folder + "/Radio.png") &&
                   Write(ages, folder + "/../My/Textrues.png") && Write(hud, folder + "/Hud.png")
               ? 0
               : 1;
}
