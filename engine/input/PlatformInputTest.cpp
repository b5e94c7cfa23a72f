/*
 * Feeds PlatformInput raw changes, latches a frame, then checks what a reader sees in that frame.
 * The earlier tests call its setters directly, in pixels from the bottom left; the later ones pass
 * hand-built SDL events to HandleEvent and so also check how keys, coordinates, finger ids and
 * stick ranges are translated. Changes show only after the next latch, so each test alternates
 * between input and Frame. Time is an argument of the latch, which makes touch durations and tap
 * gaps exact without waiting.
 */
#include "engine/input/PlatformInput.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

// Googletest builds a new fixture for each test, so held keys, live touches and tap history never
// carry over from one test to the next.
class PlatformInputTest : public testing::Test
{
protected:
    // Latches one frame at time now (seconds).
    void Frame(float now) { input.Latch(now); }

    PlatformInput input;
};

TEST_F(PlatformInputTest, KeyEdgesLastOneFrameAndATapBetweenFramesStillShows)
{
    input.SetKey(KeyCode::W, true);
    Frame(0.0f);
    EXPECT_TRUE(input.GetKey(KeyCode::W));
    EXPECT_TRUE(input.GetKeyDown(KeyCode::W));
    Frame(0.1f);
    EXPECT_TRUE(input.GetKey(KeyCode::W));
    EXPECT_FALSE(input.GetKeyDown(KeyCode::W));

    // W's release and the whole tap of O fall between two latches. O is up at both of them, so
    // comparing the held state frame by frame would miss the tap; both of its edges must still be
    // reported, in the same frame.
    input.SetKey(KeyCode::W, false);
    input.SetKey(KeyCode::O, true);
    input.SetKey(KeyCode::O, false);
    Frame(0.2f);

    EXPECT_TRUE(input.GetKeyUp(KeyCode::W));
    EXPECT_FALSE(input.GetKey(KeyCode::O));
    EXPECT_TRUE(input.GetKeyDown(KeyCode::O));
    EXPECT_TRUE(input.GetKeyUp(KeyCode::O));
}

TEST_F(PlatformInputTest, MouseIsOneTouchThroughItsWholeLife)
{
    // The pointer moves before the button goes down, so the touch begins at this place and not
    // where the pointer was before.
    input.MovePointer({100.0f, 200.0f});
    input.SetMouseButton(MouseButton::Left, true);
    Frame(1.0f);
    ASSERT_EQ(input.GetTouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).fingerId, PlatformInput::MouseFinger);
    EXPECT_EQ(input.GetTouch(0).position, Vector2(100.0f, 200.0f));

    // The delta is measured between latches: (130 - 100, 160 - 200) gives (30, -40), and the time
    // is 1.5 - 1.0 = 0.5 s.
    input.MovePointer({130.0f, 160.0f});
    Frame(1.5f);
    ASSERT_EQ(input.GetTouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2(30.0f, -40.0f));
    EXPECT_FLOAT_EQ(input.GetTouch(0).deltaTime, 0.5f);

    Frame(1.6f);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);

    // The ended touch stays in the list for one frame, so code that polls once a frame can see the
    // lift; the count falls to 0 only at the latch after that.
    input.SetMouseButton(MouseButton::Left, false);
    Frame(1.7f);
    ASSERT_EQ(input.GetTouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);

    Frame(1.8f);
    EXPECT_EQ(input.GetTouchCount(), 0);
}

TEST_F(PlatformInputTest, LockedCursorPressesItsButtonsButTouchesNothing)
{
    input.SetCursorLocked(true);
    // Holding the pinch key as well shows that a locked cursor makes neither the mouse finger nor
    // its mirrored partner.
    input.SetKey(PlatformInput::PinchKey, true);
    input.SetMouseButton(MouseButton::Left, true);
    // The second argument is the motion itself, which is what GetMouseMotion must return here,
    // whatever the position is.
    input.MovePointer({100.0f, 200.0f}, {40.0f, 0.0f});
    Frame(0.0f);

    EXPECT_TRUE(input.GetMouseButtonDown(MouseButton::Left));
    EXPECT_EQ(input.GetTouchCount(), 0);
    EXPECT_EQ(input.GetMouseMotion(), Vector2(40.0f, 0.0f));
}

