/*
 * Checks the projector against real physics: the fixture puts a lamp over a ground collider, and
 * the tests collect one frame's draw items or feed the setter bad angles. The expected widths
 * follow from the lamp hanging exactly 10 m above the surface, so moving either object changes
 * them.
 */
#include "engine/render/Projector.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/RenderCollector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

// A projector 10 m above a 100 m square of ground, looking straight down.
class ProjectorTest : public testing::Test
{
protected:
    void SetUp() override
    {
        GameObject& ground = runner.GetScene().CreateGameObject("Ground");
        // The box is 1 m thick, so centring it at -0.5 puts its top at y = 0.
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>().SetSize({100, 1, 100});
        lamp.GetTransform().SetPosition({3, 10, 4});
        // A quarter turn about x swings forward from level to straight down.
        lamp.GetTransform().SetRotation(Quaternion::Euler(90, 0, 0));
        runner.StepPhysics(); // the collider joins the world
    }

    // The order of these members matters: lamp is created in the runner's scene and projector on
    // lamp, and members are initialised from top to bottom.
    HeadlessRunner runner;
    GameObject& lamp = runner.GetScene().CreateGameObject("Lamp");
    Projector& projector = lamp.AddComponent<Projector>();
};

struct OpeningCase
{
    const char* name;
    float fieldOfView;
    float farClip;
    bool shown;
    float width; // of the mark on the ground, metres
};

// The ground is 10 m away, so the narrow opening gives 2 * 10 * tan(15) = 5.36 m and the wide one
// 2 * 10 * tan(45) = 20 m. A far plane of 9 m ends the ray 1 m short, and nothing is drawn.
const OpeningCase OpeningCases[] = {
    {"Narrow", 30.0f, 100.0f, true, 2.0f * 10.0f * std::tan(15.0f * 3.14159265f / 180.0f)},
    {"Wide", 90.0f, 100.0f, true, 20.0f},
    {"GroundBeyondReach", 30.0f, 9.0f, false, 0.0f},
};

class ProjectorOpening : public ProjectorTest, public testing::WithParamInterface<OpeningCase>
{
};

TEST_P(ProjectorOpening, LaysItsMarkWhereTheRayMeetsTheGround)
{
    const OpeningCase& c = GetParam();
    projector.SetFieldOfView(c.fieldOfView);
    projector.SetFarClipPlane(c.farClip);
    projector.SetColor({1, 0, 0, 0.5f});
    RenderCollector collector;

    projector.Collect(collector);

    ASSERT_EQ(collector.GetItems().size(), c.shown ? 1u : 0u);
    if (!c.shown)
        return;
    const DrawItem& item = collector.GetItems()[0];
    EXPECT_EQ(item.tint, Color(1, 0, 0, 0.5f));
    // The bounds are read after Collect because that call builds the footprint; the centre sits
    // under the lamp at x = 3, z = 4.
    const Bounds bounds = projector.GetBounds();
    EXPECT_NEAR(bounds.center.x, 3.0f, 1e-3f);
    EXPECT_NEAR(bounds.center.z, 4.0f, 1e-3f);
    EXPECT_NEAR(bounds.center.y, 0.02f, 1e-3f) << "just above the surface";
    EXPECT_NEAR(bounds.Size().x, c.width, 1e-3f);
    EXPECT_NEAR(bounds.Size().z, c.width, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Openings, ProjectorOpening, testing::ValuesIn(OpeningCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProjectorTest, OpeningsThatAreNoneAreRefused)
{
    for (float bad : {0.0f, -5.0f, 200.0f, std::nanf("")})
    {
        // A new capture on each pass makes the count of one belong to this value alone.
        LogCapture log;
        projector.SetFieldOfView(bad);
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << bad;
        EXPECT_GT(projector.GetFieldOfView(), 0.0f) << bad;
        EXPECT_LE(projector.GetFieldOfView(), 179.0f) << bad;
    }
}
