/*
 * Plays scripted touches and mouse presses through a whole running scene and checks what the UI
 * under them hears. A test builds elements on the fixture's shared canvas, writes input for coming
 * frames into the scene's script, steps the runner over those frames and then compares click
 * counts, recorded events or button states. Frame numbers count from 0 over the life of a test, so
 * a first Step(2) plays frames 0 and 1 and the next Step begins at frame 2. The hit-order tests
 * use no input and ask UISystem directly what lies under a point.
 */
#include "engine/ui/UIEventSystem.h"

#include "engine/core/MethodList.h"
#include "engine/input/InputService.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UITestScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Hears every pointer event of its object and writes "<event> <pointer>".
class PointerRecorder : public Component,
                        public PointerDownHandler,
                        public PointerUpHandler,
                        public PointerClickHandler,
                        public PointerEnterHandler,
                        public PointerExitHandler,
                        public BeginDragHandler,
                        public DragHandler,
                        public EndDragHandler
{
public:
    // One list for every kind of event and every pointer, so a comparison checks the order between
    // kinds as well as the number of calls.
    std::vector<std::string> events;

    void OnPointerDown(PointerEventData& data) override { Note("down", data); }
    void OnPointerUp(PointerEventData& data) override { Note("up", data); }
    void OnPointerClick(PointerEventData& data) override { Note("click", data); }
    void OnPointerEnter(PointerEventData& data) override { Note("enter", data); }
    void OnPointerExit(PointerEventData& data) override { Note("exit", data); }
    void OnBeginDrag(PointerEventData& data) override { Note("begin-drag", data); }
    void OnDrag(PointerEventData& data) override { Note("drag", data); }
    void OnEndDrag(PointerEventData& data) override { Note("end-drag", data); }

private:
    // The pointer id goes into the text so that a test also fails when an event arrives for the
    // wrong finger: pointer 3 going down is noted as "down 3".
    void Note(const char* what, const PointerEventData& data)
    {
        events.push_back(std::string(what) + " " + std::to_string(data.pointerId));
    }
};

// A document-bound click target: lists "Tapped" for SendMessage.
class TapCounter : public Component
{
public:
    int taps = 0;
    // The string registered here is the one a listener entry such as {object, "Tapped"} must
    // carry; renaming one without the other breaks the link. The base class lists its own methods
    // first, so they stay reachable.
    void ListMethods(MethodList& methods) override
    {
        Component::ListMethods(methods);
        methods.Add("Tapped", &TapCounter::Tapped);
    }
    void Tapped() { ++taps; }
};

// A document-bound hold target: counts presses and releases.
class HoldCounter : public Component
{
public:
    int downs = 0;
    int ups = 0;
    void ListMethods(MethodList& methods) override
    {
        Component::ListMethods(methods);
        methods.Add("Down", &HoldCounter::Down);
        methods.Add("Up", &HoldCounter::Up);
    }
    void Down() { ++downs; }
    void Up() { ++ups; }
};
} // namespace

class UIEventSystemTest : public testing::Test
{
protected:
    // Makes a 200 x 100 button placed from the canvas centre: position {0, 0} covers 860..1060 x
    // 490..590 on screen, and {-400, 0} is centred at 560, 540. The listener keeps the raw
    // pointer, so the counter must live until the last step that can cause a click.
    Button& AddButton(const std::string& name, Vector2 position, int* clicks)
    {
        RectTransform& rect = scene.AddImage(name, canvas, position, {200, 100});
        Button& button = rect.GetGameObject().AddComponent<Button>();
        button.Clicked.Add([clicks] { ++*clicks; });
        return button;
    }

    // Must stay declared before canvas, whose initializer already calls into the scene; members
    // are built in the order of declaration.
    UITestScene scene;
    GameObject& canvas = scene.AddCanvas("Canvas");
};

TEST_F(UIEventSystemTest, ButtonClicksOncePerTapForCodeAndDocumentListeners)
{
    int clicks = 0;
    Button& button = AddButton("Ok", {0, 0}, &clicks);
    TapCounter& counter = scene.runner.GetScene().CreateGameObject("Counter").AddComponent<TapCounter>();
    // A document-style listener names its method by text, while the one added in AddButton is a
    // plain callable. One click has to reach both.
    button.onClickListeners.push_back({counter.GetGameObject(), "Tapped"});
    scene.Tap(1, {960, 540});
    scene.Tap(4, {1000, 560});

    // Plays frames 0 to 6, enough for both taps to be released. The second tap, at 1000, 560, is
    // off the centre but still on the button.
    scene.runner.Step(7, 0.02f);

    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(counter.taps, 2);
}

struct PressPathCase
{
    const char* name;
    std::vector<Vector2> moves; // one a frame between the press and the release
    int clicks;
};

