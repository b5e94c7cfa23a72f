#pragma once

#include "engine/core/Ref.h"
#include "game/controls/PanelSticks.h"
#include "game/controls/VehicleControlPanel.h"

class UIImage;

// The walking mech's panel: the character's sticks, a reload gauge and, once the mech allows it, the
// turn-on-the-spot buttons.
class MechControlPanel : public VehicleControlPanel
{
public:
    static MechControlPanel& Instance();

    void Reflect(FieldVisitor& visitor) override;
    void OnOpen() override;
    void OnClose() override;

    void EnableToSideRotationButtons(); // shows RotateLeft and RotateRight

    Ref<UIImage> ReloadIndicator;
    Ref<GameObject> RotateRight;
    Ref<GameObject> RotateLeft;
    bool isBigFoot = false;
    float GetInAnimationLength = 3.0f; // seconds

protected:
    void OnCreate() override;

private:
    PanelSticks sticks;
};
