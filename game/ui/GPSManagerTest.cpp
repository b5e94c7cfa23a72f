#include "game/ui/GPSManager.h"

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/ui/AdvancedGPSRenderer.h"
#include "game/ui/GPSCalculator.h"
#include "game/ui/GPSTestKit.h"

#include <optional>

// A street along x, every 50 m from x = -200 to 200, two-way, and the GPS over it with a ribbon per line.
class GPSManagerTest : public GPSGraphFixture
{
protected:
    void SetUp() override
    {
        for (int i = 0; i <= 8; ++i)
        {
            Add(-200.0f + 50.0f * static_cast<float>(i), 0);
            if (i > 0)
                TwoWay(*points[i - 1], *points[i]);
        }
        // As a scene builds it: the lines wired before the manager's object comes alive.
        GameObject& object = runner.GetScene().CreateGameObject("GPS");
        object.SetActive(false);
        gps = &object.AddComponent<GPSManager>();
        gps->qwestLine.RendererGameObject = &questRibbon;
        gps->qwestLine.isQwestLine = true;
        gps->userMarkLine.RendererGameObject = &userRibbon;
        object.SetActive(true);
    }

    AdvancedGPSRenderer& Ribbon(GameObject& object)
    {
        if (!object.GetComponent<AdvancedGPSRenderer>())
        {
            object.AddComponent<MeshRenderer>();
            object.AddComponent<AdvancedGPSRenderer>();
        }
        return *object.GetComponent<AdvancedGPSRenderer>();
    }

    GameObject& questRibbon = runner.GetScene().CreateGameObject("QuestLine");
    GameObject& userRibbon = runner.GetScene().CreateGameObject("UserLine");
    AdvancedGPSRenderer& questRenderer = Ribbon(questRibbon);
    AdvancedGPSRenderer& userRenderer = Ribbon(userRibbon);
    GPSManager* gps = nullptr;
};

TEST_F(GPSManagerTest, NothingIsComputedBeforeTheMapArrivesNorBetweenChecks)
{
    gps->EnableGPS(true);
    gps->SetUserMarkPointPosition(Vector3(200, 0, 5));
    gps->Step(0.6f, Vector3(-200, 0, 5));
    EXPECT_FALSE(gps->userMarkLine.PathArray) << "no map yet";

    gps->Init(points);
    gps->Step(0.6f, Vector3(-200, 0, 5));
    ASSERT_TRUE(gps->userMarkLine.PathArray);
    EXPECT_EQ(gps->userMarkLine.PathArray->size(), 9u + 2u);

    gps->userMarkLine.PathArray.reset();
    gps->SetUserMarkPointPosition(Vector3(100, 0, 5));
    gps->Step(0.3f, Vector3(-200, 0, 5));
    EXPECT_FALSE(gps->userMarkLine.PathArray) << "0.3 s is before the next check";
    gps->Step(0.0f, Vector3(-200, 0, 5)); // a zero frame counts 1/60 s
    gps->Step(0.19f, Vector3(-200, 0, 5));
    ASSERT_TRUE(gps->userMarkLine.PathArray) << "a newly set target is drawn at the next check";
    EXPECT_EQ(gps->userMarkLine.PathArray->size(), 7u + 2u);
}

TEST_F(GPSManagerTest, MarkPlacedOnFootIsDrawnAtTheFirstCheckAfterGettingIntoTheCar)
{
    gps->Init(points);
    gps->SetUserMarkPointPosition(Vector3(190, 0, 5));
    EXPECT_FALSE(gps->IsEnabled());
    EXPECT_FALSE(userRibbon.IsActiveSelf());

    gps->EnableGPS(true);
    EXPECT_TRUE(userRibbon.IsActiveSelf());
    EXPECT_FALSE(questRibbon.IsActiveSelf()) << "no quest target";
    gps->Step(0.5f, Vector3(-190, 0, 5));
    ASSERT_NE(userRenderer.GetMesh(), nullptr);
    EXPECT_EQ(userRenderer.GetMesh()->GetVertexCount(), 2 * AdvancedGPSRenderer::DefaultPathLenght);

    gps->EnableGPS(false);
    EXPECT_FALSE(userRibbon.IsActiveSelf());
}

// The quest target is set every frame, so the quest line moves the shared reference position at every
// check; the user line follows only when the hero moved 5 m between two checks.
TEST_F(GPSManagerTest, UserLineWaitsForFiveMetresSinceTheLastCheckOfEitherLine)
{
    gps->Init(points);
    gps->EnableGPS(true);
    gps->SetUserMarkPointPosition(Vector3(190, 0, 5));
    Vector3 hero(-190, 0, 5);
    for (int check = 0; check < 6; ++check)
    {
        gps->SetQwestPointPosition(Vector3(100, 0, -5));
        gps->Step(0.5f, hero);
        hero.x += 3.0f; // below the threshold at each check, 18 m in all
        if (check == 0)
            gps->userMarkLine.PathArray.reset();
    }
    EXPECT_FALSE(gps->userMarkLine.PathArray);
    EXPECT_TRUE(gps->qwestLine.PathArray);
}