// The button covers 860..1060 x 490..590.
const PressPathCase PressPathCases[] = {
    {"StaysInside", {{980, 550}}, 1},
    {"LeavesAndReleasesOutside", {{960, 800}}, 0},
    {"LeavesAndComesBack", {{960, 800}, {970, 540}}, 1},
};

class UIEventPressPath : public UIEventSystemTest, public testing::WithParamInterface<PressPathCase>
{
};

// The frame counter places one move in each frame from 2 on and the release right after the last.
// With two moves these fall in frames 2 and 3 and the release in frame 4. The move to 980, 550 is
// about 22 pixels long, past the drag threshold, and the click must still come.
TEST_P(UIEventPressPath, ClicksOnlyWhenReleasedOverThePressedButton)
{
    int clicks = 0;
    Button& button = AddButton("Ok", {0, 0}, &clicks);
    scene.script.Touch(1, 0, {960, 540});
    int frame = 2;
    for (Vector2 move : GetParam().moves)
        scene.script.MoveTouch(frame++, 0, move);
    scene.script.EndTouch(frame, 0);

    // Stops after frame 1, with the finger down and no move played yet, the one moment when each
    // path must show the pressed state.
    scene.runner.Step(2, 0.02f);
    EXPECT_EQ(button.GetState(), SelectionState::Pressed);
    // Starts at frame 2 and runs one frame beyond the release, so the state checked below is the
    // settled one.
    scene.runner.Step(frame, 0.02f);

    EXPECT_EQ(clicks, GetParam().clicks);
    EXPECT_EQ(button.GetState(), SelectionState::Normal); // released and left, whatever the path
}

INSTANTIATE_TEST_SUITE_P(Paths, UIEventPressPath, testing::ValuesIn(PressPathCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The move from 540 to 800 ends above the pad's top edge at 590, so the exit comes in the move's
// frame, before the drag begins. The release then gives "up" before "end-drag", and no second exit
// follows because the pointer has already left.
TEST_F(UIEventSystemTest, PressThatLeavesItsElementGetsExitAndUpButNoClick)
{
    RectTransform& rect = scene.AddImage("Pad", canvas, {0, 0}, {200, 100});
    PointerRecorder& recorder = rect.GetGameObject().AddComponent<PointerRecorder>();
    scene.script.Touch(0, 0, {960, 540});
    scene.script.MoveTouch(1, 0, {960, 800});
    scene.script.EndTouch(2, 0);

    scene.runner.Step(3, 0.02f);

    // The move of 260 pixels also starts a drag, which the pad handles too.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"enter 0", "down 0", "exit 0", "begin-drag 0",
                                                         "drag 0", "up 0", "end-drag 0"}));
}

// The distance is measured from the press, not from the last position: 966 is 6 pixels away and
// gives nothing, 980 is 20 away and gives "begin-drag" with a first "drag" in the same frame. The
// pad took both press and drag and is still under the finger at the release, so the click is kept
// and falls between "up" and "end-drag".
TEST_F(UIEventSystemTest, DragStartsPastTheThresholdAndEndsWithTheRelease)
{
    RectTransform& rect = scene.AddImage("Stick", canvas, {0, 0}, {400, 400});
    PointerRecorder& recorder = rect.GetGameObject().AddComponent<PointerRecorder>();
    scene.script.Touch(0, 3, {960, 540});
    scene.script.MoveTouch(1, 3, {966, 540}); // under the threshold: no drag yet
    scene.script.MoveTouch(2, 3, {980, 540});
    scene.script.MoveTouch(3, 3, {990, 545});
    scene.script.EndTouch(4, 3);

    scene.runner.Step(5, 0.02f);

    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"enter 3", "down 3", "begin-drag 3", "drag 3", "drag 3", "up 3",
                                        "click 3", "end-drag 3", "exit 3"}));
}

TEST_F(UIEventSystemTest, TwoFingersPressTwoButtonsIndependently)
{
    int leftClicks = 0;
    int rightClicks = 0;
    Button& left = AddButton("Left", {-400, 0}, &leftClicks);
    AddButton("Right", {400, 0}, &rightClicks);
    scene.script.Touch(0, 0, {560, 540});
    scene.script.Touch(1, 1, {1360, 540});
    scene.script.EndTouch(2, 1);
    scene.script.EndTouch(4, 0);

    // Covers frames 0 to 2: the second finger has pressed and lifted while the first is still
    // down. A state shared between pointers would show here as a left click or a left button no
    // longer pressed.
    scene.runner.Step(3, 0.02f);
    EXPECT_EQ(rightClicks, 1);
    EXPECT_EQ(leftClicks, 0);
    EXPECT_EQ(left.GetState(), SelectionState::Pressed);

    // Frames 3 and 4 bring the first finger's release, which must not count again for the right
    // button.
    scene.runner.Step(2, 0.02f);
    EXPECT_EQ(leftClicks, 1);
    EXPECT_EQ(rightClicks, 1);
}

