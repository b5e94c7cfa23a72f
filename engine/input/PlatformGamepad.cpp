// The game-controller side of PlatformInput: SDL's controller events to one pad's buttons and axes.
#include "engine/input/PlatformInput.h"

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

#include <SDL.h>

#include <cmath>

// Sticks rest a little off centre; inside this much of full travel they read 0, and the rest of the
// travel is stretched to 0..1 so a slight push still starts gently.
constexpr float StickDeadZone = 0.15f;
constexpr float TriggerPressed = 0.5f; // a trigger holds its button from half way

// Returns false and leaves the output unset for a button with no counterpart here, so the caller
// must test the result before reading it. The triggers are absent because SDL reports them as
// axes; SetGamepadAxis derives their button state.
static bool ButtonFromSdl(Uint8 sdlButton, GamepadButton& button)
{
    switch (sdlButton)
    {
    case SDL_CONTROLLER_BUTTON_A:
        button = GamepadButton::A;
        return true;
    case SDL_CONTROLLER_BUTTON_B:
        button = GamepadButton::B;
        return true;
    case SDL_CONTROLLER_BUTTON_X:
        button = GamepadButton::X;
        return true;
    case SDL_CONTROLLER_BUTTON_Y:
        button = GamepadButton::Y;
        return true;
    case SDL_CONTROLLER_BUTTON_BACK:
        button = GamepadButton::Back;
        return true;
    case SDL_CONTROLLER_BUTTON_GUIDE:
        button = GamepadButton::Guide;
        return true;
    case SDL_CONTROLLER_BUTTON_START:
        button = GamepadButton::Start;
        return true;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
        button = GamepadButton::LeftStick;
        return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
        button = GamepadButton::RightStick;
        return true;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        button = GamepadButton::LeftShoulder;
        return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        button = GamepadButton::RightShoulder;
        return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        button = GamepadButton::DPadUp;
        return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        button = GamepadButton::DPadDown;
        return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        button = GamepadButton::DPadLeft;
        return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        button = GamepadButton::DPadRight;
        return true;
    default:
        return false;
    }
}

// Same contract as ButtonFromSdl: the output is written only when the result is true.
static bool AxisFromSdl(Uint8 sdlAxis, GamepadAxis& axis)
{
    switch (sdlAxis)
    {
    case SDL_CONTROLLER_AXIS_LEFTX:
        axis = GamepadAxis::LeftX;
        return true;
    case SDL_CONTROLLER_AXIS_LEFTY:
        axis = GamepadAxis::LeftY;
        return true;
    case SDL_CONTROLLER_AXIS_RIGHTX:
        axis = GamepadAxis::RightX;
        return true;
    case SDL_CONTROLLER_AXIS_RIGHTY:
        axis = GamepadAxis::RightY;
        return true;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        axis = GamepadAxis::LeftTrigger;
        return true;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
        axis = GamepadAxis::RightTrigger;
        return true;
    default:
        return false;
    }
}

// SDL's -32768..32767 with y down to ours: -1..1 with y up, past the dead zone.
static float AxisValue(GamepadAxis axis, Sint16 raw)
{
    // The negative end is one step longer than the positive: -32768 / 32767 falls just below -1,
    // and the clamp brings it back.
    float value = Mathf::Clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    // Triggers skip both the dead zone and the y flip; they rest at 0 and only go up to 1.
    if (axis == GamepadAxis::LeftTrigger || axis == GamepadAxis::RightTrigger)
        return Mathf::Clamp01(value);
    if (axis == GamepadAxis::LeftY || axis == GamepadAxis::RightY)
        value = -value;
    float travel = std::fabs(value);
    if (travel <= StickDeadZone)
        return 0.0f;
    // Subtracting the dead zone before scaling avoids a jump at its edge. A raw 16384 is about 0.5
    // of travel and gives (0.5 - 0.15) / 0.85, about 0.41; full travel still gives 1. The sign
    // comes back from the value after the y flip.
    return std::copysign((travel - StickDeadZone) / (1.0f - StickDeadZone), value);
}

bool PlatformInput::OpenGamepads()
{
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    {
        Log::Error("PlatformInput: game controllers are unavailable: ", SDL_GetError());
        return false;
    }
    return true; // each pad already plugged in arrives as a device-added event
}

void PlatformInput::HandleControllerEvent(const SDL_Event& event)
{
    switch (event.type)
    {
    case SDL_CONTROLLERDEVICEADDED:
        // For this event "which" is a device index, while the removal event carries an instance
        // id. A pad has to be opened before SDL sends its button and axis events. The handle is
        // not stored, since removal finds it again by instance id.
        if (!SDL_GameControllerOpen(event.cdevice.which))
            Log::Error("PlatformInput: cannot open game controller ", event.cdevice.which, ": ",
                       SDL_GetError());
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(event.cdevice.which))
            SDL_GameControllerClose(pad);
        ReleaseGamepad(); // an unplugged pad must not leave a stick pushed or a button held
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        GamepadButton button;
        if (ButtonFromSdl(event.cbutton.button, button))
            SetGamepadButton(button, event.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    }
    case SDL_CONTROLLERAXISMOTION: {
        GamepadAxis axis;
        if (AxisFromSdl(event.caxis.axis, axis))
            SetGamepadAxis(axis, AxisValue(axis, event.caxis.value));
        break;
    }
    default:
        break;
    }
}

// Changes only the live state; readers see it after the next Latch. An index outside the array is
// ignored.
void PlatformInput::SetGamepadButton(GamepadButton button, bool pressed)
{
    int index = static_cast<int>(button);
    if (index >= 0 && index < GamepadButtonCount)
        gamepadButtons[index].Set(pressed);
}

void PlatformInput::SetGamepadAxis(GamepadAxis axis, float value)
{
    int index = static_cast<int>(axis);
    // A NaN is dropped and the axis keeps its previous value.
    if (index < 0 || index >= GamepadAxisCount || std::isnan(value))
        return;
    bool trigger = axis == GamepadAxis::LeftTrigger || axis == GamepadAxis::RightTrigger;
    // Clamped here as well as in AxisValue because scripted input calls this directly.
    value = trigger ? Mathf::Clamp01(value) : Mathf::Clamp(value, -1.0f, 1.0f);
    liveGamepadAxes[index] = value;
    // Each trigger motion sets the button again, but LatchedFlag ignores a repeated state: 0.6
    // then 0.8 is one press, and a later 0.4 is the release.
    if (trigger)
        SetGamepadButton(axis == GamepadAxis::LeftTrigger ? GamepadButton::LeftTrigger
                                                          : GamepadButton::RightTrigger,
                         value >= TriggerPressed);
}

// Goes through Set rather than resetting the flags, so a button that was held still reports its
// release edge at the next latch. The latched axes keep their values until then.
void PlatformInput::ReleaseGamepad()
{
    for (LatchedFlag& button : gamepadButtons)
        button.Set(false);
    liveGamepadAxes.fill(0.0f);
}

// An index outside the array yields a flag that is never set, so the three button getters all read
// false for it.
const LatchedFlag& PlatformInput::GamepadFlag(GamepadButton button) const
{
    static const LatchedFlag never;
    int index = static_cast<int>(button);
    return index >= 0 && index < GamepadButtonCount ? gamepadButtons[index] : never;
}
