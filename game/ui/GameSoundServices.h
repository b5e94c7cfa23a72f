#pragma once

#include "game/core/SoundServices.h"

// The sound players' view of the game: the player is the object tagged "Player", station names go to
// the HUD's message log. No vehicle reports the player seated yet, so the radio waits for its caller.
class GameSoundServices : public SoundServices
{
public:
    Transform* Player() override;
    void ShowRadioName(const std::string& name) override;
};
