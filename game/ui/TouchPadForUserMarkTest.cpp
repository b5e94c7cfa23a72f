#include "game/ui/TouchPadForUserMark.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIImage.h"
#include "game/ui/MarkButton.h"
#include "game/ui/MiniMapTestKit.h"

#include <gtest/gtest.h>

namespace
{
constexpr float Near = 1e-3f;

// A mark that counts the taps its button passes on.
class TappedMark : public MarkForMiniMap
{
public:
    void MarckOnClick() override { ++taps; }
    int taps = 0;
};

// The full map open at its default 550 m over a 1000-unit square touch area in the screen's middle.
class TouchPadForUserMarkTest : public MiniMapFixture
{
protected:
    void Open(int width, int height)
    {
        runner.SetScreenSize(width, height);
        map = &MakeMap();
        GameObject& canvas = runner.GetScene().CreateGameObject("Canvas");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        GameObject& area = runner.GetScene().CreateGameObject("TouchArea");
        area.GetTransform().SetParent(&canvas.GetTransform(), false);
        RectTransform& rect = area.AddComponent<RectTransform>();
        rect.SetSizeDelta(Vector2(1000, 1000));
        area.AddComponent<UIImage>();
        pad = &area.AddComponent<TouchPadForUserMark>();
        pad->MainRect = &rect;
        map->ChangeMapSize(true);
        runner.Step(1, 0.02f);
    }
    Vector2 Centre() const { return Vector2(static_cast<float>(width) / 2, static_cast<float>(height) / 2); }
    int Frame() { return runner.GetRuntime().GetTime().frameCount; }

    MiniMap* map = nullptr;
    TouchPadForUserMark* pad = nullptr;
    ScriptedInput script{runner.GetRuntime()};
    int width = 1920;
    int height = 1080;
};

TEST_F(TouchPadForUserMarkTest, APointerIsAWorldOffsetThroughTheReferenceLayoutAtAnyScreenSize)
{
    struct Case
    {
        int width, height;
        Vector3 offset; // of a point 100 px right of and 50 px above the area's centre
    };
    for (const Case c : {Case{1920, 1080, {110, 0, 55}}, Case{1280, 720, {165, 0, 82.5f}}})
    {
        SCOPED_TRACE(c.width);
        width = c.width;
        height = c.height;
        Open(c.width, c.height);
        const Vector3 offset = pad->WorldOffset(Centre() + Vector2(100, 50));
        EXPECT_NEAR(Vector3::Distance(offset, c.offset), 0.0f, Near) << offset;
        Object::Destroy(map->GetGameObject());
        runner.Step(1, 0.02f);
    }
}

// A press held still for 102 frames places the mark where it went down (100 steps of 0.01 fall just
// short of 1 in single precision); one that drifts over 10 px places nothing; every release taps.
TEST_F(TouchPadForUserMarkTest, ALongPressPlacesTheMarkUnlessItDriftsAndEveryReleaseTaps)
{
    struct Case
    {
        const char* what;
        float drift; // px, the frame after the press
        int frames;  // held
        bool placed;
    };
    const Case cases[] = {
        {"101 frames are too short", 0, 101, false},
        {"102 frames place it", 0, 102, true},
        {"a 10 px drift still places it", 10, 102, true},
        {"an 11 px drift cancels it", 11, 150, false},
    };
    Open(width, height);
    GameObject& button = runner.GetScene().CreateGameObject("MarkIcon");
    button.SetLayer(21);
    button.GetTransform().SetPosition(Vector3(110, 0, 55));
    button.AddComponent<BoxCollider>().SetSize(Vector3(40, 1, 40));
    TappedMark& tapped = runner.GetScene().CreateGameObject("Tapped").AddComponent<TappedMark>();
    button.AddComponent<MarkButton>().Init(tapped);

    const Vector2 press = Centre() + Vector2(100, 50);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        userMark->SetActive(false);
        const int taps = tapped.taps;
        script.Touch(Frame(), 0, press);
        if (c.drift > 0)
            script.MoveTouch(Frame() + 1, 0, press + Vector2(c.drift, 0));
        runner.Step(c.frames, 0.02f);
        EXPECT_EQ(userMark->IsActiveSelf(), c.placed);
        if (c.placed)
        {
            // Where the press went down; the ray met the mark's icon there before the plane.
            const Vector3 at = userMark->GetTransform().GetPosition();
            EXPECT_NEAR(at.x, 110.0f, Near);
            EXPECT_NEAR(at.z, 55.0f, Near);
        }
        script.EndTouch(Frame(), 0);
        runner.Step(1, 0.02f);
        EXPECT_EQ(tapped.taps, taps + 1) << "the release is a tap";
        EXPECT_FALSE(pad->IsTouching());
    }
}
} // namespace
