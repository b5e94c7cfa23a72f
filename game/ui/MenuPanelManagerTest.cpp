/*
 * Drives the panel manager directly and through its start, then checks both signs of an open
 * panel: the object's active state and the animator's "Open" bool. Panels begin active and
 * unopened, so a test must open one before it can expect another to be hidden.
 */
#include "game/ui/MenuPanelManager.h"

#include "engine/animation/Animator.h"
#include "engine/app/HeadlessRunner.h"

#include <gtest/gtest.h>

// Three panels under a menu, each with the panel controller, all shown as a document would leave them.
class MenuPanelManagerTest : public testing::Test
{
protected:
    Animator& AddPanel(const char* name)
    {
        GameObject& panel = runner.GetScene().CreateGameObject(name);
        Animator& animator = panel.AddComponent<Animator>();
        animator.SetController("MenuPanel");
        return animator;
    }

    // A panel that is active but was never opened is neither shown nor hidden by these two
    // helpers.
    static bool IsShown(const Animator& panel)
    {
        return panel.GetGameObject().IsActiveSelf() && panel.GetBool("Open");
    }
    static bool IsHidden(const Animator& panel)
    {
        return !panel.GetGameObject().IsActiveSelf() && !panel.GetBool("Open");
    }

    // Members are built in this order, and the panels and the manager are created in the runner's
    // scene, so it has to come first.
    HeadlessRunner runner;
    Animator& main = AddPanel("Main");
    Animator& levels = AddPanel("Levels");
    Animator& settings = AddPanel("Settings");
    MenuPanelManager& manager = runner.GetScene().CreateGameObject("Menu").AddComponent<MenuPanelManager>();
};

TEST_F(MenuPanelManagerTest, StartOpensTheFirstPanelUnlessOneIsOpenAlready)
{
    // Set before the first frame, because the manager reads it only in its start.
    manager.SetFirstOpen(&main);
    runner.Step();
    EXPECT_EQ(manager.GetCurrentPanel(), &main);
    EXPECT_TRUE(IsShown(main));

    MenuPanelManager& second = runner.GetScene().CreateGameObject("Second").AddComponent<MenuPanelManager>();
    second.SetFirstOpen(&levels);
    // Opened before this manager has had a frame, so its start finds a current panel and leaves
    // levels alone.
    second.OpenPanel(&settings);
    runner.Step();
    EXPECT_EQ(second.GetCurrentPanel(), &settings) << "a panel opened before the start stays open";
}

TEST_F(MenuPanelManagerTest, StartWithNoFirstPanelOpensNothing)
{
    runner.Step();
    EXPECT_EQ(manager.GetCurrentPanel(), nullptr);
    EXPECT_TRUE(main.GetGameObject().IsActiveSelf()) << "panels the manager never opened are left alone";
}

TEST_F(MenuPanelManagerTest, OpeningAPanelClosesTheOpenOneAndOpeningItAgainChangesNothing)
{
    runner.Step();
    manager.OpenPanel(&main);
    manager.OpenPanel(&levels);
    EXPECT_TRUE(IsHidden(main));
    EXPECT_TRUE(IsShown(levels));

    manager.OpenPanel(&levels);
    // A null panel is ignored; it does not close the open one.
    manager.OpenPanel(nullptr);
    EXPECT_EQ(manager.GetCurrentPanel(), &levels);
    EXPECT_TRUE(IsShown(levels));
}

TEST_F(MenuPanelManagerTest, AHiddenPanelIsShownAndItsAnimatorOpened)
{
    // Switched off before any frame, so opening it has to activate the object before the bool can
    // be set.
    settings.GetGameObject().SetActive(false);
    manager.OpenPanel(&main);
    manager.OpenPanel(&settings);

    EXPECT_TRUE(IsShown(settings));
    EXPECT_TRUE(IsHidden(main));
    // 30 frames of 0.02 s give the opening 0.6 s to reach its final state.
    runner.Step(30, 0.02f);
    EXPECT_TRUE(settings.GetCurrentAnimatorStateInfo(0).IsName("Opened"));
}

TEST_F(MenuPanelManagerTest, APanelWhoseObjectIsGoneReadsAsNoneOpen)
{
    manager.OpenPanel(&main);
    Object::Destroy(main.GetGameObject());
    runner.Step();
    EXPECT_EQ(manager.GetCurrentPanel(), nullptr);

    // The manager must open another panel without touching the destroyed one.
    manager.OpenPanel(&levels);
    EXPECT_TRUE(IsShown(levels));
}