TEST_F(PlatformInputTest, LockingDuringADragEndsItsTouch)
{
    input.SetMouseButton(MouseButton::Left, true);
    Frame(0.0f);
    ASSERT_EQ(input.GetTouchCount(), 1);

    // No button release comes with the lock. The touch must end all the same, while the button
    // itself goes on reading as held.
    input.SetCursorLocked(true);
    Frame(0.1f);

    ASSERT_EQ(input.GetTouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(input.GetMouseButton(MouseButton::Left));
}

TEST_F(PlatformInputTest, PinchKeyAddsAMirroredSecondFinger)
{
    // The second finger is the pointer mirrored through the screen centre, so the size must be
    // known first: (1000 - 600, 600 - 300) gives (400, 300).
    input.SetScreenSize(1000, 600);
    input.SetKey(PlatformInput::PinchKey, true);
    input.MovePointer({600.0f, 300.0f});
    input.SetMouseButton(MouseButton::Left, true);
    Frame(0.0f);
    ASSERT_EQ(input.GetTouchCount(), 2);
    EXPECT_EQ(input.GetTouch(1).fingerId, PlatformInput::PinchFinger);
    EXPECT_EQ(input.GetTouch(1).position, Vector2(400.0f, 300.0f));

    // Mirroring follows the pointer: 1000 - 700 = 300, so the gap between the fingers grows from
    // 200 to 400 pixels.
    input.MovePointer({700.0f, 300.0f}); // the fingers spread apart
    Frame(0.1f);
    EXPECT_EQ(input.GetTouch(1).position, Vector2(300.0f, 300.0f));

    input.SetKey(PlatformInput::PinchKey, false); // letting go of the key lifts the second finger only
    Frame(0.2f);
    // Both touches are still listed, since a lifted finger keeps its place for its last frame. The
    // first is Stationary because the pointer has not moved since the previous latch.
    ASSERT_EQ(input.GetTouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Ended);
}

TEST_F(PlatformInputTest, PressAgainWhileTheLastTouchEndsBeginsOnTheNextFrame)
{
    input.SetMouseButton(MouseButton::Left, true);
    Frame(0.0f);
    // Release and new press arrive before the same latch, but a touch has only one phase per
    // frame. Ended is shown first and the new press is kept back.
    input.SetMouseButton(MouseButton::Left, false);
    input.SetMouseButton(MouseButton::Left, true);
    Frame(0.05f);
    ASSERT_EQ(input.GetTouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);

    // Nothing is fed in before this latch, so the Began seen here is the press that was kept back.
    // It came quickly and at the same place, hence a tap count of 2.
    Frame(0.1f);

    ASSERT_EQ(input.GetTouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).tapCount, 2);
}

// One second tap, described relative to a fixed first one. Each failing row breaks a single limit:
// TooLate is at the same place after 0.5 s, TooFar is quick but 100 pixels away.
struct TapCase
{
    // Becomes the suffix of the generated test's name, so it must be unique within its table and
    // hold only letters and digits. The same goes for the other case tables.
    const char* name;
    float secondTapAt; // seconds after the first tap's release
    Vector2 secondTapPosition;
    int tapCount;
};

// The first tap is at (500, 500), pressed at 0 and released at 0.1 s.
const TapCase TapCases[] = {
    {"QuickAndClose", 0.2f, {510.0f, 495.0f}, 2},
    {"TooLate", 0.5f, {500.0f, 500.0f}, 1},
    {"TooFar", 0.1f, {600.0f, 500.0f}, 1},
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one from the fixture.
class PlatformInputTaps : public PlatformInputTest, public testing::WithParamInterface<TapCase>
{
};

TEST_P(PlatformInputTaps, CountsOnlyQuickTapsAtTheSamePlace)
{
    input.BeginTouch(3, {500.0f, 500.0f});
    Frame(0.0f);
    input.EndTouch(3);
    Frame(0.1f);
    // A frame without any event for finger 3, halfway through the gap. For QuickAndClose the
    // latches are at 0, 0.1, 0.2 and 0.3 s, so the memory of the first tap must outlast a frame in
    // which the finger does nothing.
    Frame(0.1f + GetParam().secondTapAt * 0.5f);

    input.BeginTouch(3, GetParam().secondTapPosition);
    Frame(0.1f + GetParam().secondTapAt);

    ASSERT_EQ(input.GetTouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).tapCount, GetParam().tapCount);
}

