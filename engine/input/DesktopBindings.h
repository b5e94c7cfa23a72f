#pragma once

#include "engine/input/KeyCode.h"

#include <string>
#include <string_view>
#include <vector>

class PlatformInput;
class VirtualInput;

// The desktop key map: keys, mouse buttons and a game controller feeding the virtual axes and
// buttons, so the game is playable without a touch screen. It writes the layer's desktop source only,
// never registering a name, and runs at frame start right after the platform latch.
class DesktopBindings
{
public:
    struct Axis
    {
        std::string name;
        std::vector<KeyCode> positive;    // any held adds +1
        std::vector<KeyCode> negative;    // any held adds -1
        std::vector<GamepadAxis> gamepad; // the one pushed furthest, unless the keys push further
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

    void Apply(const PlatformInput& platform, VirtualInput& layer) const;

private:
    std::vector<Axis> axes;
    std::vector<Button> buttons;
};
