/*
 * Collects input events into live state between frames and publishes it as one fixed snapshot when
 * Latch runs. HandleEvent translates SDL events into the same Set, Move and Begin calls that
 * scripted input uses, so both take one path. Keys and buttons go through LatchedFlag, motion and
 * scrolling add up until the latch, and touches live in a list of fingers that LatchTouches turns
 * into this frame's touches. The mouse and the pinch key also feed that list, which is why several
 * setters end by updating the pinch finger. Getters read only latched values, apart from screen
 * size and cursor lock, which change at once.
 */
#include "engine/input/PlatformInput.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>

// A second tap counts toward a double tap when it comes this soon and this close to the first.
constexpr float TapInterval = 0.3f; // seconds
// Measured from where the earlier tap ended to where the new touch begins.
constexpr float TapRadius = 40.0f;  // pixels

// Like the mouse axes of common desktop engines: a tenth per pixel of motion and per wheel notch, so a
// look speed tuned for a stick's -1..1 stays sensible for the mouse.
constexpr float MouseAxisPerPixel = 0.1f;
constexpr float ScrollAxisPerNotch = 0.1f;

// The four range mappings add an offset to the first enumerator, so they need the KeyCode letters,
// digits, function keys and Keypad1 to Keypad9 to stay consecutive: SDLK_c is SDLK_a + 2 and gives
// KeyCode::A + 2. SDL keycodes follow the keyboard layout, not the physical key position.
static KeyCode KeyFromSdl(SDL_Keycode key)
{
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) // SDL numbers the keypad 1..9, then 0
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (key - SDLK_KP_1));
    switch (key)
    {
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_RETURN:
        return KeyCode::Return;
    case SDLK_ESCAPE:
        return KeyCode::Escape;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_DELETE:
        return KeyCode::Delete;
    case SDLK_KP_0:
        return KeyCode::Keypad0;
    case SDLK_KP_PERIOD:
        return KeyCode::KeypadPeriod;
    case SDLK_KP_DIVIDE:
        return KeyCode::KeypadDivide;
    case SDLK_KP_MULTIPLY:
        return KeyCode::KeypadMultiply;
    case SDLK_KP_MINUS:
        return KeyCode::KeypadMinus;
    case SDLK_KP_PLUS:
        return KeyCode::KeypadPlus;
    case SDLK_KP_ENTER:
        return KeyCode::KeypadEnter;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RSHIFT:
        return KeyCode::RightShift;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_RCTRL:
        return KeyCode::RightControl;
    case SDLK_LCTRL:
        return KeyCode::LeftControl;
    case SDLK_RALT:
        return KeyCode::RightAlt;
    case SDLK_LALT:
        return KeyCode::LeftAlt;
    default:
        // SetKey discards None, so keys without a mapping have no effect.
        return KeyCode::None;
    }
}

static bool MouseFromSdl(Uint8 sdlButton, MouseButton& button)
{
    switch (sdlButton)
    {
    case SDL_BUTTON_LEFT:
        button = MouseButton::Left;
        return true;
    case SDL_BUTTON_RIGHT:
        button = MouseButton::Right;
        return true;
    case SDL_BUTTON_MIDDLE:
        button = MouseButton::Middle;
        return true;
    default:
        return false;
    }
}

void PlatformInput::HandleEvent(const SDL_Event& event)
{
    switch (event.type)
    {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Auto-repeat events are skipped; only real presses and releases get through.
        if (event.key.repeat == 0)
            SetKey(KeyFromSdl(event.key.keysym.sym), event.type == SDL_KEYDOWN);
        break;
    case SDL_MOUSEMOTION:
        // SDL counts y down from the top, so it is flipped: in a 1080 pixel high window, y 100
        // becomes 980. The motion is taken from the event's relative fields, not from the change
        // of position, so it still works while the cursor is locked.
        if (event.motion.which != SDL_TOUCH_MOUSEID) // a touch screen's copy of a finger event
            MovePointer(
                {static_cast<float>(event.motion.x), static_cast<float>(screenHeight - event.motion.y)},
                {static_cast<float>(event.motion.xrel), static_cast<float>(-event.motion.yrel)});
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        MouseButton button;
        if (event.button.which == SDL_TOUCH_MOUSEID || !MouseFromSdl(event.button.button, button))
            break;
        // The click lands where the button event says, even when no motion came before it (a window
        // clicked into focus, a tap on a touch pad).
        if (!cursorLocked)
            MovePointer(
                {static_cast<float>(event.button.x), static_cast<float>(screenHeight - event.button.y)},
                Vector2::Zero);
        // Comes after the pointer move because a left press begins its touch at livePointer, and a
        // release ends it there. The move passes zero motion so that a jump to the click point
        // does not count as mouse movement.
        SetMouseButton(button, event.type == SDL_MOUSEBUTTONDOWN);
        break;
    }
    case SDL_MOUSEWHEEL:
        if (event.wheel.which != SDL_TOUCH_MOUSEID)
        {
            // A flipped wheel reports its values with the opposite sign, so they are turned back
            // to one common direction.
            float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            Scroll({sign * static_cast<float>(event.wheel.x), sign * static_cast<float>(event.wheel.y)});
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        HandleTouchEvent(event);
        break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
        HandleControllerEvent(event);
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            SetScreenSize(event.window.data1, event.window.data2);
        else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            ReleaseAll();
        break;
    default:
        break;
    }
}

