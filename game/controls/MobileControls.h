#pragma once

#include "engine/core/Component.h"
#include "engine/core/JsonValue.h"
#include "engine/core/Ref.h"
#include "game/controls/BaseControl.h"
#include "game/controls/TouchProcessor.h"

#include <string>
#include <vector>

// The camera framework's own touch controls: sticks, look panels, buttons and gestures placed by a
// layout text ("Config/MobileLayouts/<Name>Layout"), fed by two followed fingers and drawn as flat
// labelled boxes. The framework presets read them by name; the game loads no layout, so here they
// stay idle.
class MobileControls : public Component
{
public:
    enum class Layout
    {
        Empty = 0,
        FPS = 1,
        Orbit = 2,
        RPG = 3,
        RTS = 4,
        ThirdPerson = 5,
    };

    static MobileControls& Instance(); // found, or made as "MobileControls" under the camera root
    static MobileControls* Find();     // found, or null

    static std::string LayoutPath(Layout layout);

    // A missing or empty layout changes nothing; a malformed one is logged and loads nothing.
    void LoadLayout(Layout layout);
    void Deserialize(const JsonValue& json);
    JsonValue Serialize() const;

    TouchControls::BaseControl* TryGetControl(const std::string& key) const;
    // By priority, lower first; equal priorities keep the order they were made in.
    std::vector<TouchControls::BaseControl*> GetControls() const;

    bool IsPanning() const { return isPanning; }
    void SetPanning(bool panning) { isPanning = panning; }
    TouchControls::TouchProcessor& GetTouchProcessor() { return touchProcessor; }

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnGUI() override;
    void OnDestroy() override;

private:
    TouchControls::BaseControl* CreateControl(TouchControls::ControlType type);

    TouchControls::TouchProcessor touchProcessor{2};
    std::vector<Ref<TouchControls::BaseControl>> controls;
    bool isPanning = false;
};
