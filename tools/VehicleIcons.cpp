// Draws the get-in button's vehicle icons into assets/resources/UI/VehicleIcons.png, the picture the
// atlas UI/VehicleIcons.json cuts into cells of 128 x 128 from the left, in the order of the get-in
// sprites: Car, Motorbike, Bicycle, Tank, Copter, Mech, Boat:
//   VehicleIcons [folder]
// Each is a rounded badge of its own flat colour with the kind's letter in white: C, M, B, T, H (a
// helicopter), R (a robot) and S (a ship), readable at a glance on the button.
#include "engine/core/AssetFiles.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

namespace
{
constexpr int Side = 128;
constexpr int GlyphScale = 12; // a 5 x 7 letter becomes 60 x 84 pixels

struct Icon
{
    std::array<const char*, 7> letter; // top row first, '#' lit
    int r, g, b;
};

constexpr std::array<Icon, 7> Icons = {{
    {{".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}, 235, 150, 30},
    {{"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}, 210, 45, 45},
    {{"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}, 60, 170, 70},
    {{"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}, 110, 120, 50},
    {{"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}, 50, 140, 220},
    {{"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}, 140, 70, 200},
    {{".####", "#....", "#....", ".###.", "....#", "....#", "####."}, 30, 160, 160},
}};

std::uint32_t Rgba(int r, int g, int b, float alpha)
{
    const int a = static_cast<int>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f);
    return static_cast<std::uint32_t>(r) << 24 | static_cast<std::uint32_t>(g) << 16 |
           static_cast<std::uint32_t>(b) << 8 | static_cast<std::uint32_t>(a);
}

// A rounded square filling most of the cell, with a pixel of soft edge; 0 outside.
float BadgeCover(float dx, float dy)
{
    const float half = Side * 0.46f;
    const float corner = Side * 0.18f;
    const float qx = std::max(std::fabs(dx) - (half - corner), 0.0f);
    const float qy = std::max(std::fabs(dy) - (half - corner), 0.0f);
    return std::clamp(corner - std::sqrt(qx * qx + qy * qy) + 0.5f, 0.0f, 1.0f);
}

bool Lit(const Icon& icon, int x, int y) // pixels from the letter's top left
{
    if (x < 0 || y < 0 || x >= 5 * GlyphScale || y >= 7 * GlyphScale)
        return false;
    return icon.letter[y / GlyphScale][x / GlyphScale] == '#';
}

void Draw(Image& image, int left, const Icon& icon)
{
    const int letterLeft = (Side - 5 * GlyphScale) / 2;
    const int letterTop = (Side - 7 * GlyphScale) / 2;
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x)
        {
            const float cover = BadgeCover(static_cast<float>(x) + 0.5f - Side / 2.0f,
                                           static_cast<float>(y) + 0.5f - Side / 2.0f);
            const bool lit = Lit(icon, x - letterLeft, y - letterTop);
            image.SetPixel(left + x, y,
                           lit ? Rgba(255, 255, 255, cover) : Rgba(icon.r, icon.g, icon.b, cover));
        }
}
} // namespace

int main(int argc, char** argv)
{
    const std::string folder = argc > 1 ? argv[1] : AssetFiles::PathOf("resources/UI");
    Image picture(static_cast<int>(Icons.size()) * Side, Side);
    for (std::size_t i = 0; i < Icons.size(); ++i)
        Draw(picture, static_cast<int>(i) * Side, Icons[i]);
    const std::string path = folder + "/VehicleIcons.png";
    if (!picture.WritePng(path))
    {
        Log::Error("VehicleIcons: cannot write ", path);
        return 1;
    }
    Log::Info("VehicleIcons: wrote ", path);
    return 0;
}