// Pausing a game by time scale 0 must not freeze its menus: the press and the release are played
// although scaled time stands still.
TEST_F(UIEventSystemTest, TapsGoOnAtTimeScaleZero)
{
    int clicks = 0;
    AddButton("Resume", {0, 0}, &clicks);
    scene.runner.SetTimeScale(0.0f);
    scene.Tap(0, {960, 540});

    scene.runner.Step(2, 0.02f);

    EXPECT_EQ(clicks, 1);
}

// Blocks the button in two ways in turn: by its own flag for the tap at frame 0, then by a group
// on the canvas for the tap at frame 2, with the button's own flag on again. The single count of 0
// covers both taps.
TEST_F(UIEventSystemTest, NonInteractableButtonsAndGroupsTakeThePressButNeverClick)
{
    int clicks = 0;
    Button& button = AddButton("Locked", {0, 0}, &clicks);
    button.SetInteractable(false);
    scene.Tap(0, {960, 540});
    scene.runner.Step(2, 0.02f);

    button.SetInteractable(true);
    canvas.AddComponent<CanvasGroup>().SetInteractable(false);
    scene.Tap(2, {960, 540});
    scene.runner.Step(2, 0.02f);

    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button.GetState(), SelectionState::Disabled);
    button.Click(); // standing in for a tap, a programmatic click always calls
    EXPECT_EQ(clicks, 1);
}

// The event data is filled in by hand here, with no touch or dispatch behind it, as a handler
// passing an event on might do. Both recorders sit on one object and each must hear the event
// once; the canvas has no handler, so sending to it answers false.
TEST_F(UIEventSystemTest, EventDataCanBeSentOnToEveryHandlerOfAnotherObject)
{
    GameObject& other = scene.AddImage("Beneath", canvas, {500, 0}, {10, 10}).GetGameObject();
    PointerRecorder& first = other.AddComponent<PointerRecorder>();
    PointerRecorder& second = other.AddComponent<PointerRecorder>();
    PointerEventData data;
    data.pointerId = 7;

    EXPECT_TRUE(UIEvents::SendPointerUp(other, data));
    EXPECT_FALSE(UIEvents::SendPointerUp(canvas, data)); // nothing there handles it

    EXPECT_EQ(first.events, std::vector<std::string>{"up 7"});
    EXPECT_EQ(second.events, std::vector<std::string>{"up 7"});
}

class UIHitOrderTest : public UIEventSystemTest
{
protected:
    // Turns the hit list into names, keeping its order, so an expected result reads from the front
    // element to the back one.
    std::vector<std::string> NamesAt(Vector2 point)
    {
        std::vector<std::string> names;
        for (GameObject* object : scene.runner.GetRuntime().GetService<UISystem>().RaycastAll(point))
            names.push_back(object->GetName());
        return names;
    }
};

// At 960, 540 all six elements overlap. The higher canvas comes first, then the later sibling,
// then a child before its parent. "Label" is left out because it is no raycast target, "Collapsed"
// because its scale is 0. At 1200 only "Panel", reaching from 660 to 1260, remains.
TEST_F(UIHitOrderTest, ListsEveryElementUnderThePointFrontToBack)
{
    GameObject& overlay = scene.AddCanvas("Overlay", 5);
    RectTransform& panel = scene.AddImage("Panel", canvas, {0, 0}, {600, 600});
    scene.AddImage("Icon", panel.GetGameObject(), {0, 0}, {100, 100});
    scene.AddImage("Later", canvas, {0, 0}, {50, 50});
    scene.AddImage("Popup", overlay, {0, 0}, {300, 300});
    RectTransform& label = scene.AddImage("Label", canvas, {0, 0}, {600, 600});
    label.GetGameObject().GetComponent<UIImage>()->SetRaycastTarget(false);
    scene.AddImage("Collapsed", canvas, {0, 0}, {600, 600}).SetScale({0, 0});
    scene.runner.Step();

    EXPECT_EQ(NamesAt({960, 540}), (std::vector<std::string>{"Popup", "Later", "Icon", "Panel"}));
    EXPECT_EQ(NamesAt({1200, 540}), std::vector<std::string>{"Panel"});

    // No step follows the change, so the group's setting has to count in the very next query.
    overlay.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
    EXPECT_EQ(NamesAt({960, 540}), (std::vector<std::string>{"Later", "Icon", "Panel"}));
}

