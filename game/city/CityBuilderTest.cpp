/*
 * Raises a complete city in a headless scene for each test and checks that its objects agree with
 * the CityLayout behind them. The fixture's constructor does the building, so a test body starts
 * with a finished city and compares names, positions, layers, colliders and counts below the
 * builder's object with that layout.
 */
#include "game/city/CityBuilder.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "game/character/DontGoTrowBuilding.h"

#include <gtest/gtest.h>

#include <string>

class CityBuilderTest : public testing::Test
{
protected:
    CityBuilderTest()
    {
        GameObject& object = runner.GetScene().CreateGameObject("City");
        // The object is switched off before the component is added, so that OnCreate waits for
        // SetActive(true). That leaves room to call SetWriteMapPicture first; on an active object
        // the setting would come too late.
        object.SetActive(false);
        builder = &object.AddComponent<CityBuilder>();
        builder->SetWriteMapPicture(false); // parallel test programs would race for the one file
        object.SetActive(true);
    }

    GameObject* Find(const std::string& path) const
    {
        Transform* found = builder->GetTransform().Find(path);
        return found ? &found->GetGameObject() : nullptr;
    }

    HeadlessRunner runner;
    CityBuilder* builder = nullptr;
};

TEST_F(CityBuilderTest, PlacesEveryNamedMarkerWhereTheLayoutSays)
{
    for (const Marker& marker : builder->GetLayout().markers)
    {
        GameObject* place = Find(marker.name);
        ASSERT_NE(place, nullptr) << marker.name;
        EXPECT_EQ(place->GetTransform().GetPosition(), marker.position) << marker.name;
    }
}

TEST_F(CityBuilderTest, WaterIsATriggerOnTheWaterLayerWithItsOriginAtTheSurface)
{
    GameObject* water = Find("Water");
    ASSERT_NE(water, nullptr);
    EXPECT_EQ(water->GetLayer(), LayerTable::Project().NameToLayer("Water"));
    EXPECT_FLOAT_EQ(water->GetTransform().GetPosition().y, 0.0f);
    BoxCollider* volume = water->GetComponent<BoxCollider>();
    ASSERT_NE(volume, nullptr);
    EXPECT_TRUE(volume->IsTrigger());
    // The origin and the top of the box are both at height 0, so the volume reaches down from the
    // surface and not up out of it.
    EXPECT_NEAR(volume->GetBounds().Max().y, 0.0f, 1e-3f);
}

TEST_F(CityBuilderTest, StreetsAreGroundAndBuildingsAreSolidWalls)
{
    const CityLayout& city = builder->GetLayout();
    runner.StepPhysics(1);
    RaycastHit hit;
    // Nodes are stored row by row. The default configuration gives 10 columns and 11 rows, so
    // index 110 / 2 = 55 is column 5 of row 5, the crossing at the city's centre.
    const RoadNode& crossing = city.roadNodes[city.roadNodes.size() / 2];
    ASSERT_TRUE(Physics::Raycast(crossing.position + Vector3(0.0f, 50.0f, 0.0f), Vector3::Down, hit, 100.0f));
    EXPECT_EQ(hit.collider->GetGameObject().GetLayer(), 8) << "the building rescue looks for layer 8";
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);

    const Building& building = city.buildings.front();
    Vector3 top(building.footprint.CenterX(), building.height + 10.0f, building.footprint.CenterZ());
    ASSERT_TRUE(Physics::Raycast(top, Vector3::Down, hit, 100.0f, Physics::DefaultRaycastLayers, false));
    EXPECT_NEAR(hit.point.y, building.height, 1e-2f) << "a flat roof to land on";
}

TEST_F(CityBuilderTest, PropsHangBelowTheStashRootAndSheltersHaveTheirOwnMaterial)
{
    GameObject* stash = builder->GetStashRoot();
    ASSERT_NE(stash, nullptr);
    // The default layout has 90 street blocks with 4 sides each and 3 lamp posts per side, which
    // makes 1080 props before any furniture or trees.
    EXPECT_EQ(stash->GetTransform().GetChildCount() > 1000, true);
    int shelters = 0;
    for (size_t i = 0; i < stash->GetTransform().GetChildCount(); ++i)
    {
        GameObject& prop = stash->GetTransform().GetChild(i).GetGameObject();
        if (!prop.CompareTag("CameraTransparent"))
            continue;
        ++shelters;
        EXPECT_TRUE(prop.GetComponent<MeshRenderer>()->HasMaterialInstance());
    }
    EXPECT_GT(shelters, 0);
}

TEST_F(CityBuilderTest, EveryRescueVolumeCarriesTheRescue)
{
    int volumes = 0;
    for (const Building& building : builder->GetLayout().buildings)
        volumes += building.hasRescueVolume ? 1 : 0;
    // Without at least one tall building, the comparison at the end would pass as 0 == 0 and prove
    // nothing.
    ASSERT_GT(volumes, 0);
    int rescues = 0;
    for (DontGoTrowBuilding* rescue : builder->GetGameObject().GetComponentsInChildren<DontGoTrowBuilding>())
    {
        EXPECT_EQ(rescue->GetName(), CityBuilder::RescueVolumeName);
        EXPECT_TRUE(rescue->GetComponent<Collider>()->IsTrigger());
        ++rescues;
    }
    EXPECT_EQ(rescues, volumes);
}
