/*
 * Draws a generated city and samples the picture at places known from the layout, finding each
 * pixel through WorldToPixel and judging it by loose colour ranges instead of exact values.
 */
#include "game/city/CityMapPicture.h"

#include "game/city/CityGenerator.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(CityMapPictureTest, ShowsWaterRoadsParkAndBuildingsWhereTheLayoutHasThem)
{
    // Centred away from the origin, so a conversion that ignored the city's centre would sample
    // the wrong places.
    CityLayout city = CityGenerator::Generate(CityConfig{}, Vector3(20.0f, 0.0f, -30.0f));
    Image map = CityMapPicture::Draw(city, 512);
    ASSERT_EQ(map.GetWidth(), 512);
    struct Rgb
    {
        int r, g, b;
    };
    auto at = [&](float x, float z) {
        int column = 0;
        int row = 0;
        CityMapPicture::WorldToPixel(city, 512, x, z, column, row);
        uint32_t pixel = map.GetPixel(column, row);
        return Rgb{int(pixel >> 24), int((pixel >> 16) & 0xff), int((pixel >> 8) & 0xff)};
    };
    // The margins leave room around the map's colours: water (64, 120, 196) has blue 132 above
    // red, where 60 is enough.
    auto blueish = [](Rgb p) { return p.b > p.r + 60; };
    auto greenish = [](Rgb p) { return p.g > p.r + 30 && p.g > p.b + 30; };
    auto grey = [](Rgb p) { return p.r < 100 && std::abs(p.r - p.g) < 8 && std::abs(p.g - p.b) < 12; };

    EXPECT_TRUE(blueish(at(city.water.maxX - 5.0f, city.water.CenterZ())));
    const RoadNode& crossing = city.roadNodes[city.roadNodes.size() / 2];
    EXPECT_TRUE(grey(at(crossing.position.x, crossing.position.z)));
    for (const Block& block : city.blocks)
    {
        if (block.kind != BlockKind::Park)
            continue;
        EXPECT_TRUE(greenish(at(block.area.CenterX(), block.area.CenterZ())));
    }
    const Building& tower = city.buildings.front();
    Rgb roof = at(tower.footprint.CenterX(), tower.footprint.CenterZ());
    // Every shade between the low and the tall building colour is close to neutral, so neither
    // test can match a roof.
    EXPECT_FALSE(blueish(roof) || greenish(roof));
}
