#include "game/city/CityMapPicture.h"

#include "game/city/CityGenerator.h"

#include <gtest/gtest.h>

TEST(CityMapPictureTest, ShowsWaterRoadsParkAndBuildingsWhereTheLayoutHasThem)
{
    CityLayout city = CityGenerator::Generate(CityConfig{}, Vector3(20.0f, 0.0f, -30.0f));
    CityMapPicture map = CityMapPicture::Draw(city, 512);
    ASSERT_EQ(map.rgba.size(), 512u * 512u * 4u);

    auto blueish = [](const uint8_t* p) { return p[2] > p[0] + 60; };
    auto greenish = [](const uint8_t* p) { return p[1] > p[0] + 30 && p[1] > p[2] + 30; };
    auto grey = [](const uint8_t* p) { return p[0] < 100 && p[0] == p[1] - 2; };

    EXPECT_TRUE(blueish(map.PixelAt(city, city.water.maxX - 5.0f, city.water.CenterZ())));
    const RoadNode& crossing = city.roadNodes[city.roadNodes.size() / 2];
    EXPECT_TRUE(grey(map.PixelAt(city, crossing.position.x, crossing.position.z)));
    for (const Block& block : city.blocks)
    {
        if (block.kind != BlockKind::Park)
            continue;
        EXPECT_TRUE(greenish(map.PixelAt(city, block.area.CenterX(), block.area.CenterZ())));
    }
    const Building& tower = city.buildings.front();
    const uint8_t* roof = map.PixelAt(city, tower.footprint.CenterX(), tower.footprint.CenterZ());
    EXPECT_FALSE(blueish(roof) || greenish(roof));
}
