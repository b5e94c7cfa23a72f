/*
 * Answers reads by name from one of two sources, chosen by the Mobile flag: touch controls looked
 * up through MobileControls, or the platform and virtual axes and buttons. A touch control that is
 * absent or of another type reads as zero or not pressed. GetPan also sets the shared panning flag
 * that silences GetZoom and GetRotation, so the order in which a preset calls them matters.
 */
#include "game/controls/InputWrapper.h"

#include "engine/core/StaticReset.h"
#include "engine/input/CrossPlatformInput.h"
#include "engine/input/Input.h"
#include "game/controls/Button.h"
#include "game/controls/CameraPanel.h"
#include "game/controls/MobileControls.h"
#include "game/controls/Pan.h"
#include "game/controls/Rotate.h"
#include "game/controls/Stick.h"
#include "game/controls/Zoom.h"

bool InputWrapper::Mobile = false;

namespace
{
// Mobile is static and would otherwise outlive the manager that set it; the registered callback
// puts it back to false.
const bool mobileReset = StaticReset::Register([] { InputWrapper::Mobile = false; });

// A pan this many frames old counts as a gesture; before that two fingers may still be zooming.
constexpr int PanOperations = 3;

bool IsPlatformAxis(const std::string& name)
{
    return name == "Mouse X" || name == "Mouse Y" || name == "Mouse ScrollWheel";
}

// Gives null when there is no touch layer, no control of that name, or one of a different type, so
// callers need a single check.
template <typename T> T* FindControl(const std::string& name)
{
    MobileControls* touch = MobileControls::Find();
    TouchControls::BaseControl* control = touch ? touch->TryGetControl(name) : nullptr;
    return control ? dynamic_cast<T*>(control) : nullptr;
}

// The x of a control's axis when the name is its first key, the y when it is its second.
float AxisOf(const TouchControls::BaseControl& control, Vector2 axis, const std::string& name)
{
    if (name == control.InputKey0)
        return axis.x;
    if (name == control.InputKey1)
        return axis.y;
    return 0.0f;
}

bool IsPanning()
{
    MobileControls* touch = MobileControls::Find();
    return touch && touch->IsPanning();
}
} // namespace

float InputWrapper::GetAxis(const std::string& name)
{
    if (!Mobile)
        return IsPlatformAxis(name) ? Input::GetAxis(name) : CrossPlatformInput::GetAxis(name);
    // A stick is tried before a camera panel. The lookup checks the type too, so a panel under
    // this name falls through to the next test.
    if (auto* stick = FindControl<TouchControls::Stick>(name))
        return AxisOf(*stick, stick->GetInputAxis(), name);
    if (auto* panel = FindControl<TouchControls::CameraPanel>(name))
        return AxisOf(*panel, panel->GetInputAxis(), name);
    return 0.0f;
}

bool InputWrapper::GetButton(const std::string& name)
{
    if (!Mobile)
        return CrossPlatformInput::GetButton(name);
    auto* button = FindControl<TouchControls::Button>(name);
    return button && button->IsPressed();
}

bool InputWrapper::GetButtonDown(const std::string& name)
{
    if (!Mobile)
        return CrossPlatformInput::GetButtonDown(name);
    auto* button = FindControl<TouchControls::Button>(name);
    // True only while the button's state is Begin, whereas GetButton asks IsPressed.
    return button && button->State == TouchControls::Button::ButtonState::Begin;
}

bool InputWrapper::GetButtonUp(const std::string& name)
{
    if (!Mobile)
        return CrossPlatformInput::GetButtonUp(name);
    auto* button = FindControl<TouchControls::Button>(name);
    return button && button->State == TouchControls::Button::ButtonState::End;
}

float InputWrapper::GetZoom(const std::string& name)
{
    if (!Mobile)
        return 0.0f;
    auto* zoom = FindControl<TouchControls::Zoom>(name);
    // The panning flag is the one left by the latest GetPan call, so a zoom read before GetPan in
    // a frame still sees the previous result.
    return zoom && zoom->Active && !IsPanning() ? zoom->ZoomDelta : 0.0f;
}

float InputWrapper::GetRotation(const std::string& name)
{
    if (!Mobile)
        return 0.0f;
    auto* rotate = FindControl<TouchControls::Rotate>(name);
    return rotate && rotate->Active && !IsPanning() ? rotate->RotateAngle : 0.0f;
}

Vector2 InputWrapper::GetPan(const std::string& name)
{
    if (!Mobile)
        return Vector2::Zero;
    MobileControls* touch = MobileControls::Find();
    auto* pan = FindControl<TouchControls::Pan>(name);
    // The comparison is strict: at 3 operations the pan still reads zero, and 4 is the first count
    // that passes.
    if (touch && pan && pan->Active && pan->Operations > PanOperations)
    {
        touch->SetPanning(true);
        return pan->PanPosition;
    }
    // Clearing the flag here lets zoom and rotation through again once the pan ends or its control
    // can't be found.
    if (touch)
        touch->SetPanning(false);
    return Vector2::Zero;
}