// A TEST_P body runs only for the values supplied here; a new row in TapCases becomes a new test
// by itself.
INSTANTIATE_TEST_SUITE_P(Taps, PlatformInputTaps, testing::ValuesIn(TapCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlatformInputTest, MouseAxesAreThisFramesMotionAndWheel)
{
    // This first move and latch set the starting point, so that the next frame measures only the
    // motion from (100, 100).
    input.MovePointer({100.0f, 100.0f});
    Frame(0.0f);
    // Both moves count towards one frame: 20 pixels right and 10 down in total. The axes read a
    // tenth of that, 2.0 and -1.0, and 2 wheel steps likewise read 0.2.
    input.MovePointer({110.0f, 95.0f});
    input.MovePointer({120.0f, 90.0f});
    input.Scroll({0.0f, 2.0f});
    Frame(0.1f);
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 2.0f);
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse Y"), -1.0f);
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse ScrollWheel"), 0.2f);

    // Motion and wheel belong to a single frame, so a latch with no new events must bring them
    // back to zero.
    Frame(0.2f);
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 0.0f);
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse ScrollWheel"), 0.0f);
}

TEST_F(PlatformInputTest, UnknownAxisReadsZeroAndIsLoggedOnce)
{
    LogCapture log;
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse Z"), 0.0f);
    // The second read of the same unknown name must still return 0 but add nothing to the log;
    // otherwise a read in every frame would flood it.
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse Z"), 0.0f);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("'Mouse Z'"));
}

TEST_F(PlatformInputTest, TouchIndexOutOfRangeIsAnErrorNotACrash)
{
    LogCapture log;
    // No touch exists, so index 0 is already out of range. The call still has to return a usable
    // Touch, whose finger id is the default 0.
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "touch index 0 is out of range"));
}

// Builds the key event that SDL would deliver. A repeat other than 0 marks it as auto-repeat of a
// key that is already down.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, Uint8 repeat = 0)
{
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    event.key.repeat = repeat;
    return event;
}

// Pairs an SDL key code with the engine key it must turn into.
struct SdlKeyCase
{
    const char* name;
    SDL_Keycode sdl;
    KeyCode key;
};

// SDL numbers letters like ASCII but the keypad by scan code, with keypad 0 after 9.
const SdlKeyCase SdlKeyCases[] = {
    {"Letter", SDLK_w, KeyCode::W},
    {"Digit", SDLK_7, KeyCode::Alpha7},
    {"KeypadZero", SDLK_KP_0, KeyCode::Keypad0},
    {"KeypadNine", SDLK_KP_9, KeyCode::Keypad9},
    {"KeypadMinus", SDLK_KP_MINUS, KeyCode::KeypadMinus},
    {"KeypadPeriod", SDLK_KP_PERIOD, KeyCode::KeypadPeriod},
    {"Function", SDLK_F12, KeyCode::F12},
    {"Delete", SDLK_DELETE, KeyCode::Delete},
    {"LeftAlt", SDLK_LALT, KeyCode::LeftAlt},
    {"Arrow", SDLK_LEFT, KeyCode::LeftArrow},
};

class PlatformInputSdlKeys : public PlatformInputTest, public testing::WithParamInterface<SdlKeyCase>
{
};

TEST_P(PlatformInputSdlKeys, BecomeOurKeys)
{
    input.HandleEvent(KeyEvent(SDL_KEYDOWN, GetParam().sdl));
    // HandleEvent only records the key; GetKeyDown reports it from this latch on.
    Frame(0.0f);
    EXPECT_TRUE(input.GetKeyDown(GetParam().key));
}

