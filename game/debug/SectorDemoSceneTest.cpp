#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInput.h"
#include "game/core/ObjectRespawner.h"
#include "game/core/PseudoDynamicObject.h"
#include "game/core/SectorManager.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace
{
// Keeps its own copy of the active set from the grid's calls alone.
class SectorMirror : public Component
{
public:
    std::set<int> sectors;

    void Listen(SectorManager& grid)
    {
        std::vector<int> now = grid.GetAllActiveSectors();
        sectors = {now.begin(), now.end()};
        grid.AddOnActivateListener(*this, &SectorMirror::Activated);
        grid.AddOnDeactivateListener(*this, &SectorMirror::Deactivated);
    }

private:
    void Activated(const std::vector<int>& list) { sectors.insert(list.begin(), list.end()); }
    void Deactivated(const std::vector<int>& list)
    {
        for (int sector : list)
            sectors.erase(sector);
    }
};

// The demo --scene SectorDemo shows: the fly camera cruises north up a street for three seconds,
// then hurries at 60 m/s, looking a sector ahead. After every frame exactly the street furniture of
// the active sectors is out, the calls add up to the grid's own set, and each crate stands at its
// marker once the marker's sector is on.
TEST(SectorDemoSceneTest, TheCityFollowsTheFlyCameraSectorBySector)
{
    LogCapture log;
    HeadlessRunner runner;
    ScriptedInput script(runner.GetRuntime());
    SceneManager::Get().LoadScene("SectorDemo");
    SectorManager& grid = SectorManager::Instance();
    SectorMirror& mirror = runner.GetScene().CreateGameObject("Mirror").AddComponent<SectorMirror>();
    mirror.Listen(grid);
    std::vector<std::pair<GameObject*, int>> props; // with the sector each was filed under
    for (PseudoDynamicObject* prop : runner.GetRuntime().FindObjectsOfType<PseudoDynamicObject>(true))
        props.emplace_back(&prop->GetGameObject(), grid.GetSector(prop->GetTransform().GetPosition()));
    std::vector<ObjectRespawner*> crates = runner.GetRuntime().FindObjectsOfType<ObjectRespawner>(true);
    ASSERT_EQ(crates.size(), 2u);
    std::set<ObjectRespawner*> spawned;
    script.PressKey(0, KeyCode::W);
    script.PressKey(150, KeyCode::LeftShift);

    for (int frame = 0; frame < 600; ++frame)
    {
        runner.Step(HeadlessRunner::DefaultDelta);
        std::vector<int> all = grid.GetAllActiveSectors();
        std::set<int> active(all.begin(), all.end());
        ASSERT_EQ(mirror.sectors, active) << "frame " << frame;
        for (const auto& [prop, sector] : props)
            ASSERT_EQ(prop->IsActiveSelf(), active.count(sector) == 1)
                << prop->GetName() << " of sector " << sector << " at frame " << frame;
        for (ObjectRespawner* crate : crates)
        {
            bool on = active.count(grid.GetSector(crate->GetTransform().GetPosition())) == 1;
            ASSERT_EQ(crate->GetGameObject().IsActiveSelf(), on) << crate->GetName() << " at frame " << frame;
            if (on)
            {
                ASSERT_NE(crate->GetControlledObject(), nullptr) << crate->GetName() << " at frame " << frame;
                spawned.insert(crate);
            }
        }
    }

    EXPECT_EQ(spawned.size(), 2u) << "the camera passed both crates";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}
} // namespace
