#pragma once

#include "engine/core/Ref.h"
#include "game/weapons/JointAmmoContainer.h"

class StatsManager;

// A reserve that, for the player, is his stamina: it counts what the stamina holds right now.
class EnergyAmmoContainer : public JointAmmoContainer
{
public:
    void Reflect(FieldVisitor& visitor) override;
    int GetAmmoCount() const override;

    bool IsPlayer = false;

protected:
    void OnCreate() override;

private:
    Ref<StatsManager> stamina; // the player's stat table holding his stamina
};
