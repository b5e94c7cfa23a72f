#pragma once

#include "engine/core/Ref.h"
#include "game/controls/PanelSticks.h"
#include "game/controls/VehicleControlPanel.h"

class UIImage;

// The helicopter's panel (and, extended, the shark's and the aircraft's): the character's sticks, a
// reload gauge and the get-out button after a fixed get-in time.
class HelicopterControlPanel : public VehicleControlPanel
{
public:
    static constexpr float GetInAnimationLength = 5.0f; // seconds

    static HelicopterControlPanel& Instance();

    void Reflect(FieldVisitor& visitor) override;
    void OnOpen() override;
    void OnClose() override { SetComponentActiveStatus(false); }

    // The aim stick off and the get-out button hidden; the look pad and the move stick to status.
    void SetComponentActiveStatus(bool status);

    Ref<UIImage> ReloadIndicator;

protected:
    void OnCreate() override;

private:
    PanelSticks sticks;
};
