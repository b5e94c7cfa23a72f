#pragma once

#include "game/core/SoundServices.h"

// The sound players' view of the game: the player of the vehicle interactions (or, in a scene without
// one, the object tagged "Player"), whether the vehicle the player rides has a radio, and the HUD's
// message log for station names.
class GameSoundServices : public SoundServices
{
public:
    Transform* Player() override;
    bool InRadioVehicle() override;
    void ShowRadioName(const std::string& name) override;
};
