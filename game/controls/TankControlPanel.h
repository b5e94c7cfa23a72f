#pragma once

#include "engine/core/Ref.h"
#include "game/controls/BikeControlPanel.h"

class UIImage;

// The tank's panel: the bike's, with a reload gauge for its gun.
class TankControlPanel : public BikeControlPanel
{
public:
    static TankControlPanel& Instance();

    void Reflect(FieldVisitor& visitor) override;

    Ref<UIImage> ReloadIndicator;

protected:
    void OnCreate() override;
};
