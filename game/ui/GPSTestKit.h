#pragma once

#include "engine/app/HeadlessRunner.h"
#include "engine/core/StaticReset.h"
#include "game/core/SectorManager.h"
#include "game/population/RoadPoint.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// For the GPS's tests: a hand-made vehicle map over the default sector grid (10 x 10 sectors of
// 100 m centred on the origin, so sector 0 is the corner at (-500, -500)).
class GPSGraphFixture : public testing::Test
{
protected:
    GPSGraphFixture() { StaticReset::RunAll(); }
    ~GPSGraphFixture() override { StaticReset::RunAll(); }

    RoadPoint& Add(float x, float z)
    {
        owned.push_back(std::make_unique<RoadPoint>());
        owned.back()->Point = Vector3(x, 0.0f, z);
        points.push_back(owned.back().get());
        return *owned.back();
    }
    static void OneWay(RoadPoint& from, RoadPoint& to) { from.RoadLinks.push_back({&to, 0.0f}); }
    static void TwoWay(RoadPoint& a, RoadPoint& b)
    {
        OneWay(a, b);
        OneWay(b, a);
    }
    // The centre of a sector of the default grid.
    static Vector3 InSector(int column, int row)
    {
        return Vector3(-450.0f + 100.0f * static_cast<float>(column), 0.0f, -450.0f + 100.0f * static_cast<float>(row));
    }
    // Every consecutive pair of the way is a link stored in the driving direction.
    static void ExpectDrivable(const std::vector<RoadPoint*>& way)
    {
        for (size_t i = 1; i < way.size(); ++i)
        {
            bool linked = false;
            for (const RoadLink& link : way[i - 1]->RoadLinks)
                linked = linked || link.Link == way[i];
            EXPECT_TRUE(linked) << "no link from " << way[i - 1]->Point << " to " << way[i]->Point;
        }
    }

    HeadlessRunner runner;
    SectorManager& grid = runner.GetScene().CreateGameObject("Sectors").AddComponent<SectorManager>();
    std::vector<std::unique_ptr<RoadPoint>> owned;
    std::vector<RoadPoint*> points;
};