INSTANTIATE_TEST_SUITE_P(Keys, PlatformInputSdlKeys, testing::ValuesIn(SdlKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlatformInputTest, SdlKeyRepeatIsNotAPress)
{
    input.HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_SPACE));
    Frame(0.0f);
    // Auto-repeat, which the system sends while a key stays down. It must not give GetKeyDown a
    // second edge.
    input.HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_SPACE, 1));
    input.HandleEvent(KeyEvent(SDL_KEYUP, SDLK_SPACE, 1));
    Frame(0.1f);
    EXPECT_TRUE(input.GetKey(KeyCode::Space));
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Space));
}

TEST_F(PlatformInputTest, SdlMouseClickBecomesATouchFromTheBottomLeft)
{
    // SDL counts y down from the top, so the window height is needed to turn it round: 600 - 100 =
    // 500.
    input.SetScreenSize(800, 600);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 50;
    motion.motion.y = 100;
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 50; // SDL gives every button event the pointer's place
    press.button.y = 100;
    input.HandleEvent(motion);
    input.HandleEvent(press);
    Frame(0.0f);

    EXPECT_EQ(input.GetMousePosition(), Vector2(50.0f, 500.0f));
    EXPECT_TRUE(input.GetMouseButtonDown(MouseButton::Left));
    ASSERT_EQ(input.GetTouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).position, Vector2(50.0f, 500.0f));
}

// No motion event comes before a click that brings the window into focus; the press must still land
// under the pointer, and the release where the button came up.
TEST_F(PlatformInputTest, SdlClickWithoutMotionLandsWhereTheButtonEventSays)
{
    // With no motion event, the position can come only from the button event: (200, 600 - 150)
    // gives (200, 450).
    input.SetScreenSize(800, 600);
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 200;
    press.button.y = 150;
    input.HandleEvent(press);
    Frame(0.0f);
    ASSERT_EQ(input.GetTouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).position, Vector2(200.0f, 450.0f));

    // The copy keeps y at 150 and only x changes. The ending touch must therefore report (260,
    // 450), the place of the release, and not that of the press.
    SDL_Event release = press;
    release.type = SDL_MOUSEBUTTONUP;
    release.button.x = 260;
    input.HandleEvent(release);
    Frame(0.1f);
    ASSERT_EQ(input.GetTouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(0).position, Vector2(260.0f, 450.0f));
}

