#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/controls/ControlsType.h"

class Animator;

// One HUD panel of on-screen controls, shown for one kind of movement. The panel manager opens it
// through its animator and then calls OnOpen; OnClose before it opens another.
class ControlPanel : public Component
{
public:
    void Reflect(FieldVisitor& visitor) override;

    virtual void OnOpen() {}
    virtual void OnClose() {}

    ControlsType GetPanelType() const { return controlsType; }
    Animator* GetPanelAnimator(); // the animator on the panel's object, found on first use

private:
    ControlsType controlsType = ControlsType::None;
    Ref<Animator> panelAnimator;
};
