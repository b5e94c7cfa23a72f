/*
 * Turns a JSON document into lists of axes and buttons, then feeds the state of keyboard, mouse
 * and gamepad through them into the virtual input layer. Load reads the text and passes it to
 * Parse, which logs bad entries and goes on with the rest, so a damaged document yields fewer
 * bindings rather than a failure. Apply changes nothing in the bindings; it works out one value
 * per axis and one state per button from the platform's present state and writes them under their
 * names.
 */
#include "engine/input/DesktopBindings.h"

#include "engine/core/Files.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/input/KeyNames.h"
#include "engine/input/PlatformInput.h"
#include "engine/input/VirtualInput.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace
{
// Reads a list of names through lookup; a name it does not know is logged and skipped.
template <typename T, typename Lookup>
std::vector<T> ReadNames(const JsonValue* list, const std::string& entry, const std::string& source,
                         Lookup lookup)
{
    // An absent list is normal and gives an empty result without a log line. Known names keep
    // their order in the document.
    std::vector<T> result;
    if (!list)
        return result;
    if (!list->IsArray())
    {
        Log::Error("DesktopBindings: '", entry, "' in ", source,
                   " lists its inputs in something other than an array; ignoring them");
        return result;
    }
    for (const JsonValue& item : list->Items())
    {
        if (auto found = lookup(item.GetString()))
            result.push_back(*found);
        else
            Log::Error("DesktopBindings: '", entry, "' in ", source, " names an unknown input '",
                       item.GetString(), "'; skipping it");
    }
    return result;
}

std::optional<DesktopBindings::PointerAxis> PointerAxisFromName(const std::string& name)
{
    if (name == "X")
        return DesktopBindings::PointerAxis::X;
    if (name == "Y")
        return DesktopBindings::PointerAxis::Y;
    if (name == "Wheel")
        return DesktopBindings::PointerAxis::Wheel;
    return std::nullopt;
}

// An axis's "scale", 1 when absent; a value that is not a finite number is logged and replaced.
float ReadScale(const JsonValue& entry, const std::string& name, const std::string& source)
{
    const JsonValue* scale = entry.Find("scale");
    if (!scale)
        return 1.0f;
    // Zero and negative scales pass; a negative one reverses the axis.
    if (!scale->IsNumber() || !std::isfinite(scale->GetNumber()))
    {
        Log::Error("DesktopBindings: axis '", name, "' in ", source,
                   " has a scale that is not a number; using 1");
        return 1.0f;
    }
    return static_cast<float>(scale->GetNumber());
}

// The entry's name, or empty (logged) when it has none.
std::string EntryName(const JsonValue& entry, const char* kind, const std::string& source)
{
    // The object test comes first, so an entry that is, say, a bare number is reported as nameless
    // instead of being searched.
    const JsonValue* name = entry.IsObject() ? entry.Find("name") : nullptr;
    if (!name || name->GetString().empty())
    {
        Log::Error("DesktopBindings: an ", kind, " in ", source, " has no name; skipping it");
        return {};
    }
    return name->GetString();
}
} // namespace

DesktopBindings DesktopBindings::Parse(std::string_view text, const std::string& source)
{
    DesktopBindings bindings;
    JsonReadResult read = JsonReader::Read(text);
    // The value is looked at only when reading succeeded. Either failure returns empty bindings,
    // with which Apply writes nothing.
    if (!read.IsOk() || !read.value.IsObject())
    {
        Log::Error("DesktopBindings: cannot read ", source, ": ",
                   read.IsOk() ? std::string("the document is not an object") : read.error->ToString(),
                   "; the keyboard and mouse drive nothing");
        return bindings;
    }
    // A section that is missing or not an array is passed over silently, and the other section is
    // still read.
    if (const JsonValue* axes = read.value.Find("axes"); axes && axes->IsArray())
        for (const JsonValue& entry : axes->Items())
        {
            std::string name = EntryName(entry, "axis", source);
            if (name.empty())
                continue;
            // The values are matched by position. The positive and negative lists have the same
            // type, so swapping them would compile and reverse the axis.
            bindings.AddAxis(
                {name, ReadNames<KeyCode>(entry.Find("positive"), name, source, KeyFromName),
                 ReadNames<KeyCode>(entry.Find("negative"), name, source, KeyFromName),
                 ReadNames<GamepadAxis>(entry.Find("gamepad"), name, source, GamepadAxisFromName),
                 ReadNames<PointerAxis>(entry.Find("mouse"), name, source, PointerAxisFromName),
                 ReadScale(entry, name, source)});
        }
    if (const JsonValue* buttons = read.value.Find("buttons"); buttons && buttons->IsArray())
        for (const JsonValue& entry : buttons->Items())
        {
            std::string name = EntryName(entry, "button", source);
            if (name.empty())
                continue;
            bindings.AddButton(
                {name, ReadNames<KeyCode>(entry.Find("keys"), name, source, KeyFromName),
                 ReadNames<MouseButton>(entry.Find("mouse"), name, source, MouseButtonFromName),
                 ReadNames<GamepadButton>(entry.Find("gamepad"), name, source, GamepadButtonFromName)});
        }
    return bindings;
}

