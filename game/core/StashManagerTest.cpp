/*
 * Checks how StashManager gathers objects, files them by sector and switches them on and off as a
 * viewer moves. The fixture builds a fresh scene per test with a walking viewer, a sector grid and
 * a city of props. UpdateObjects only fills the list; the tests then step physics, after which the
 * props of active sectors are expected on and the others off. The last test looks at the list
 * alone and takes no step.
 */
#include "game/core/StashManager.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "game/core/BossRespawner.h"
#include "game/core/ObjectRespawner.h"
#include "game/core/PseudoDynamicObject.h"
#include "game/core/SectorManager.h"
#include "game/core/SectorTestKit.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
// The default grid around the origin, a camera in sector 55 and a city root with one prop in each
// of a few sectors.
class StashManagerTest : public testing::Test
{
protected:
    StashManagerTest()
    {
        for (int sector : {55, 44, 33, 25, 57, 99})
            Prop("Prop" + std::to_string(sector), grid.GetSectorCenter(sector));
        Prop("Outside", Vector3(600.0f, 0.0f, 0.0f));
        stash.RootCity = &city;
    }

    GameObject& Prop(const std::string& name, const Vector3& position)
    {
        GameObject& prop = runner.GetScene().CreateGameObject(name);
        prop.GetTransform().SetParent(&city.GetTransform(), false);
        prop.GetTransform().SetPosition(position);
        prop.AddComponent<PseudoDynamicObject>();
        props[name] = &prop;
        return prop;
    }

    // A reference whose object has been destroyed comes out as "null", so a dead entry left in a
    // list shows up in the comparison instead of being dereferenced.
    std::vector<std::string> Names(const std::vector<Ref<GameObject>>& objects) const
    {
        std::vector<std::string> names;
        for (const Ref<GameObject>& object : objects)
            names.push_back(object.Get() ? object->GetName() : "null");
        return names;
    }

    // Reads the object's own switch, not that of its parents. A name that was never given to Prop
    // makes at() throw.
    bool IsOn(const std::string& name) { return props.at(name)->IsActiveSelf(); }

    // Members are built in this order, and the ones below create their objects in this runner's
    // scene, so it has to stay first.
    HeadlessRunner runner;
    Walker& walker = MakeWalkingViewer(runner.GetScene(), Vector3(50.0f, 0.0f, 50.0f));
    SectorManager& grid = runner.GetScene().CreateGameObject("Sectors").AddComponent<SectorManager>();
    GameObject& city = runner.GetScene().CreateGameObject("City");
    StashManager& stash = runner.GetScene().CreateGameObject("Stash").AddComponent<StashManager>();
    std::map<std::string, GameObject*> props;
};

// The log is captured after UpdateObjects, so the error it must contain comes from the physics
// step that files the props.
TEST_F(StashManagerTest, SetUpSwitchesOnOnlyTheObjectsOfActiveSectors)
{
    props.at("Prop44")->SetActive(false); // an active sector switches on what was off
    stash.UpdateObjects();
    LogCapture log;

    runner.StepPhysics(1);

    EXPECT_TRUE(IsOn("Prop55"));
    EXPECT_TRUE(IsOn("Prop44"));
    EXPECT_FALSE(IsOn("Prop33"));
    EXPECT_FALSE(IsOn("Prop25"));
    EXPECT_FALSE(IsOn("Prop57"));
    EXPECT_FALSE(IsOn("Prop99"));
    EXPECT_FALSE(IsOn("Outside")) << "filed under -1, which is never active";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Out of sector net"));
    EXPECT_TRUE(stash.ObjectsToManage.empty()) << "released once filed";
}

TEST_F(StashManagerTest, FollowsTheSectorsAsTheViewerMoves)
{
    stash.UpdateObjects();
    runner.StepPhysics(1);
    walker.velocity = Vector3(0.0f, 0.0f, -30.0f); // from 55 down into 45, looking ahead to 35

    runner.StepPhysics(110);

    EXPECT_TRUE(IsOn("Prop44"));
    EXPECT_TRUE(IsOn("Prop25")) << "the look-ahead block of a fast viewer";
    EXPECT_FALSE(IsOn("Prop33"));
    EXPECT_TRUE(IsOn("Prop55"));
    EXPECT_FALSE(IsOn("Prop57"));
    EXPECT_FALSE(IsOn("Outside"));
}

TEST_F(StashManagerTest, AnObjectStaysUnderTheSectorItWasFiledIn)
{
    // The step files Prop55 under 55 before it is moved. Stashing 99, where it now stands, must
    // leave it on, while stashing 55 must switch it off.
    stash.UpdateObjects();
    runner.StepPhysics(1);
    props.at("Prop55")->GetTransform().SetPosition(grid.GetSectorCenter(99)); // carried far off

    stash.SectorsToStash({99});
    EXPECT_TRUE(IsOn("Prop55"));
    stash.SectorsToStash({55});
    EXPECT_FALSE(IsOn("Prop55"));
}

TEST_F(StashManagerTest, UpdateObjectsKeepsTheListedAndAppendsEachFoundPropOnce)
{
    GameObject& lamp = runner.GetScene().CreateGameObject("Lamp");
    GameObject& gone = runner.GetScene().CreateGameObject("Gone");
    stash.ObjectsToManage = {&lamp, &gone, props.at("Prop33")};
    // Leaves a dead reference in the middle of the list. The expected names hold no "null", so
    // UpdateObjects has to drop it and keep its neighbours in order.
    Object::DestroyImmediate(gone);
    props.at("Prop99")->SetActive(false); // switched off props are found too
    // Created before the plain spawner but expected after it, which shows that the order follows
    // the kind of respawner and not the order of creation.
    GameObject& bossSpawner = runner.GetScene().CreateGameObject("BossSpawner");
    GameObject& spawner = runner.GetScene().CreateGameObject("Spawner");
    bossSpawner.SetActive(false); // respawners wait switched off
    spawner.SetActive(false);
    bossSpawner.AddComponent<BossRespawner>();
    spawner.AddComponent<ObjectRespawner>();
    LogCapture log;

    stash.UpdateObjects();

    EXPECT_EQ(Names(stash.ObjectsToManage),
              (std::vector<std::string>{"Lamp", "Prop33", "Prop55", "Prop44", "Prop25", "Prop57", "Prop99",
                                        "Outside", "Spawner", "BossSpawner"}))
        << "props in the city's order, then respawners, then boss respawners";
    // Lamp and Prop33 were listed already. The 8 added are the six other props and two respawners;
    // 7 is the number of props in the city, Prop33 included. With the two kept, that makes 10.
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Added 8/7 Managing objects found. \nManaging objects: 10"));
    stash.UpdateObjects();
    EXPECT_EQ(stash.ObjectsToManage.size(), 10u) << "nothing is listed twice";
}
} // namespace
