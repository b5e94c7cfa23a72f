/*
 * Paints a CityLayout into a square image by filling axis-aligned rectangles, each later fill
 * covering the earlier ones. MapFrame holds the conversion from world metres to pixels, and both
 * Canvas and WorldToPixel go through it, so a marker placed with WorldToPixel lines up with a
 * picture drawn at the same size. Ground that nothing else covers, pavements included, keeps the
 * background colour.
 */
#include "game/city/CityMapPicture.h"

#include <algorithm>
#include <cmath>

namespace
{
struct Rgb
{
    uint8_t r, g, b;
};

constexpr Rgb Ground{214, 208, 196};
constexpr Rgb Road{88, 90, 96};
constexpr Rgb Water{64, 120, 196};
constexpr Rgb Park{112, 170, 92};
constexpr Rgb Pier{150, 118, 82};
constexpr Rgb LowBuilding{176, 170, 160};
constexpr Rgb TallBuilding{96, 92, 110};

// Where a world position falls on the picture.
struct MapFrame
{
    // Divides by the city's size, which must be above zero. For a 1024 m city centred on the
    // origin and a 512 pixel picture the scale is 0.5, so x = 100 falls on column (100 + 512) *
    // 0.5 = 306 and z = 100 on row (512 - 100) * 0.5 = 206.
    MapFrame(const CityLayout& city, int size)
        : originX(city.center.x - city.size * 0.5f), originZ(city.center.z + city.size * 0.5f),
          scale(static_cast<float>(size) / city.size)
    {
    }

    long Column(float x) const { return std::lround((x - originX) * scale); }
    long Row(float z) const { return std::lround((originZ - z) * scale); }

    float originX; // world x of the picture's left edge
    float originZ; // world z of the picture's top edge
    float scale;   // pixels per metre
};

class Canvas
{
public:
    Canvas(Image& picture, const CityLayout& city) : picture(picture), frame(city, picture.GetWidth()) {}

    void Fill(const GroundRect& rect, Rgb colour)
    {
        long x0 = Clamp(frame.Column(rect.minX));
        long x1 = Clamp(frame.Column(rect.maxX));
        // Rows grow southwards while z grows northwards, so the rectangle's maxZ gives the top
        // row.
        long y0 = Clamp(frame.Row(rect.maxZ));
        long y1 = Clamp(frame.Row(rect.minZ));
        // The end row and column are left out, so two rectangles sharing an edge neither overlap
        // nor leave a gap. One that rounds to no width or height draws nothing.
        for (long y = y0; y < y1; ++y)
            for (long x = x0; x < x1; ++x)
            {
                picture.SetPixel(static_cast<int>(x), static_cast<int>(y),
                                 (uint32_t{colour.r} << 24) | (uint32_t{colour.g} << 16) |
                                     (uint32_t{colour.b} << 8) | 0xffu);
            }
    }

private:
    // The upper limit is the width itself, not width - 1, because Fill uses it as an exclusive
    // end. It serves rows as well since Draw makes the picture square.
    long Clamp(long value) const { return std::clamp<long>(value, 0, picture.GetWidth()); }

    Image& picture;
    MapFrame frame;
};

Rgb Mix(Rgb a, Rgb b, float t)
{
    auto channel = [t](uint8_t x, uint8_t y) {
        // Expects t from 0 to 1; beyond that a channel could leave the range of a byte.
        return static_cast<uint8_t>(std::lround(static_cast<float>(x) + (static_cast<float>(y) - x) * t));
    };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b)};
}
} // namespace

Image CityMapPicture::Draw(const CityLayout& city, int size)
{
    size = std::max(1, size);
    Image picture(size, size);
    Canvas canvas(picture, city);
    float half = city.size * 0.5f;
    canvas.Fill({city.center.x - half, city.center.z - half, city.center.x + half, city.center.z + half},
                Ground);
    // Water comes before the piers, which would otherwise vanish beneath it.
    canvas.Fill(city.water, Water);
    for (const RoadSegment& road : city.roads)
        canvas.Fill(city.RoadArea(road), Road);
    for (const Block& block : city.blocks)
        if (block.kind == BlockKind::Park)
            canvas.Fill(block.area, Park);
    for (const Prop& prop : city.props)
        if (prop.kind == PropKind::Pier)
            canvas.Fill({prop.position.x - prop.size.z * 0.5f, prop.position.z - prop.size.x * 0.5f,
                         prop.position.x + prop.size.z * 0.5f, prop.position.z + prop.size.x * 0.5f},
                        Pier);
    // Taller buildings are darker, so the map shows the skyline's shape.
    for (const Building& building : city.buildings)
        canvas.Fill(building.footprint,
                    Mix(LowBuilding, TallBuilding, std::min(1.0f, building.height / 120.0f)));
    return picture;
}

void CityMapPicture::WorldToPixel(const CityLayout& city, int size, float x, float z, int& column, int& row)
{
    MapFrame frame(city, size);
    // A position on the east edge rounds to column `size`, one past the last, so it is pulled back
    // to size - 1. That needs a size of at least 1.
    column = static_cast<int>(std::clamp<long>(frame.Column(x), 0, size - 1));
    row = static_cast<int>(std::clamp<long>(frame.Row(z), 0, size - 1));
}
