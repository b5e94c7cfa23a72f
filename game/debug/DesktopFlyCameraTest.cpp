/*
 * Drives the fly camera with scripted keys and mouse through a headless runner, then checks where
 * it ends up and which way it faces. Script entries carry absolute frame numbers, so each must
 * agree with the steps the runner has already taken.
 */
#include "game/debug/DesktopFlyCamera.h"

#include "engine/app/HeadlessRunner.h"
#include "engine/input/InputService.h"
#include "engine/input/ScriptedInput.h"

#include <gtest/gtest.h>

class DesktopFlyCameraTest : public testing::Test
{
protected:
    DesktopFlyCameraTest()
    {
        eye.GetTransform().SetEulerAngles(Vector3(0.0f, 90.0f, 0.0f)); // looking along +X
        eye.AddComponent<DesktopFlyCamera>();
    }

    Vector3 Position() const { return eye.GetTransform().GetPosition(); }

    // Declared first because eye and script are built from it.
    HeadlessRunner runner;
    GameObject& eye = runner.GetScene().CreateGameObject("Eye");
    ScriptedInput script{runner.GetRuntime()};
};

// One second of each key at 12 m/s, from the view's own frame.
TEST_F(DesktopFlyCameraTest, KeysMoveAlongTheView)
{
    struct Case
    {
        KeyCode key;
        Vector3 moved;
    } cases[] = {
        {KeyCode::W, {12, 0, 0}}, {KeyCode::S, {-12, 0, 0}}, {KeyCode::D, {0, 0, -12}},
        {KeyCode::A, {0, 0, 12}}, {KeyCode::E, {0, 12, 0}},  {KeyCode::Q, {0, -12, 0}},
    };
    int frame = 0;
    for (const Case& c : cases)
    {
        script.PressKey(frame, c.key);
        script.ReleaseKey(frame + 50, c.key);
        runner.Step();
        const Vector3 before = Position();
        runner.Step(50, 0.02f);
        // A frame covers 0.24 m, so the margin allows for one or two lost at the press or the
        // release.
        EXPECT_LT(Vector3::Distance(Position() - before, c.moved), 0.5f) << static_cast<int>(c.key);
        // One step before the measurement plus the fifty in it.
        frame += 51;
    }
}

TEST_F(DesktopFlyCameraTest, ShiftHurriesAndTheMouseTurnsOnlyWithTheRightButton)
{
    script.PressKey(0, KeyCode::LeftShift);
    script.PressKey(0, KeyCode::W);
    runner.Step(51, 0.02f);
    // 12 m/s times 5 for one second; the margin covers the 51st step's 1.2 m.
    EXPECT_NEAR(Position().x, 60.0f, 1.5f) << "five times the pace";

    script.At(51, [](InputService& input) { input.GetPlatform().MovePointer({400, 300}, {100, 0}); });
    runner.Step(2, 0.02f);
    EXPECT_NEAR(eye.GetTransform().GetEulerAngles().y, 90.0f, 0.01f) << "no button, no turn";

    script.At(53, [](InputService& input) {
        input.GetPlatform().SetMouseButton(MouseButton::Right, true);
        input.GetPlatform().MovePointer({500, 300}, {100, 0});
    });
    runner.Step(2, 0.02f);
    // 100 pixels give 10 axis units, times a lookSpeed of 2, added to the starting 90.
    EXPECT_NEAR(eye.GetTransform().GetEulerAngles().y, 110.0f, 0.01f) << "100 px right turns 20 degrees";
}
