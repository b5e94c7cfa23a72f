#pragma once

#include "engine/core/Component.h"
#include "engine/core/JsonValue.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "game/controls/InputType.h"

#include <string>

namespace TouchControls
{
class TouchProcessor;

enum class ControlType
{
    None = 0,
    Stick = 1,
    CameraPanel = 2,
    Button = 3,
    Zoom = 4,
    Rotate = 5,
    Pan = 6,
};

enum class ControlSide
{
    Left = 0,
    Right = 1,
    Arbitrary = 2,
};

// One control of the framework's touch layer: a place on screen, the fingers it follows, and the
// names the framework presets find it by. Placed by a layout, drawn as a flat labelled box.
class BaseControl : public Component
{
public:
    virtual ControlType Type() const = 0;
    virtual void Init(TouchProcessor& processor);
    virtual void SerializeJSON(JsonValue& json) const;
    virtual void DeserializeJSON(const JsonValue& json);
    virtual void GameUpdate() { DetectTouches(); }
    virtual void Draw() = 0;
    virtual Vector2 GetInputAxis() const { return Vector2::Zero; }
    virtual bool AbortUpdateOtherControls() const { return false; }
    virtual void DetectTouches();
    virtual void OnTouchDown();
    virtual void OnTouchUp();

    // Fractions of the screen, y from the top.
    Vector2 Position;
    Vector2 Size{0.1f, 0.1f};
    bool PreserveTextureRatio = true;
    ControlSide Side = ControlSide::Left;
    int DisableInputGroup = static_cast<int>(InputGroup::None); // switched off while touched
    int TouchIndex = -1;
    int TouchIndexAux = -1;
    std::string InputKey0;
    std::string InputKey1;
    bool HideGUI = false;
    int Priority = 1;
    float OperationTimer = 0.0f;
    bool Active = false;
    bool Operating = false;
    int Operations = 0;

protected:
    // In pixels: x from the left, y from the top, as drawn.
    Rect ScreenRect() const;
    // Whether a point in pixels from the bottom left lies inside ScreenRect.
    bool Contains(Vector2 point) const;
    bool IsOnSide(Vector2 point) const;
    // The held fingers inside ScreenRect, first found first: how many, and the first two in
    // TouchIndex and TouchIndexAux (-1 where there is none).
    int FindTouchesInside();
    void DrawBox(bool lit) const;

    TouchProcessor* touchProcessor = nullptr;
};
} // namespace TouchControls
