/*
 * Gives the touch controls their shared base: layout saved to and loaded from JSON, finger
 * tracking, hit tests and the plain box they draw. Init stores the processor that DetectTouches
 * and FindTouchesInside read; until then both act as if no finger were down. Touch points count y
 * from the bottom of the screen while layout rectangles count it from the top, so hit tests go
 * through Contains, which converts.
 */
#include "game/controls/BaseControl.h"

#include "engine/gui/GUI.h"
#include "engine/platform/Screen.h"
#include "game/controls/InputManager.h"
#include "game/controls/TouchProcessor.h"

namespace TouchControls
{
namespace
{
// Each component falls back by itself, so a layout that gives only x keeps the y of the fallback.
Vector2 ReadVector(const JsonValue& json, const char* x, const char* y, Vector2 fallback)
{
    const JsonValue* readX = json.Find(x);
    const JsonValue* readY = json.Find(y);
    return {readX ? static_cast<float>(readX->GetNumber(fallback.x)) : fallback.x,
            readY ? static_cast<float>(readY->GetNumber(fallback.y)) : fallback.y};
}

int ReadInt(const JsonValue& json, const char* key, int fallback)
{
    const JsonValue* read = json.Find(key);
    return read ? static_cast<int>(read->GetNumber(fallback)) : fallback;
}

bool ReadBool(const JsonValue& json, const char* key, bool fallback)
{
    const JsonValue* read = json.Find(key);
    return read ? read->GetBool(fallback) : fallback;
}

// A value of another type counts as missing and yields the fallback.
std::string ReadString(const JsonValue& json, const char* key, const std::string& fallback)
{
    const JsonValue* read = json.Find(key);
    return read && read->IsString() ? read->GetString() : fallback;
}
} // namespace

void BaseControl::Init(TouchProcessor& processor)
{
    touchProcessor = &processor;
}

// The keys must match those in DeserializeJSON. Side and Type are written as their enum numbers,
// so renumbering either enum changes the meaning of saved layouts.
void BaseControl::SerializeJSON(JsonValue& json) const
{
    json.Set("PositionX", static_cast<double>(Position.x));
    json.Set("PositionY", static_cast<double>(Position.y));
    json.Set("SizeX", static_cast<double>(Size.x));
    json.Set("SizeY", static_cast<double>(Size.y));
    json.Set("PreserveTextureRatio", PreserveTextureRatio);
    json.Set("Side", static_cast<int>(Side));
    json.Set("Type", static_cast<int>(Type()));
    json.Set("InputGroup", DisableInputGroup);
    json.Set("TouchIndex", TouchIndex);
    json.Set("TouchIndexAux", TouchIndexAux);
    json.Set("InputKey0", InputKey0);
    json.Set("InputKey1", InputKey1);
    json.Set("HideGUI", HideGUI);
    json.Set("Priority", Priority);
}

// A missing key leaves the field as it is, so a partial layout changes just what it names. Type is
// not read back, because the class itself fixes it.
void BaseControl::DeserializeJSON(const JsonValue& json)
{
    Position = ReadVector(json, "PositionX", "PositionY", Position);
    Size = ReadVector(json, "SizeX", "SizeY", Size);
    PreserveTextureRatio = ReadBool(json, "PreserveTextureRatio", PreserveTextureRatio);
    Side = static_cast<ControlSide>(ReadInt(json, "Side", static_cast<int>(Side)));
    DisableInputGroup = ReadInt(json, "InputGroup", DisableInputGroup);
    TouchIndex = ReadInt(json, "TouchIndex", TouchIndex);
    TouchIndexAux = ReadInt(json, "TouchIndexAux", TouchIndexAux);
    InputKey0 = ReadString(json, "InputKey0", InputKey0);
    InputKey1 = ReadString(json, "InputKey1", InputKey1);
    HideGUI = ReadBool(json, "HideGUI", HideGUI);
    Priority = ReadInt(json, "Priority", Priority);
}

// Follows one finger: once TouchIndex is set it stays until no touch is active. The side is judged
// by where the finger started, so one that slides over from the other half is not picked up.
void BaseControl::DetectTouches()
{
    if (!touchProcessor || touchProcessor->GetActiveTouchCount() == 0)
    {
        TouchIndex = -1;
        return;
    }
    for (int index = 0; TouchIndex == -1 && index < touchProcessor->GetTouchCount(); ++index)
    {
        const SimTouch& touch = touchProcessor->GetTouch(index);
        if (touch.IsActive() && IsOnSide(touch.StartPosition))
            TouchIndex = index;
    }
}

// Switches the configured input group off while the control is touched; OnTouchUp switches the
// same group back on, so the two calls belong in pairs.
void BaseControl::OnTouchDown()
{
    if (static_cast<InputGroup>(DisableInputGroup) != InputGroup::None)
        InputManager::Instance().EnableInputGroup(static_cast<InputGroup>(DisableInputGroup), false);
}

void BaseControl::OnTouchUp()
{
    if (static_cast<InputGroup>(DisableInputGroup) != InputGroup::None)
        InputManager::Instance().EnableInputGroup(static_cast<InputGroup>(DisableInputGroup), true);
}

// Worked out on each call, so it follows a change of screen size.
Rect BaseControl::ScreenRect() const
{
    float width = static_cast<float>(Screen::Width());
    float height = static_cast<float>(Screen::Height());
    return {Position.x * width, Position.y * height, Size.x * width, Size.y * height};
}

bool BaseControl::Contains(Vector2 point) const
{
    Rect rect = ScreenRect();
    // Flips y to count from the top. On a screen 1000 high, a box at y 0 with height 0.1 spans 0
    // to 100: a point at 950 becomes 50 and is inside, one at 900 becomes 100 and is outside, as
    // the far edges are excluded.
    float fromTop = static_cast<float>(Screen::Height()) - point.y;
    return rect.x <= point.x && point.x < rect.x + rect.width && rect.y <= fromTop &&
           fromTop < rect.y + rect.height;
}

bool BaseControl::IsOnSide(Vector2 point) const
{
    if (Side == ControlSide::Arbitrary)
        return true;
    // The exact middle counts as right: x = 960 on a screen 1920 wide.
    bool right = point.x >= static_cast<float>(Screen::Width()) * 0.5f;
    return right == (Side == ControlSide::Right);
}

// Starts afresh on each call, so the fingers may swap places between the two indices from frame to
// frame. With three fingers inside it returns 3 but records the first two.
int BaseControl::FindTouchesInside()
{
    TouchIndex = -1;
    TouchIndexAux = -1;
    int count = 0;
    for (int index = 0; touchProcessor && index < touchProcessor->GetTouchCount(); ++index)
    {
        const SimTouch& touch = touchProcessor->GetTouch(index);
        if (!touch.IsActive() || touch.Status == TouchStatus::End || !Contains(touch.Position))
            continue;
        if (count == 0)
            TouchIndex = index;
        else if (count == 1)
            TouchIndexAux = index;
        ++count;
    }
    return count;
}

void BaseControl::DrawBox(bool lit) const
{
    if (!HideGUI)
        GUI::Box(ScreenRect(), InputKey0, lit ? Color(0.9f, 0.6f, 0.2f, 0.6f) : Color(0, 0, 0, 0.45f));
}
} // namespace TouchControls
