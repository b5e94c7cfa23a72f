#include "game/character/PlayerInteractionsManager.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UIImage.h"
#include "game/vehicles/DrivableMotorcycle.h"
#include "game/vehicles/VehicleType.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The interactions manager with the HUD's two vehicle buttons, the get-in one wearing the tank's icon.
class GetInButtonIconTest : public testing::Test
{
protected:
    GetInButtonIconTest()
    {
        Scene& scene = runner.GetScene();
        interactions =
            &scene.CreateGameObject("PlayerInteractionsManager").AddComponent<PlayerInteractionsManager>();
        GameObject& getIn = scene.CreateGameObject("GetInVehicleButton");
        icon = &getIn.AddComponent<UIImage>();
        interactions->GetInVehicleButton = &getIn;
        interactions->GetOutVehicleButton = &scene.CreateGameObject("GetOutVehicleButton");
        interactions->SwitchSpriteOnGetInButton(VehicleType::Tank);
    }

    std::string Icon() const { return icon->GetSprite() ? icon->GetSprite()->path : "none"; }

    HeadlessRunner runner;
    PlayerInteractionsManager* interactions = nullptr;
    UIImage* icon = nullptr;
};

struct IconCase
{
    const char* name;
    VehicleType kind;
    const char* icon; // the game's own icon the kind shows
};

// Seven kinds have an icon of their own; the rest leave the tank's.
const IconCase IconCases[] = {
    {"Car", VehicleType::Car, "UI/VehicleIcons/Car"},
    {"Motorbike", VehicleType::Motorbike, "UI/VehicleIcons/Motorbike"},
    {"Bicycle", VehicleType::Bicycle, "UI/VehicleIcons/Bicycle"},
    {"Tank", VehicleType::Tank, "UI/VehicleIcons/Tank"},
    {"Copter", VehicleType::Copter, "UI/VehicleIcons/Copter"},
    {"Mech", VehicleType::Mech, "UI/VehicleIcons/Mech"},
    {"Boat", VehicleType::Boat, "UI/VehicleIcons/Boat"},
    {"Any", VehicleType::Any, "UI/VehicleIcons/Tank"},
    {"Plane", VehicleType::Plane, "UI/VehicleIcons/Tank"},
    {"Aircraft", VehicleType::Aircraft, "UI/VehicleIcons/Tank"},
    {"Shark", VehicleType::Shark, "UI/VehicleIcons/Tank"},
    {"Ball", VehicleType::Ball, "UI/VehicleIcons/Tank"},
    {"None", VehicleType::None, "UI/VehicleIcons/Tank"},
};

class GetInButtonIcon : public GetInButtonIconTest, public testing::WithParamInterface<IconCase>
{
};

TEST_P(GetInButtonIcon, EachKindShowsItsOwnIconOrKeepsTheLastOne)
{
    LogCapture log;
    interactions->SwitchSpriteOnGetInButton(GetParam().kind);
    EXPECT_EQ(Icon(), GetParam().icon);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "the game's atlas has every icon";
}

INSTANTIATE_TEST_SUITE_P(Kinds, GetInButtonIcon, testing::ValuesIn(IconCases),
                         [](const testing::TestParamInfo<IconCase>& info) { return info.param.name; });

// Choosing a vehicle shows the button with the chosen one's icon.
TEST_F(GetInButtonIconTest, TheButtonShowsTheIconOfTheVehicleItTakesHimInto)
{
    GameObject& bike = runner.GetScene().CreateGameObject("Motorbike");
    interactions->LastDrivableVehicle = &bike.AddComponent<DrivableMotorcycle>();
    interactions->SwitchInOutVehicleButtons(true, false, false);
    EXPECT_TRUE(interactions->GetInVehicleButton->IsActiveSelf());
    EXPECT_EQ(Icon(), "UI/VehicleIcons/Motorbike");
}

// A scene that names an icon the atlases lack gets one error, and the button keeps the icon it had.
TEST_F(GetInButtonIconTest, AMissingIconIsLoggedOnceAndTheButtonKeepsItsIcon)
{
    LogCapture log;
    interactions->GetInSprites.Car = "UI/VehicleIcons/Limousine";
    interactions->SwitchSpriteOnGetInButton(VehicleType::Car);
    interactions->SwitchSpriteOnGetInButton(VehicleType::Car);
    EXPECT_EQ(Icon(), "UI/VehicleIcons/Tank");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}
} // namespace