void PlatformInput::HandleTouchEvent(const SDL_Event& event)
{
    // SDL gives finger positions as fractions of the window from the top left. With a height of
    // 1080, y 0.25 becomes 0.75 * 1080 = 810 pixels from the bottom.
    Vector2 position{event.tfinger.x * static_cast<float>(screenWidth),
                     (1.0f - event.tfinger.y) * static_cast<float>(screenHeight)};
    long long platformId = static_cast<long long>(event.tfinger.fingerId);
    auto known = std::find_if(platformFingers.begin(), platformFingers.end(),
                              [platformId](const auto& pair) { return pair.first == platformId; });
    if (event.type == SDL_FINGERDOWN)
    {
        // A repeated down for a finger already tracked changes nothing.
        if (known != platformFingers.end())
            return;
        int id = FreeFingerId();
        platformFingers.emplace_back(platformId, id);
        BeginTouch(id, position);
        return;
    }
    if (known == platformFingers.end())
        return; // a finger that went down before the window had focus
    int id = known->second;
    if (event.type == SDL_FINGERMOTION)
    {
        MoveTouch(id, position);
        return;
    }
    // The move must come before the end, since MoveTouch no longer finds a finger that has ended.
    // Erasing the id pair afterwards does not drop the touch itself, which stays in the list until
    // its end is latched.
    MoveTouch(id, position);
    EndTouch(id);
    platformFingers.erase(known);
}

// Picks the lowest id that no unfinished touch uses: with 0 and 2 down it returns 1. An id whose
// touch has ended may be reused before that end is latched; LatchTouches then delays the new touch
// by a frame.
int PlatformInput::FreeFingerId() const
{
    for (int id = 0;; ++id)
    {
        bool used = std::any_of(fingers.begin(), fingers.end(),
                                [id](const Finger& finger) { return finger.id == id && !finger.ended; });
        if (!used)
            return id;
    }
}

void PlatformInput::SetKey(KeyCode key, bool pressed)
{
    int index = static_cast<int>(key);
    if (key == KeyCode::None || index < 0 || index >= KeyCodeCount)
        return;
    // The flag is set before the pinch check because UpdatePinchFinger reads its live state.
    keys[index].Set(pressed);
    if (key == PinchKey)
        UpdatePinchFinger();
}

void PlatformInput::SetMouseButton(MouseButton button, bool pressed)
{
    // Recorded even when the cursor is locked, so the button itself still reads as pressed. Only
    // the touch made from the left button depends on the lock. A release calls EndTouch in either
    // case, which does nothing when no mouse touch is live.
    mouseButtons[static_cast<int>(button)].Set(pressed);
    if (button != MouseButton::Left)
        return;
    // A locked cursor turns the view: its left button fires and touches nothing on the HUD.
    if (pressed && !cursorLocked)
        BeginTouch(MouseFinger, livePointer);
    else if (pressed)
        return;
    else
        EndTouch(MouseFinger);
    UpdatePinchFinger();
}

void PlatformInput::MovePointer(Vector2 position)
{
    MovePointer(position, position - livePointer);
}

void PlatformInput::MovePointer(Vector2 position, Vector2 motion)
{
    livePointer = position;
    // Motion adds up over the frame: moves of +5 and -2 latch as 3.
    pendingMotion = pendingMotion + motion;
    if (mouseButtons[static_cast<int>(MouseButton::Left)].IsLive() && !cursorLocked)
    {
        MoveTouch(MouseFinger, position);
        if (pinching)
            MoveTouch(PinchFinger, PinchPosition(position));
    }
}

