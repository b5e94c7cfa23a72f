#include "engine/app/WindowTestKit.h"
#include "engine/app/WindowedRunner.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/AsyncSceneLoader.h"
#include "game/core/PerformanceDetecting.h"
#include "game/core/TestProfileStore.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

namespace
{
constexpr int Width = 640;
constexpr int Height = 360;
} // namespace

// The menu in a real window under Xvfb, pressed with the mouse as a desktop player would; skipped
// where no display opens.
class MenuWindowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no display: run under xvfb-run";
        runner = std::make_unique<WindowedRunner>("MenuWindowTest", Width, Height);
        if (!runner->IsOpen())
            GTEST_SKIP() << runner->GetError();
        profile = std::make_unique<TestProfileStore>("menu-window");
        PerformanceDetecting::SetPerformanceDetected(true);
        SceneManager::Get().LoadScene("Menu");
        runner->Step(); // the load takes effect at the frame's end, the menu starts in the next
        runner->Step();
        WindowTestKit::WaitForFocus(*runner);
    }

    // A left click on the middle of the element, in window pixels from the top left.
    void Click(const char* path)
    {
        GameObject* element = runner->GetRuntime().Find(path);
        ASSERT_NE(element, nullptr) << path;
        Rect box = element->GetComponent<RectTransform>()->GetScreenRect(); // from the bottom left
        Vector2 at{box.x + box.width / 2.0f, box.y + box.height / 2.0f};
        WindowTestKit::Click(*runner, static_cast<int>(std::lround(at.x)),
                             Height - static_cast<int>(std::lround(at.y)));
        runner->Step();
    }

    std::string Label(const char* path)
    {
        return runner->GetRuntime().Find(path)->GetComponent<Text>()->GetText();
    }

    std::unique_ptr<WindowedRunner> runner;
    std::unique_ptr<TestProfileStore> profile;
};

TEST_F(MenuWindowTest, TheLanguageAndPlayButtonsWorkUnderTheMouse)
{
    ASSERT_EQ(Label("Canvas/MainPanel/Play/Label"), "新游戏");
    Click("Canvas/MainPanel/Language");
    EXPECT_EQ(Label("Canvas/MainPanel/Play/Label"), "New game");

    Click("Canvas/MainPanel/Play");
    AsyncSceneLoader* loader = runner->GetRuntime().FindObjectOfType<AsyncSceneLoader>();
    ASSERT_NE(loader, nullptr);
    EXPECT_TRUE(loader->IsLoading());
}
