#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/ui/UIImage.h"
#include "game/core/TestProfileStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace
{
// The HUD's weapon icon shows a picture from the first frame in every scene that carries the HUD, the
// ones where nobody hands the hero a weapon too: an image without one draws as a plain white box over
// the top of the screen.
class HudWeaponImageSceneTest : public testing::TestWithParam<const char*>
{
protected:
    void SetUp() override { Application::SetPersistentDataPath(folder.string()); }
    void TearDown() override { std::filesystem::remove_all(folder); }

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("hud-weapon-image-" + std::to_string(::getpid()));
    HeadlessRunner runner;
    TestProfileStore store{"hud-weapon-image"};
};

TEST_P(HudWeaponImageSceneTest, TheWeaponIconShowsAPictureNotABlankBox)
{
    LogCapture log;
    SceneManager::Get().LoadScene(GetParam());
    runner.Step(5, 0.02f);
    GameObject* icon = runner.GetRuntime().Find("UI/Canvas/Game/WeaponImage");
    ASSERT_NE(icon, nullptr);
    const UIImage* image = icon->GetComponent<UIImage>();
    ASSERT_NE(image, nullptr);
    ASSERT_TRUE(image->IsActiveAndEnabled()) << "the icon shows";
    EXPECT_NE(image->GetSprite(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(ScenesWithTheHud, HudWeaponImageSceneTest,
                         testing::Values("Game", "VehicleDemo", "VehicleCameraDemo", "MapDemo",
                                         "StreetFightDemo"));
} // namespace
