#include "engine/app/WindowTestKit.h"
#include "engine/app/WindowedRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/CrossPlatformInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/character/TargetManager.h"
#include "game/core/TestProfileStore.h"
#include "game/core/WaitingPanelController.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

namespace
{
constexpr int MaxFramesForResize = 500;
constexpr int MaxFramesForSettling = 1000;
constexpr int StillFramesToSettle = 20;
constexpr int ResizePollMilliseconds = 20;
const char* const JumpButton = "UI/Canvas/Game/Controls/Character/OnGroundControls/Jump";
} // namespace

// The city in a real window under Xvfb, whose size the player changes while he walks; skipped where
// no display opens.
class HudResizeWindowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no display: run under xvfb-run";
        Application::SetPersistentDataPath(folder.string());
        runner = std::make_unique<WindowedRunner>("HudResizeWindowTest", 1280, 720);
        if (!runner->IsOpen())
            GTEST_SKIP() << runner->GetError();
        profile = std::make_unique<TestProfileStore>("hud-resize-window");
        SceneManager::Get().LoadScene("Game");
        runner->Step();
        runner->Step();
        WindowTestKit::WaitForFocus(*runner);
        // The settings the city applies at its start run behind the waiting panel, which covers
        // the HUD for a few frames.
        const WaitingPanelController* waiting = WaitingPanelController::Instance();
        for (int frame = 0; waiting && waiting->IsWaiting() && frame < MaxFramesForSettling; ++frame)
            runner->Step();
        Settle();
    }

    // Frames until he and the view stand still (it swings round behind him first, and he lands from
    // a jump), in the wall clock's time.
    void Settle()
    {
        const Camera* view = TargetManager::Instance() ? TargetManager::Instance()->GetCamera() : nullptr;
        const GameObject* hero = runner->GetRuntime().FindWithTag("Player");
        if (!view || !hero)
            return;
        // A frame may hold no physics step: still means still for a run of frames.
        int stillFrames = 0;
        for (int frame = 0; frame < MaxFramesForSettling && stillFrames < StillFramesToSettle; ++frame)
        {
            const Vector3 viewBefore = view->GetTransform().GetPosition();
            const Vector3 heroBefore = hero->GetTransform().GetPosition();
            runner->Step();
            const bool still = Vector3::Distance(view->GetTransform().GetPosition(), viewBefore) < 1e-4f &&
                               Vector3::Distance(hero->GetTransform().GetPosition(), heroBefore) < 1e-4f;
            stillFrames = still ? stillFrames + 1 : 0;
        }
    }

    void TearDown() override { std::filesystem::remove_all(folder); }

    // The window takes the size; the frames run until its size change has reached the screen.
    bool Resize(int width, int height)
    {
        SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), width, height);
        for (int waited = 0;
             (Screen::Width() != width || Screen::Height() != height) && waited < MaxFramesForResize;
             ++waited)
        {
            SDL_WaitEventTimeout(nullptr, ResizePollMilliseconds);
            runner->Step();
        }
        return Screen::Width() == width && Screen::Height() == height;
    }

    // A left press in the middle of an element, in window pixels from the top left, held for a frame.
    bool PressHolds(const char* path, const char* button)
    {
        const Rect box = runner->GetRuntime().Find(path)->GetComponent<RectTransform>()->GetScreenRect();
        SDL_Event press{};
        press.type = SDL_MOUSEBUTTONDOWN;
        press.button.button = SDL_BUTTON_LEFT;
        press.button.state = SDL_PRESSED;
        press.button.x = static_cast<int>(std::lround(box.x + box.width / 2.0f));
        press.button.y = Screen::Height() - static_cast<int>(std::lround(box.y + box.height / 2.0f));
        SDL_PushEvent(&press);
        runner->Step();

        const bool held = CrossPlatformInput::GetButton(button);

        SDL_Event release = press;
        release.type = SDL_MOUSEBUTTONUP;
        release.button.state = SDL_RELEASED;
        SDL_PushEvent(&release);
        runner->Step();
        return held;
    }

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("hud-resize-window-" + std::to_string(::getpid()));
    std::unique_ptr<WindowedRunner> runner;
    std::unique_ptr<TestProfileStore> profile;
};

// Each new size of the window: the crosshair at its home's anchor on it, a shot through it meeting
// the crate there, and a click on the jump button where it now shows pressing it.
TEST_F(HudResizeWindowTest, AResizedWindowKeepsTheCrosshairAtItsAnchorAndTheButtonsUnderTheMouse)
{
    TargetManager* aiming = TargetManager::Instance();
    ASSERT_NE(aiming, nullptr);
    ASSERT_NE(aiming->CrosshairStart.Get(), nullptr);
    ASSERT_NE(aiming->CrosshairImage.Get(), nullptr);
    const RectTransform& home = *aiming->CrosshairStart.Get();
    RectTransform& crosshair = *aiming->CrosshairImage.Get()->GetGameObject().GetComponent<RectTransform>();
    struct Size
    {
        int width;
        int height;
    };
    for (const Size size : {Size{1024, 768}, Size{2560, 1080}, Size{1280, 720}})
    {
        const std::string at = std::to_string(size.width) + " x " + std::to_string(size.height);
        ASSERT_TRUE(Resize(size.width, size.height)) << at;
        const float scale = static_cast<float>(size.height) / Canvas::ReferenceHeight;
        const Vector2 expected(
            static_cast<float>(size.width) * home.GetAnchorMin().x + home.GetAnchoredPosition().x * scale,
            static_cast<float>(size.height) * home.GetAnchorMin().y + home.GetAnchoredPosition().y * scale);
        // Nothing the probe would glide the crosshair to stands in front of it.
        const Ray ray = aiming->GetCamera()->ScreenPointToRay(Vector3(expected.x, expected.y, 0.0f));
        GameObject& crate = runner->GetScene().CreateGameObject("Crate");
        crate.GetTransform().SetPosition(ray.GetPoint(8.0f));
        crate.AddComponent<BoxCollider>().SetSize(Vector3(0.3f, 0.3f, 0.3f));
        runner->Step();
        runner->Step();

        ASSERT_EQ(aiming->AutoAimTarget.Get(), nullptr) << at;
        EXPECT_LT(Vector2::Distance(crosshair.GetScreenPosition(), expected), 1.0f)
            << at << ": the crosshair at " << testing::PrintToString(crosshair.GetScreenPosition());
        Vector3 direction;
        EXPECT_EQ(aiming->ShootFromCamera(nullptr, Vector3::Zero, direction, 0.0f, nullptr, false)
                      .TargetObject.Get(),
                  &crate)
            << at;
        EXPECT_TRUE(PressHolds(JumpButton, "Jump")) << at;
        Object::DestroyImmediate(crate);
        Settle(); // he lands
    }
}
