#pragma once

#include "engine/input/LatchedFlag.h"
#include "engine/input/VirtualAxis.h"

#include <memory>
#include <string>
#include <unordered_map>

// The layer of named virtual axes and buttons that the on-screen controls write and the game reads.
// Two sources feed it under the same names: the widgets (registered axes, buttons pressed by name) and
// the desktop key map, which never registers anything, so a widget can always claim a name. A read
// combines them: an axis gives the value of larger magnitude, a button is held while either source
// holds it, and its edges come from that combined state.
//
// Button changes take effect at the frame-start latch (Latch): GetButton, GetButtonDown and
// GetButtonUp answer the same for the whole frame, in every physics step and hook, and a press made
// during a frame is seen from the next frame start. Axes are read as set, with no latch.
class VirtualInput
{
public:
    // Axes. An unregistered axis reads 0 from the widget source.
    bool IsAxisRegistered(const std::string& name) const;
    void UnregisterAxis(const std::string& name);
    float GetAxis(const std::string& name) const;
    void SetDesktopAxis(const std::string& name, float value);

    // Buttons. Reading or pressing an unknown button registers it; a desktop press does not.
    bool IsButtonRegistered(const std::string& name) const;
    void PressButton(const std::string& name);
    void ReleaseButton(const std::string& name);
    void SetDesktopButton(const std::string& name, bool pressed);
    bool GetButton(const std::string& name);
    bool GetButtonDown(const std::string& name);
    bool GetButtonUp(const std::string& name);

    void Latch(); // at frame start, after the platform poll and the UI pointer events

private:
    friend class VirtualAxis;

    struct Button
    {
        bool registered = false; // by a read or a widget press; the desktop source never registers
        bool widgetHeld = false;
        bool desktopHeld = false;
        LatchedFlag combined;
    };

    bool RegisterAxis(const std::shared_ptr<VirtualAxis::Cell>& cell);
    const VirtualAxis::Cell* FindAxis(const std::string& name) const;
    Button& RegisteredButton(const std::string& name);
    static void Refresh(Button& button) { button.combined.Set(button.widgetHeld || button.desktopHeld); }

    std::unordered_map<std::string, std::weak_ptr<VirtualAxis::Cell>> axes;
    std::unordered_map<std::string, float> desktopAxes;
    std::unordered_map<std::string, Button> buttons; // every button either source touched
};
