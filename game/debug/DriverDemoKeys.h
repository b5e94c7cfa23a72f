#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class DrivableVehicle;
class Player;
class SeatDriverDemo;

// The driver demo's keys, each on the driver of the car nearest the hero: Y drags him out by force (a
// dead one is pulled out as the game pulls one), I calls him out without force as a police car's
// autopilot does, H kicks him out as a ragdoll along the hero's forward, K shoots him dead in his seat
// with one 100 bullet hit from the hero. R stays the game's own get-in key, which drags him out too.
class DriverDemoKeys : public Component
{
public:
    static constexpr float ShotDamage = 100.0f;

    Ref<Player> Hero;
    Ref<SeatDriverDemo> Seats;

    void Reflect(FieldVisitor& visitor) override;

    void PullOut(DrivableVehicle& car);
    void CallOut(DrivableVehicle& car);
    void KickOut(DrivableVehicle& car);
    void ShootDead(DrivableVehicle& car);

protected:
    void OnUpdate() override;
};
