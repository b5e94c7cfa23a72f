#pragma once

#include "engine/input/KeyCode.h"

#include <string>
#include <string_view>
#include <vector>

class PlatformInput;
class VirtualInput;

// The desktop key map: keys, mouse buttons, pointer motion and a game controller feeding the virtual
// axes and buttons, so the game is playable without a touch screen. It writes the layer's desktop
// source only, never registering a name, and runs at frame start right after the platform latch.
class DesktopBindings
{
public:
    // A direction of pointer motion, or the wheel's notches turned away from the player this frame
    // (free or locked cursor alike: a map zooms under a free one).
    enum class PointerAxis
    {
        X,
        Y,
        Wheel,
    };

    struct Axis
    {
        std::string name;
        std::vector<KeyCode> positive;    // any held adds +1
        std::vector<KeyCode> negative;    // any held adds -1
        std::vector<GamepadAxis> gamepad; // the one pushed furthest, unless the keys push further
        // Pointer motion this frame over the larger screen side (the look pad's unit), read only
        // while the cursor is locked: a free cursor is pointing at the HUD, not turning the view. The
        // wheel reads in notches either way.
        std::vector<PointerAxis> mouse;
        float scale = 1.0f; // times the result, e.g. to slow a full key press to a per-frame turn
    };

    struct Button
    {
        std::string name;
        std::vector<KeyCode> keys;
        std::vector<MouseButton> mouseButtons;
        std::vector<GamepadButton> gamepad;
    };

    // Reads the table from a document's text (assets/config/InputBindings.json). A malformed
    // document or entry is logged and skipped; what could be read is kept.
    static DesktopBindings Parse(std::string_view text, const std::string& source);
    static DesktopBindings Load(const std::string& path);

    void AddAxis(Axis axis) { axes.push_back(std::move(axis)); }
    void AddButton(Button button) { buttons.push_back(std::move(button)); }
    const std::vector<Axis>& GetAxes() const { return axes; }
    const std::vector<Button>& GetButtons() const { return buttons; }

    // leftButtonTaken: the left mouse button is pressing a HUD element, so it presses no button here.
    void Apply(const PlatformInput& platform, VirtualInput& layer, bool leftButtonTaken = false) const;

private:
    std::vector<Axis> axes;
    std::vector<Button> buttons;
};