// The row spans 240..840 in height but its masked parent only 440..640. A point at 560 hits both;
// one at 760 is inside the row's own rectangle and still must hit nothing.
TEST_F(UIHitOrderTest, AMaskHidesItsContentOutsideItFromPointers)
{
    RectTransform& viewport = scene.AddImage("Viewport", canvas, {0, 0}, {200, 200});
    viewport.GetGameObject().AddComponent<RectMask>();
    scene.AddImage("Row", viewport.GetGameObject(), {0, 0}, {200, 600});
    scene.runner.Step();

    EXPECT_EQ(NamesAt({960, 560}), (std::vector<std::string>{"Row", "Viewport"}));
    EXPECT_TRUE(NamesAt({960, 760}).empty());
}

// The release happens 360 pixels above the press, well off the button. The up listener must run
// all the same, or a held pedal would stay down, while the click is dropped.
TEST_F(UIEventSystemTest, ButtonPressAndReleaseListenersHearAReleaseAwayFromTheButton)
{
    int clicks = 0;
    Button& button = AddButton("Pedal", {0, 0}, &clicks);
    HoldCounter& counter = scene.runner.GetScene().CreateGameObject("Counter").AddComponent<HoldCounter>();
    button.onPointerDownListeners.push_back({counter.GetGameObject(), "Down"});
    button.onPointerUpListeners.push_back({counter.GetGameObject(), "Up"});
    scene.script.Touch(1, 0, {960, 540});
    scene.script.MoveTouch(2, 0, {960, 900});
    scene.script.EndTouch(3, 0);

    scene.runner.Step(2, 0.02f);
    EXPECT_EQ(counter.downs, 1);
    EXPECT_EQ(counter.ups, 0);
    scene.runner.Step(3, 0.02f);

    EXPECT_EQ(counter.downs, 1);
    EXPECT_EQ(counter.ups, 1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(UIEventSystemTest, AButtonSwitchedOffWhileHeldIsReleasedOnce)
{
    int clicks = 0;
    Button& button = AddButton("Sprint", {0, 0}, &clicks);
    HoldCounter& counter = scene.runner.GetScene().CreateGameObject("Counter").AddComponent<HoldCounter>();
    button.onPointerDownListeners.push_back({counter.GetGameObject(), "Down"});
    button.onPointerUpListeners.push_back({counter.GetGameObject(), "Up"});
    scene.script.Touch(1, 0, {960, 540});
    scene.script.EndTouch(4, 0);
    scene.runner.Step(2, 0.02f);

    button.GetGameObject().SetActive(false);
    // Checked before any further step: the release has to be sent from within SetActive itself.
    // The finger's real release at frame 4 must then not add a second one.
    EXPECT_EQ(counter.ups, 1);
    scene.runner.Step(4, 0.02f); // the finger lifts over nothing that listens

    EXPECT_EQ(counter.downs, 1);
    EXPECT_EQ(counter.ups, 1);
}

struct MousePressCase
{
    const char* name;
    Vector2 at;
    bool fires; // the key map's left-button binding
};

// The button covers 860..1060 x 490..590; the key map binds "Fire" to the left button.
const MousePressCase MousePressCases[] = {
    {"OnTheHudButton", {960, 540}, false},
    {"OnTheOpenView", {200, 200}, true},
};

class UIEventMousePress : public UIEventSystemTest, public testing::WithParamInterface<MousePressCase>
{
};

// The press comes at frame 1, the move to open view at frame 3 and the release at frame 5. A press
// that began on the button must keep "Fire" off even after the pointer has left the button.
TEST_P(UIEventMousePress, LeftPressOnAHudElementFeedsNoKeyMapButtonTillReleased)
{
    int clicks = 0;
    AddButton("Jump", {0, 0}, &clicks);
    InputService& input = scene.runner.GetRuntime().GetService<InputService>();
    DesktopBindings bindings;
    bindings.AddButton({"Fire", {}, {MouseButton::Left}, {}});
    input.SetBindings(std::move(bindings));
    scene.script.PressMouse(1, MouseButton::Left, GetParam().at);
    scene.script.MovePointer(3, {200, 300});
    scene.script.ReleaseMouse(5, MouseButton::Left);
    bool everHeld = false;
    // Plays frames 0 to 4, all before the release, and remembers whether "Fire" was held in any of
    // them, so a single wrong frame is enough to fail the first case.
    for (int frame = 0; frame < 5; ++frame)
    {
        scene.runner.Step();
        everHeld = everHeld || input.GetVirtual().GetButton("Fire");
    }

    EXPECT_EQ(everHeld, GetParam().fires);
    // Frame 5 plays the release, after which "Fire" must be off in both cases.
    scene.runner.Step();
    EXPECT_FALSE(input.GetVirtual().GetButton("Fire"));
}

INSTANTIATE_TEST_SUITE_P(Places, UIEventMousePress, testing::ValuesIn(MousePressCases),
                         [](const auto& info) { return std::string(info.param.name); });
