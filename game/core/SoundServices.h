#pragma once

#include <string>

class Transform;

// What the radio and the ambient zones ask of the game above the core services: the player's body,
// whether the player sits in a vehicle whose model has a radio, and the HUD log's line for a station.
// The game fills it (ServiceSlot) from its own file; by default there is no player, no radio vehicle
// and the log hears nothing.
class SoundServices
{
public:
    virtual ~SoundServices() = default;

    virtual Transform* Player() { return nullptr; }
    virtual bool InRadioVehicle() { return false; }
    virtual void ShowRadioName(const std::string& /*name*/) {}
};
