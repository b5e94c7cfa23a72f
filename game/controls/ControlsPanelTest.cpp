/*
 * Checks panel switching on a HUD built by the test kit, with frames stepped by hand. Most tests
 * switch through Controls, step the runner so the menu can act, then compare the active objects
 * with the manager's active panel. The two manager tests at the end of the parametrised part build
 * their own scene or kit, because they need a faulty HUD or no prior step from the fixture.
 */
#include "game/controls/Controls.h"
#include "game/controls/ControlsPanelManager.h"
#include "game/controls/ControlsTestKit.h"
#include "game/controls/HelicopterControlPanel.h"
#include "game/controls/MechControlPanel.h"
#include "game/controls/SubPanelsController.h"
#include "game/ui/MenuPanelManager.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
// The top-level panels of the HUD, by the kind each is registered under.
const std::map<ControlsType, std::string> PanelOfKind = {
    {ControlsType::Character, "Character"}, {ControlsType::Car, "Car"},
    {ControlsType::Ball, "Ball"},           {ControlsType::Moto, "Moto"},
    {ControlsType::Bike, "Bike"},           {ControlsType::Tank, "Tank"},
    {ControlsType::Copter, "Copter"},       {ControlsType::Mech, "Mech"},
    {ControlsType::Aircraft, "Aircraft"},   {ControlsType::Shark, "Shark"},
};
} // namespace

class ControlsPanelTest : public testing::Test
{
protected:
    void SetUp() override { kit.runner.Step(); } // the menu's start opens the first panel

    // Looks at each object's own active flag and lists names in the order of the kinds, so
    // comparing with a one-element vector also proves that the others are closed.
    std::vector<std::string> OpenPanels() const
    {
        std::vector<std::string> open;
        for (const auto& [kind, name] : PanelOfKind)
            if (kit.Find(name).IsActiveSelf())
                open.push_back(name);
        return open;
    }

    ControlsPanelManager& manager() { return ControlsPanelManager::Instance(); }

    ControlsTestKit kit;
};

