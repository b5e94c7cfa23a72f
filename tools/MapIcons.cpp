// Draws the maps' pictures into assets/resources/UI/Map.png, the picture the atlas UI/Map.json cuts
// (rectangles from the picture's bottom left):
//   MapIcons [folder]
// Hero [0, 128, 64, 64]: the hero's arrow, pointing up (north on an unturned map).
// User [64, 128, 64, 64]: the player's own mark, a blue ring with a white centre.
// Quest [128, 128, 64, 64]: the quest target, a yellow diamond.
// Metro [192, 128, 64, 64]: a station, a red disc with a white "M".
// EdgeArrow [256, 160, 32, 32]: the edge arrow, a white wedge pointing up.
// ViewCone [0, 0, 128, 128]: the game camera's field of view, a soft wedge opening upward.
#include "engine/core/AssetFiles.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

namespace
{
constexpr int IconSide = 64;
constexpr int ArrowSide = 32;
constexpr int ConeSide = 128;

std::uint32_t Rgba(int r, int g, int b, float alpha)
{
    const int a = static_cast<int>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f);
    return static_cast<std::uint32_t>(r) << 24 | static_cast<std::uint32_t>(g) << 16 |
           static_cast<std::uint32_t>(b) << 8 | static_cast<std::uint32_t>(a);
}

// Paints a square of the picture from a colour function of the point in -1..1 (y up); rows of the
// picture run from the top.
void Paint(Image& image, int left, int top, int side, const std::function<std::uint32_t(float, float)>& at)
{
    for (int row = 0; row < side; ++row)
        for (int column = 0; column < side; ++column)
        {
            const float x = (static_cast<float>(column) + 0.5f) / side * 2.0f - 1.0f;
            const float y = 1.0f - (static_cast<float>(row) + 0.5f) / side * 2.0f;
            image.SetPixel(left + column, top + row, at(x, y));
        }
}

// 1 inside, 0 outside, a pixel-wide soft edge: distance is negative inside.
float Cover(float distance, int side)
{
    return std::clamp(0.5f - distance * side * 0.5f, 0.0f, 1.0f);
}

// The signed distance to a triangle pointing up: tip (0, tipY), base corners (+-halfBase, baseY).
float Wedge(float x, float y, float tipY, float baseY, float halfBase)
{
    const float along = (tipY - y) / (tipY - baseY); // 0 at the tip, 1 at the base
    const float half = halfBase * along;
    return std::max({std::fabs(x) - half, y - tipY, baseY - y}) * 0.7f;
}

// A chevron: a wedge with a notch bitten from its base, dark rim round a yellow fill.
std::uint32_t Hero(float x, float y)
{
    const float notch = (y - (-0.35f - std::fabs(x) * 0.6f)) * 0.7f; // positive above the notch's edge
    const float shape = std::max(Wedge(x, y, 0.9f, -0.85f, 0.75f), -notch);
    const float fill = std::max(Wedge(x, y, 0.62f, -0.7f, 0.52f), 0.12f - notch);
    return fill < 0.0f ? Rgba(255, 200, 40, 1.0f) : Rgba(20, 20, 24, Cover(shape, IconSide));
}

std::uint32_t User(float x, float y)
{
    const float r = std::sqrt(x * x + y * y);
    if (r < 0.45f)
        return Rgba(255, 255, 255, Cover(r - 0.45f, IconSide));
    return Rgba(40, 110, 255, Cover(r - 0.9f, IconSide));
}

std::uint32_t Quest(float x, float y)
{
    const float d = std::fabs(x) + std::fabs(y);
    const float edge = d < 0.75f ? 0.0f : 1.0f;
    return Rgba(static_cast<int>(255 - 200 * edge), static_cast<int>(215 - 180 * edge), 30,
                Cover((d - 0.95f) * 0.7f, IconSide));
}

bool LetterM(float x, float y)
{
    if (std::fabs(y) > 0.42f || std::fabs(x) > 0.45f)
        return false;
    if (std::fabs(x) > 0.3f)
        return true;                               // the two legs
    const float v = -0.05f + std::fabs(x) * 1.57f; // the middle strokes meet low in the centre
    return std::fabs(y - v) < 0.13f;
}

std::uint32_t Metro(float x, float y)
{
    const float r = std::sqrt(x * x + y * y);
    const float cover = Cover(r - 0.92f, IconSide);
    return LetterM(x, y) ? Rgba(255, 255, 255, cover) : Rgba(210, 35, 40, cover);
}

std::uint32_t EdgeArrow(float x, float y)
{
    return Rgba(255, 255, 255, Cover(Wedge(x, y, 0.95f, -0.75f, 0.8f), ArrowSide));
}

// The wedge of view seen from above, the camera at the picture's centre; brighter near the camera.
std::uint32_t ViewCone(float x, float y)
{
    const float r = std::sqrt(x * x + y * y);
    const float angle = std::atan2(std::fabs(x), y); // 0 straight up
    const float inside =
        std::clamp((0.55f - angle) * 6.0f, 0.0f, 1.0f) * std::clamp((1.0f - r) * 4.0f, 0.0f, 1.0f);
    return Rgba(255, 255, 255, inside * (0.55f - 0.35f * r));
}
} // namespace

int main(int argc, char** argv)
{
    const std::string folder = argc > 1 ? argv[1] : AssetFiles::PathOf("resources/UI");
    Image picture(5 * IconSide, IconSide + ConeSide);
    Paint(picture, 0, 0, IconSide, Hero);
    Paint(picture, IconSide, 0, IconSide, User);
    Paint(picture, 2 * IconSide, 0, IconSide, Quest);
    Paint(picture, 3 * IconSide, 0, IconSide, Metro);
    Paint(picture, 4 * IconSide, 0, ArrowSide, EdgeArrow);
    Paint(picture, 0, IconSide, ConeSide, ViewCone);
    const std::string path = folder + "/Map.png";
    if (!picture.WritePng(path))
    {
        Log::Error("MapIcons: cannot write ", path);
        return 1;
    }
    Log::Info("MapIcons: wrote ", path);
    return 0;
}