// Reflects the pointer through the screen centre. At 1920 by 1080 the centre is (960, 540), so a
// pointer at (1000, 600) puts the second finger at (920, 480).
Vector2 PlatformInput::PinchPosition(Vector2 pointer) const
{
    Vector2 centre{static_cast<float>(screenWidth) * 0.5f, static_cast<float>(screenHeight) * 0.5f};
    return centre + (centre - pointer);
}

// Has to run after any change to the left button, the pinch key or a cursor that becomes locked.
// It compares what those live states call for with the pinching flag, so the second finger begins
// and ends once per change, whichever of the inputs came first.
void PlatformInput::UpdatePinchFinger()
{
    bool wanted = !cursorLocked && mouseButtons[static_cast<int>(MouseButton::Left)].IsLive() &&
                  keys[static_cast<int>(PinchKey)].IsLive();
    if (wanted == pinching)
        return;
    pinching = wanted;
    if (wanted)
        BeginTouch(PinchFinger, PinchPosition(livePointer));
    else
        EndTouch(PinchFinger);
}

void PlatformInput::Scroll(Vector2 notches)
{
    pendingScroll = pendingScroll + notches;
}

// At most one unfinished finger has a given id, because BeginTouch closes an older one first;
// ended ones with the same id may still wait for the latch. The pointer goes into the vector, so
// it must not be kept past an insertion or removal.
PlatformInput::Finger* PlatformInput::LiveFinger(int fingerId)
{
    for (auto finger = fingers.rbegin(); finger != fingers.rend(); ++finger)
        if (finger->id == fingerId && !finger->ended)
            return &*finger;
    return nullptr;
}

void PlatformInput::BeginTouch(int fingerId, Vector2 position)
{
    if (LiveFinger(fingerId))
        EndTouch(fingerId); // a lost release: close the old touch rather than keep two
    Finger finger;
    finger.id = fingerId;
    finger.position = position;
    fingers.push_back(finger);
}

void PlatformInput::MoveTouch(int fingerId, Vector2 position)
{
    if (Finger* finger = LiveFinger(fingerId))
        finger->position = position;
}

// Only marks the finger. It stays in the list until LatchTouches has reported the end; an unknown
// or already ended id is ignored.
void PlatformInput::EndTouch(int fingerId)
{
    if (Finger* finger = LiveFinger(fingerId))
        finger->ended = true;
}

// Differs from EndTouch in that the touch reports Canceled and is not remembered as a tap.
void PlatformInput::CancelTouch(int fingerId)
{
    if (Finger* finger = LiveFinger(fingerId))
    {
        finger->ended = true;
        finger->canceled = true;
    }
}

void PlatformInput::ReleaseAll()
{
    for (int index = 0; index < KeyCodeCount; ++index)
        keys[index].Set(false);
    for (auto& button : mouseButtons)
        button.Set(false);
    ReleaseGamepad();
    // Cleared directly, as the loop below cancels the pinch finger along with the others.
    pinching = false;
    for (Finger& finger : fingers)
        if (!finger.ended)
        {
            finger.ended = true;
            finger.canceled = true;
        }
    // With the id pairs gone, later motion or release events from these fingers are ignored until
    // they go down again.
    platformFingers.clear();
}

void PlatformInput::SetScreenSize(int width, int height)
{
    screenWidth = width;
    screenHeight = height;
}

void PlatformInput::SetCursorLocked(bool locked)
{
    // Set before the pinch update, which reads it to decide that the second finger must end.
    cursorLocked = locked;
    if (locked) // a drag under way when the cursor locks ends where it is
    {
        EndTouch(MouseFinger);
        UpdatePinchFinger();
    }
    // Without SDL video, as in a headless run, only the flag changes.
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
}

// Copies live state into what the getters read. Positions and axis values carry over to the next
// frame, while motion and scroll are reset to zero here so that each frame sees only its own
// share.
void PlatformInput::Latch(float realtime)
{
    for (auto& key : keys)
        key.Latch();
    for (auto& button : mouseButtons)
        button.Latch();
    for (auto& button : gamepadButtons)
        button.Latch();
    gamepadAxes = liveGamepadAxes;
    mousePosition = livePointer;
    mouseMotion = pendingMotion;
    scrollDelta = pendingScroll;
    pendingMotion = {};
    pendingScroll = {};
    LatchTouches(realtime);
}