DesktopBindings DesktopBindings::Load(const std::string& path)
{
    std::optional<std::string> text = Files::ReadText(path);
    if (!text)
    {
        Log::Error("DesktopBindings: cannot open ", path, "; the keyboard and mouse drive nothing");
        return {};
    }
    // The path serves as the source name in Parse's messages.
    return Parse(*text, path);
}

void DesktopBindings::Apply(const PlatformInput& platform, VirtualInput& layer, bool leftButtonTaken) const
{
    auto held = [&platform](KeyCode key) { return platform.GetKey(key); };
    // Keeps whichever push is stronger, sign included: 0.3 against -0.8 gives -0.8. On a tie the
    // earlier value stays.
    auto further = [](float& value, float pushed) {
        if (std::fabs(pushed) > std::fabs(value))
            value = pushed;
    };
    // Both directions are divided by the longer side, so a diagonal motion keeps its angle. On a
    // 1920 x 1080 screen 192 pixels either way give 0.1.
    float screenSide = static_cast<float>(std::max(platform.GetScreenWidth(), platform.GetScreenHeight()));
    // Mouse motion counts only while the cursor is locked; the size test also avoids dividing by
    // zero.
    Vector2 pointer = platform.IsCursorLocked() && screenSide > 0.0f
                          ? platform.GetMouseMotion() * (1.0f / screenSide)
                          : Vector2::Zero;
    for (const Axis& axis : axes)
    {
        // Several held keys on one side still count as 1, and opposite sides cancel to 0. A stick
        // at 0.6 then decides the axis, while against a single held key it loses to the 1.
        float value = 0.0f;
        if (std::any_of(axis.positive.begin(), axis.positive.end(), held))
            value += 1.0f;
        if (std::any_of(axis.negative.begin(), axis.negative.end(), held))
            value -= 1.0f;
        for (GamepadAxis stick : axis.gamepad)
            further(value, platform.GetGamepadAxis(stick));
        // Only X and Y are zeroed by an unlocked cursor; the wheel is read directly and works
        // either way.
        for (PointerAxis direction : axis.mouse)
            further(value, direction == PointerAxis::X   ? pointer.x
                           : direction == PointerAxis::Y ? pointer.y
                                                         : platform.GetMouseScrollDelta().y);
        // Written even when the value is 0, so that letting go brings the axis back to rest. The
        // scale comes after the strongest input is chosen and the result is not clamped: -0.5 at
        // scale 3 is sent as -1.5.
        layer.SetDesktopAxis(axis.name, value * axis.scale);
    }
    // A taken left button is hidden from the bindings, but other mouse buttons, and keys bound to
    // the same virtual button, still work.
    auto mouseHeld = [&platform, leftButtonTaken](MouseButton mouse) {
        return !(leftButtonTaken && mouse == MouseButton::Left) && platform.GetMouseButton(mouse);
    };
    auto mouseDown = [&platform, leftButtonTaken](MouseButton mouse) {
        return !(leftButtonTaken && mouse == MouseButton::Left) && platform.GetMouseButtonDown(mouse);
    };
    for (const Button& button : buttons)
    {
        // The caller supplies the three tests, so the same walk over keys, mouse and gamepad
        // serves both the held and the just-pressed question.
        auto any = [&button](auto keyHeld, auto mouseHeld, auto padHeld) {
            return std::any_of(button.keys.begin(), button.keys.end(), keyHeld) ||
                   std::any_of(button.mouseButtons.begin(), button.mouseButtons.end(), mouseHeld) ||
                   std::any_of(button.gamepad.begin(), button.gamepad.end(), padHeld);
        };
        bool pressed =
            any(held, mouseHeld, [&platform](GamepadButton pad) { return platform.GetGamepadButton(pad); });
        // The just-pressed tests catch a tap that has already ended: the held test is false by
        // then, but this one is true.
        bool tapped = any([&platform](KeyCode key) { return platform.GetKeyDown(key); }, mouseDown,
                          [&platform](GamepadButton pad) { return platform.GetGamepadButtonDown(pad); });
        // A key pressed and released between two frames is still a press of the button.
        if (tapped && !pressed)
            layer.SetDesktopButton(button.name, true);
        // After such a tap this sends false right behind the true, so the layer gets the press and
        // then its release; the other order would leave the button down. A button still held gets
        // one call with true.
        layer.SetDesktopButton(button.name, pressed);
    }
}
