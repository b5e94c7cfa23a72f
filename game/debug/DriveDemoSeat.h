#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class DrivableVehicle;
class DriverStatus;
class Player;

// Puts a demo's hero at the wheel of its car when the demo starts (the map and vehicle camera demos,
// the car damage demo's T key), without his walk to the door and his seat pose: the car is set up and
// driven, his seat stands for him, and the interactions know that he rides it.
class DriveDemoSeat : public Component
{
public:
    void Reflect(FieldVisitor& visitor) override;

    Ref<DrivableVehicle> Vehicle;
    Ref<Player> Hero;

    // Seats the hero at the wheel of a vehicle that is already set up (taken from its pool).
    static void Seat(DrivableVehicle& vehicle, Player& hero);

protected:
    void OnStart() override;

private:
    static void SeatHero(DrivableVehicle& vehicle, Player& hero);
};
