/*
 * Drives the car demo scene headlessly to check that a user mark placed on the mini map yields a
 * road route. The hero is first seated in his car and the road map awaited, since routing depends
 * on both. The mark then goes down some 400 m away, and after a further wait the same route is
 * checked as world positions, as linked road points and as ribbon mesh vertices. The mini map must
 * by then be centred on the car and show the mark as an arrow. Logged errors fail the test too.
 */
#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "game/character/PlayerInteractionsManager.h"
#include "game/city/CityBuilder.h"
#include "game/city/CityLayout.h"
#include "game/debug/CarDemoTestKit.h"
#include "game/population/RoadPoint.h"
#include "game/ui/AdvancedGPSRenderer.h"
#include "game/ui/GPSManager.h"
#include "game/ui/MarkForMiniMap.h"
#include "game/ui/MiniMap.h"
#include "game/ui/PathFinderAlgorithm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{
constexpr float Step = 0.02f;

// On a road's strip, kerbs included, and a little beyond for a corner's rounding.
bool OnRoad(const CityLayout& layout, const Vector3& position)
{
    for (const RoadSegment& road : layout.roads)
        if (layout.RoadArea(road).Inset(-1.0f).Contains(position.x, position.z))
            return true;
    return false;
}

// One way only: it searches the links of the first point, by address, so both must be points of
// the same road graph and their order matters.
bool Linked(const RoadPoint& from, const RoadPoint& to)
{
    return std::any_of(from.RoadLinks.begin(), from.RoadLinks.end(),
                       [&to](const RoadLink& link) { return link.Link == &to; });
}

class CarDemoMapSceneTest : public testing::Test
{
protected:
    // The city writes its map picture into the data folder: one of this test's own.
    void SetUp() override { Application::SetPersistentDataPath(folder.string()); }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // The process id keeps test processes running at the same time from deleting each other's
    // folder in TearDown.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("car-demo-map-" + std::to_string(::getpid()));
};

TEST_F(CarDemoMapSceneTest, AUserMarkFarAwayGetsARouteOverTheRoadsAndAnArrowOnTheMiniMap)
{
    LogCapture log;
    HeadlessRunner runner;
    runner.GetRuntime().GetService<SceneManager>().LoadScene("CarDemo");
    runner.Step(1, Step);
    ASSERT_TRUE(GetIntoTheDemoCar(runner, Step));
    // 510 steps of 0.02 s are 10.2 s by themselves, so the wait is long enough however quickly the
    // hero was seated.
    runner.Step(510, Step); // the traffic manager hands the road map over 10 s in

    GPSManager* gps = GPSManager::Instance();
    ASSERT_NE(gps, nullptr);
    EXPECT_TRUE(gps->IsInited());
    EXPECT_TRUE(PlayerInteractionsManager::Instance().inVehicle);
    EXPECT_TRUE(gps->IsEnabled()) << "the GPS runs while the hero rides";

    MiniMap& map = *MiniMap::Instance();
    const CityLayout& layout = runner.GetScene().Find("City")->GetComponent<CityBuilder>()->GetLayout();
    const Vector3 hero = map.Target->GetTransform().GetPosition();
    Vector3 inward = layout.center - hero;
    // Flattened before normalizing, so the 400 m are measured along the ground.
    inward.y = 0.0f;
    const Vector3 target = hero + inward.Normalized() * 400.0f;
    // The mark is passed as an offset from the mini map's camera, not as a world position.
    map.LocateUserMark(target - map.MiniMapCamera->GetTransform().GetPosition());
    ASSERT_TRUE(map.UserMark->IsActiveSelf());
    runner.Step(30, Step); // past the next half-second check

    const std::optional<std::vector<Vector3>>& positions = gps->userMarkLine.PathArray;
    ASSERT_TRUE(positions.has_value());
    ASSERT_GE(positions->size(), 4u);
    EXPECT_LT(Vector3::Distance(positions->front(), target), 60.0f)
        << "the goal end first, on the target's road";
    // The position is read afresh, as the car may have moved during the 30 steps since hero was
    // taken.
    EXPECT_LT(Vector3::Distance(positions->back(), map.Target->GetTransform().GetPosition()), 60.0f);
    for (const Vector3& position : *positions)
        EXPECT_TRUE(OnRoad(layout, position)) << position;

    const PathFinderAlgorithm& finder = *gps->userMarkLine.PathFinderForLine;
    ASSERT_TRUE(finder.GetLastPath().has_value());
    std::vector<RoadPoint*> way = *finder.GetLastPath();
    // Linked checks one direction, so an inverted path is turned round first; way is a copy, which
    // leaves the finder's own path untouched.
    if (finder.PathIsInverted())
        std::reverse(way.begin(), way.end());
    for (std::size_t i = 1; i < way.size(); ++i)
        EXPECT_TRUE(Linked(*way[i - 1], *way[i]))
            << "no link from " << way[i - 1]->Point << " to " << way[i]->Point;

    const auto* ribbon = runner.GetScene().Find("Maps")->GetTransform().Find("GPS/UserMarkLine");
    ASSERT_NE(ribbon, nullptr);
    const Mesh& mesh = *ribbon->GetGameObject().GetComponent<AdvancedGPSRenderer>()->GetMesh();
    // Two vertices for each route point: 4 points use the first 8, at height -1, and any left over
    // in the mesh must lie at 0.
    const std::size_t used = 2 * positions->size();
    ASSERT_GE(mesh.GetVertices().size(), used);
    for (std::size_t i = 0; i < mesh.GetVertices().size(); ++i)
        EXPECT_FLOAT_EQ(mesh.GetVertices()[i].y, i < used ? -1.0f : 0.0f) << i;

    const Vector3 car = runner.GetScene().Find("Car")->GetTransform().GetPosition();
    const Vector3 centre = map.GetTransform().GetPosition();
    EXPECT_NEAR(centre.x, car.x, 1.5f);
    EXPECT_NEAR(centre.z, car.z, 1.5f);
    EXPECT_EQ(centre.y, 0.0f);

    const MarkForMiniMap& mark = *map.UserMark->GetComponent<MarkForMiniMap>();
    ASSERT_NE(mark.GetArrow(), nullptr);
    EXPECT_TRUE(mark.GetArrow()->IsActiveSelf());
    EXPECT_FALSE(mark.GetIcon()->IsActiveSelf());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}
} // namespace