// Reports at most one touch per finger id and moves each finger one step along: Began at its first
// latch, then Moved or Stationary, then Ended or Canceled. A finger that went down and up between
// two latches still reports Began now and its end at the next latch, so no short tap is lost.
void PlatformInput::LatchTouches(float now)
{
    touches.clear();
    std::vector<int> seen; // a finger id appears at most once a frame
    for (Finger& finger : fingers)
    {
        if (std::find(seen.begin(), seen.end(), finger.id) != seen.end())
            continue; // pressed again while its last touch reports its end: it begins next frame
        seen.push_back(finger.id);
        Touch touch;
        touch.fingerId = finger.id;
        touch.position = finger.position;
        if (!finger.reported)
        {
            finger.reported = true;
            // The tap count is fixed when the touch begins and repeated in every later report of
            // it.
            finger.tapCount = CountTaps(finger.id, finger.position, now);
            touch.phase = TouchPhase::Began;
        }
        else
        {
            // The change is taken since the previous latch, not since the last event, so several
            // moves in a frame become one delta. Began leaves both delta fields at their defaults,
            // as there is no earlier latch to compare with.
            touch.deltaPosition = finger.position - finger.latchedPosition;
            touch.deltaTime = now - finger.latchedTime;
            if (finger.ended)
            {
                touch.phase = finger.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
                finger.retired = true;
                // A canceled touch cannot be the first half of a double tap.
                if (!finger.canceled)
                    RememberTap(finger, now);
            }
            else
                touch.phase =
                    touch.deltaPosition.SqrMagnitude() > 0.0f ? TouchPhase::Moved : TouchPhase::Stationary;
        }
        touch.tapCount = finger.tapCount;
        finger.latchedPosition = finger.position;
        finger.latchedTime = now;
        touches.push_back(touch);
    }
    // Retired fingers are removed after the loop, since erasing inside it would invalidate the
    // iteration.
    std::erase_if(fingers, [](const Finger& finger) { return finger.retired; });
}

// Time runs from the latch that reported the previous end. After a single tap ended at 10.0 s, a
// touch with the same id at 10.2 s and 30 pixels away counts as 2; at 10.4 s, or 50 pixels away,
// it starts again at 1.
int PlatformInput::CountTaps(int fingerId, Vector2 position, float now) const
{
    for (const LastTap& tap : lastTaps)
        if (tap.fingerId == fingerId && now - tap.time <= TapInterval &&
            Vector2::Distance(tap.position, position) <= TapRadius)
            return tap.tapCount + 1;
    return 1;
}

// Keeps one entry per finger id, replacing the older one. Storing the finger's own count lets a
// third quick tap reach 3.
void PlatformInput::RememberTap(const Finger& finger, float now)
{
    std::erase_if(lastTaps, [&finger](const LastTap& tap) { return tap.fingerId == finger.id; });
    lastTaps.push_back({finger.id, finger.position, now, finger.tapCount});
}

// The reference to a touch in the list is good only until the next Latch, which rebuilds it.
const Touch& PlatformInput::GetTouch(int index) const
{
    static const Touch none;
    if (index < 0 || index >= GetTouchCount())
    {
        Log::Error("PlatformInput: touch index ", index, " is out of range (", GetTouchCount(),
                   " touches this frame); reading an empty touch");
        return none;
    }
    return touches[index];
}

// Names must match exactly. A motion of 25 pixels reads 2.5, and one wheel notch reads 0.1;
// sideways scrolling is not part of any axis.
float PlatformInput::GetAxis(const std::string& name) const
{
    if (name == "Mouse X")
        return mouseMotion.x * MouseAxisPerPixel;
    if (name == "Mouse Y")
        return mouseMotion.y * MouseAxisPerPixel;
    if (name == "Mouse ScrollWheel")
        return scrollDelta.y * ScrollAxisPerNotch;
    // The insertion succeeds only the first time a name is seen, so a misspelled axis read each
    // frame logs once. The set is mutable because this is a const getter.
    if (unknownAxesLogged.insert(name).second)
        Log::Error("PlatformInput: no platform axis named '", name, "'; it reads 0");
    return 0.0f;
}

// Index 0 and anything outside the array read as a key that is never pressed.
const LatchedFlag& PlatformInput::KeyFlag(KeyCode key) const
{
    static const LatchedFlag never;
    int index = static_cast<int>(key);
    return index > 0 && index < KeyCodeCount ? keys[index] : never;
}

// Unlike KeyFlag, index 0 is a real button here.
const LatchedFlag& PlatformInput::MouseFlag(MouseButton button) const
{
    static const LatchedFlag never;
    int index = static_cast<int>(button);
    return index >= 0 && index < MouseButtonCount ? mouseButtons[index] : never;
}
