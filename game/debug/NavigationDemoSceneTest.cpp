/*
 * Loads the demo scene without a window, steps it frame by frame and samples each figure's
 * animator state and position after every step. The building check fails at the first bad frame,
 * while the states are gathered and judged after the last one, together with the log and the
 * number of legs.
 */
#include "engine/animation/Animator.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/physics/BoxCollider.h"
#include "game/debug/NavigationDemoWalker.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace
{
// The demo the program shows with --scene NavigationDemo: over forty seconds each of the three figures
// rests, walks and runs between its points, always around the buildings, never through one.
TEST(NavigationDemoSceneTest, FiguresIdleWalkAndRunAroundTheBuildings)
{
    LogCapture log;
    HeadlessRunner runner;
    runner.GetRuntime().GetService<SceneManager>().LoadScene("NavigationDemo");
    Scene& scene = runner.GetScene();
    std::vector<GameObject*> walkers;
    for (const char* name : {"Walker Red", "Walker Green", "Walker Blue"})
    {
        walkers.push_back(scene.Find(name));
        ASSERT_NE(walkers.back(), nullptr) << name;
    }
    std::vector<Bounds> buildings;
    for (const char* name : {"Hall", "Shop", "Garage", "Kiosk"})
    {
        GameObject* building = scene.Find(name);
        ASSERT_NE(building, nullptr) << name;
        // Read once before the run, so the check takes the buildings to stand still.
        buildings.push_back(building->GetComponent<BoxCollider>()->GetBounds());
    }
    // One set per walker under the same index; a name seen on many frames counts once, so a size
    // of 3 means that all three states came up.
    std::vector<std::set<std::string>> states(walkers.size());

    for (int frame = 0; frame < 2000; ++frame)
    {
        runner.Step(HeadlessRunner::DefaultDelta);
        for (size_t i = 0; i < walkers.size(); ++i)
        {
            AnimatorStateInfo state = walkers[i]->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0);
            for (const char* name : {"Idle", "Walk", "Run"})
                if (state.IsName(name))
                    states[i].insert(name);
            Vector3 at = walkers[i]->GetTransform().GetPosition();
            // Only x and z are compared, so a figure at any height over the footprint counts as
            // inside, while one exactly on the edge does not.
            for (const Bounds& building : buildings)
                ASSERT_FALSE(at.x > building.Min().x && at.x < building.Max().x && at.z > building.Min().z &&
                             at.z < building.Max().z)
                    << walkers[i]->GetName() << " inside a building at frame " << frame;
        }
    }

    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    for (size_t i = 0; i < walkers.size(); ++i)
    {
        EXPECT_EQ(states[i].size(), 3u) << walkers[i]->GetName();
        // Legs are counted as they start, so the third needs only to have begun: a walk, a run and
        // a walk.
        EXPECT_GE(walkers[i]->GetComponent<NavigationDemoWalker>()->GetLegs(), 3) << walkers[i]->GetName();
    }
}
} // namespace