TEST_F(PlatformInputTest, SdlFingersGetSmallIdsAndIgnoreTheMouseCopy)
{
    input.SetScreenSize(1000, 500);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    // SDL finger ids can be any large number. The game sees small ones, so this first finger
    // becomes 0.
    finger.tfinger.fingerId = 987654;
    // SDL gives finger positions as fractions of the window from the top left: 0.25 * 1000 = 250
    // and (1 - 0.2) * 500 = 400.
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.2f;
    SDL_Event copy{};
    copy.type = SDL_MOUSEBUTTONDOWN;
    // SDL can also report a finger as a mouse and marks such events with this id. Were the copy
    // accepted, one finger would give a second touch and hold the left button.
    copy.button.which = SDL_TOUCH_MOUSEID;
    copy.button.button = SDL_BUTTON_LEFT;
    input.HandleEvent(finger);
    input.HandleEvent(copy);
    Frame(0.0f);

    ASSERT_EQ(input.GetTouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    EXPECT_EQ(input.GetTouch(0).position, Vector2(250.0f, 400.0f));
    EXPECT_FALSE(input.GetMouseButton(MouseButton::Left));
}

TEST_F(PlatformInputTest, LosingFocusReleasesEverything)
{
    input.SetKey(KeyCode::LeftShift, true);
    input.SetMouseButton(MouseButton::Left, true);
    Frame(0.0f);

    // No key-up or button-up event is fed in, so the focus event alone must release what is held.
    // The touch ends as Canceled and not Ended, which lets a game tell it from a real lift.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    input.HandleEvent(focus);
    Frame(0.1f);

    EXPECT_TRUE(input.GetKeyUp(KeyCode::LeftShift));
    EXPECT_FALSE(input.GetMouseButton(MouseButton::Left));
    ASSERT_EQ(input.GetTouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
}

// Takes the value as SDL sends it, before the scaling, the turned y axis and the dead zone that
// the cases below expect.
SDL_Event AxisEvent(Uint8 axis, Sint16 value)
{
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.axis = axis;
    event.caxis.value = value;
    return event;
}

struct SdlAxisCase
{
    const char* name;
    Uint8 sdl;
    Sint16 raw;
    GamepadAxis axis;
    float value;
};

// SDL reports -32768..32767 with y down; sticks rest a little off centre.
const SdlAxisCase SdlAxisCases[] = {
    {"FullRight", SDL_CONTROLLER_AXIS_LEFTX, 32767, GamepadAxis::LeftX, 1.0f},
    {"FullLeftIsNotPastOne", SDL_CONTROLLER_AXIS_LEFTX, -32768, GamepadAxis::LeftX, -1.0f},
    {"DownIsNegative", SDL_CONTROLLER_AXIS_RIGHTY, 32767, GamepadAxis::RightY, -1.0f},
    {"RestingOffCentreReadsZero", SDL_CONTROLLER_AXIS_RIGHTX, 3000, GamepadAxis::RightX, 0.0f},
    {"HalfPushStartsGently", SDL_CONTROLLER_AXIS_LEFTY, -16384, GamepadAxis::LeftY, (0.5f - 0.15f) / 0.85f},
    {"Trigger", SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767, GamepadAxis::LeftTrigger, 1.0f},
};

class PlatformInputSdlAxes : public PlatformInputTest, public testing::WithParamInterface<SdlAxisCase>
{
};

TEST_P(PlatformInputSdlAxes, BecomeOurStickValues)
{
    input.HandleEvent(AxisEvent(GetParam().sdl, GetParam().raw));
    // Axes follow the same rule as keys: an event must not change what readers see in the middle
    // of a frame.
    EXPECT_EQ(input.GetGamepadAxis(GetParam().axis), 0.0f) << "nothing before the latch";
    Frame(0.0f);

    // The tolerance is needed because 16384 is not exactly half of 32767, so the half push comes
    // out only very near the expected fraction.
    EXPECT_NEAR(input.GetGamepadAxis(GetParam().axis), GetParam().value, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Axes, PlatformInputSdlAxes, testing::ValuesIn(SdlAxisCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlatformInputTest, UnpluggedPadLeavesNothingHeldOrPushed)
{
    SDL_Event press{};
    press.type = SDL_CONTROLLERBUTTONDOWN;
    press.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    input.HandleEvent(press);
    input.HandleEvent(AxisEvent(SDL_CONTROLLER_AXIS_LEFTX, 32767));
    // A trigger is an axis in SDL, yet a full pull must also read as the RightTrigger button.
    input.HandleEvent(AxisEvent(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767));
    Frame(0.0f);
    // These checks are fatal because the ones after the unplugging would prove nothing if the
    // button and trigger had never been held.
    ASSERT_TRUE(input.GetGamepadButtonDown(GamepadButton::A));
    ASSERT_TRUE(input.GetGamepadButton(GamepadButton::RightTrigger));

    SDL_Event unplugged{};
    unplugged.type = SDL_CONTROLLERDEVICEREMOVED;
    unplugged.cdevice.which = 7; // no such pad is open: nothing to close, the state still goes
    input.HandleEvent(unplugged);
    Frame(0.1f);

    // The pad sent no button-up event, but the game must still get the release edge, so that
    // whatever it began on the press can finish.
    EXPECT_TRUE(input.GetGamepadButtonUp(GamepadButton::A));
    EXPECT_FALSE(input.GetGamepadButton(GamepadButton::RightTrigger));
    EXPECT_EQ(input.GetGamepadAxis(GamepadAxis::LeftX), 0.0f);
    EXPECT_EQ(input.GetGamepadAxis(GamepadAxis::RightTrigger), 0.0f);
}