TEST_F(ControlsPanelTest, EveryKindHasOnePanelAndOpeningItShowsOnlyIt)
{
    // Created before the first switch so that errors from any of them are counted.
    LogCapture log;
    for (const auto& [kind, name] : PanelOfKind)
    {
        Controls::SetControlsByType(kind);
        kit.runner.Step();
        EXPECT_EQ(OpenPanels(), std::vector<std::string>{name});
        EXPECT_EQ(manager().GetActivePanel()->GetName(), name);
        EXPECT_EQ(&manager().GetControlPanel(kind), &kit.Find(name).GetTransform());
    }
    // A second widget claiming a name is refused with a log: none was.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(ControlsPanelTest, SeededRandomSwitchingLeavesExactlyOnePanelOpen)
{
    LogCapture log;
    // A fixed seed repeats the same sequence on each run, so a failing round can be reproduced.
    Random random(7);
    std::vector<ControlsType> kinds;
    for (const auto& [kind, name] : PanelOfKind)
        kinds.push_back(kind);
    for (int round = 0; round < 60; ++round)
    {
        // The upper bound of Range is exclusive, which keeps the index within the vector. Below,
        // Range(0, 2) likewise gives 0 or 1, the walking or the flying controls.
        ControlsType kind = kinds[static_cast<std::size_t>(random.Range(0, static_cast<int>(kinds.size())))];
        if (random.Range(0, 3) == 0)
            Controls::SetControlsSubPanel(ControlsType::Character, random.Range(0, 2));
        else
            Controls::SetControlsByType(kind);
        kit.runner.Step();
        // Asserted rather than expected, since front() on an empty vector would be undefined.
        ASSERT_EQ(OpenPanels().size(), 1u) << "round " << round;
        EXPECT_EQ(OpenPanels().front(), manager().GetActivePanel()->GetName());
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(ControlsPanelTest, HelicopterGetOutButtonShowsFiveSecondsAfterTheSwitch)
{
    GameObject& getOut = kit.Find("Copter/GetOutButton");
    Controls::SetControlsByVehicle(VehicleType::Copter);
    kit.runner.Step(245, 0.02f); // 4.9 s
    EXPECT_FALSE(getOut.IsActiveSelf());

    Controls::SetControlsByType(
        ControlsType::Copter); // already open: no hook runs, the reveal keeps its time
    // The total is now 255 steps of 0.02, or 5.1 seconds. Had the second switch restarted the
    // wait, just 0.2 seconds of it would have passed and the button would still be hidden.
    kit.runner.Step(10, 0.02f);
    EXPECT_TRUE(getOut.IsActiveSelf());
}

TEST_F(ControlsPanelTest, APanelClosedBeforeItsGetInTimeNeverShowsItsGetOutButton)
{
    GameObject& getOut = kit.Find("Copter/GetOutButton");
    Controls::SetControlsByType(ControlsType::Copter);
    // Leaves after 2 seconds, then runs 6 more, well past the moment the reveal was due.
    kit.runner.Step(100, 0.02f);
    Controls::SetControlsByType(ControlsType::Character);
    kit.runner.Step(300, 0.02f);

    EXPECT_FALSE(getOut.IsActiveSelf());
}

TEST_F(ControlsPanelTest, MechRotateButtonsShowWhenAskedAndHideWithThePanel)
{
    Controls::SetControlsByType(ControlsType::Mech);
    MechControlPanel::Instance().EnableToSideRotationButtons();
    EXPECT_TRUE(kit.Find("Mech/RotateLeft").IsActiveSelf());

    // No frame is stepped before the checks, so the buttons must be hidden by the switch itself.
    Controls::SetControlsByType(ControlsType::Character);
    EXPECT_FALSE(kit.Find("Mech/RotateLeft").IsActiveSelf());
    EXPECT_FALSE(kit.Find("Mech/RotateRight").IsActiveSelf());
}

TEST_F(ControlsPanelTest, FlyingSubPanelFromAVehicleOpensTheCharacterPanelFirst)
{
    Controls::SetControlsByType(ControlsType::Car);
    kit.runner.Step();

    Controls::SetControlsSubPanel(ControlsType::Character, 1);
    kit.runner.Step();

    EXPECT_EQ(OpenPanels(), std::vector<std::string>{"Character"});
    EXPECT_FALSE(kit.Find("Character/OnGroundControls").IsActiveSelf());
    EXPECT_TRUE(kit.Find("Character/FlyControls").IsActiveSelf());
    EXPECT_TRUE(CrossPlatformInput::IsAxisRegistered("Horizontal")); // the flying move stick
    EXPECT_TRUE(CrossPlatformInput::IsAxisRegistered("Horizontal_R"));
}

// Both bad indices must leave the walking controls in place, so the negative one has to throw
// before anything is switched.
TEST_F(ControlsPanelTest, SubPanelIndexPastTheEndIsIgnoredAndANegativeOneThrows)
{
    auto& character = kit.Widget<SubPanelsController>("Character");
    character.OnOpen(5);
    EXPECT_EQ(character.GetCurrentPanelIndex(), 0);

    EXPECT_THROW(character.OnOpen(-1), std::out_of_range);
    EXPECT_EQ(character.GetCurrentPanelIndex(), 0);
    EXPECT_TRUE(kit.Find("Character/OnGroundControls").IsActiveSelf());
}

struct VehicleCase
{
    const char* name;
    VehicleType vehicle;
    const char* panel;
};

// The last four rows expect Character because it is the panel open at the start and these vehicles
// switch nothing.
const VehicleCase VehicleCases[] = {
    {"Car", VehicleType::Car, "Car"},
    {"Motorbike", VehicleType::Motorbike, "Moto"},
    {"Bicycle", VehicleType::Bicycle, "Bike"},
    {"Tank", VehicleType::Tank, "Tank"},
    {"Copter", VehicleType::Copter, "Copter"},
    {"Mech", VehicleType::Mech, "Mech"},
    {"Aircraft", VehicleType::Aircraft, "Aircraft"},
    {"Shark", VehicleType::Shark, "Shark"},
    {"Ball", VehicleType::Ball, "Ball"},
    {"BoatKeepsThePanel", VehicleType::Boat, "Character"},
    {"PlaneKeepsThePanel", VehicleType::Plane, "Character"},
    {"AnyKeepsThePanel", VehicleType::Any, "Character"},
    {"NoneKeepsThePanel", VehicleType::None, "Character"},
};

// Adds only the parameter interface, since the fixture already brings the test base class.
class ControlsPanelVehicles : public ControlsPanelTest, public testing::WithParamInterface<VehicleCase>
{
};

TEST_P(ControlsPanelVehicles, EachVehicleOpensItsKindsPanel)
{
    Controls::SetControlsByVehicle(GetParam().vehicle);
    kit.runner.Step();

    EXPECT_EQ(OpenPanels(), std::vector<std::string>{GetParam().panel});
}

// The names become part of the test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(Vehicles, ControlsPanelVehicles, testing::ValuesIn(VehicleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ControlsPanelManagerTest, TwoPanelsOfOneKindAreRefused)
{
    HeadlessRunner runner;
    GameObject& hud = runner.GetScene().CreateGameObject("Controls");
    // Inactive before the manager is added, so that its OnCreate does not run and throw inside
    // AddComponent.
    hud.SetActive(false);
    auto addPanel = [&](const char* name) {
        GameObject& panel = runner.GetScene().CreateGameObject(name);
        panel.GetTransform().SetParent(&hud.GetTransform(), false);
        panel.AddComponent<Animator>();
        return &panel.AddComponent<HelicopterControlPanel>();
    };
    // Both objects get the same component class with its kind untouched, so they clash whatever
    // their names.
    addPanel("Copter");
    addPanel("Copter again");
    hud.AddComponent<MenuPanelManager>();
    ControlsPanelManager& manager = hud.AddComponent<ControlsPanelManager>();

    EXPECT_THROW(manager.SetUpPanels(), std::invalid_argument);
    // The lookup scans again, so it reports the duplicate rather than a missing kind.
    EXPECT_THROW(manager.GetControlPanel(ControlsType::Copter), std::invalid_argument);
}

TEST(ControlsPanelManagerTest, AKindWithoutAPanelIsAKeyError)
{
    ControlsTestKit kit;
    kit.runner.Step();

    EXPECT_THROW(Controls::SetControlsByType(ControlsType::Boat), std::out_of_range);
    // The failed switch must not have closed the panel that was open.
    EXPECT_EQ(ControlsPanelManager::Instance().GetActivePanel()->GetName(), "Character");
}

TEST_F(ControlsPanelTest, AButtonHeldWhileItsPanelClosesIsLetGo)
{
    kit.script.Touch(1, 0, kit.At("Character/OnGroundControls/Sprint"));
    kit.runner.Step(2, 0.02f);
    // Proves that the press arrived; otherwise the last check would pass without testing anything.
    ASSERT_TRUE(CrossPlatformInput::GetButton("Sprint"));

    // The script adds no release, so closing the panel is what has to let the button go.
    Controls::SetControlsByVehicle(VehicleType::Car);
    kit.runner.Step();

    EXPECT_FALSE(CrossPlatformInput::GetButton("Sprint"));
}
