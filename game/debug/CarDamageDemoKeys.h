#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <vector>

class DrivableVehicle;
class GameObject;
class Player;
class Transform;

// The car damage demo's keys, each on the car nearest the hero: H shoots it for 20 as the hero, Y
// repairs 50, I opens its right door for getting in, T seats the hero in the second car (R is the game's
// own get-in and get-out key), and "Fire" (left mouse, F) turns him to it so that his pistol shoots it. The cars come from their pool at the spots given, as the traffic would
// bring them, so that a destroyed one goes back. With AutoPlay the first car is shot every quarter second
// from the second second on, until a key is pressed.
class CarDamageDemoKeys : public Component
{
public:
    static constexpr float HitDamage = 20.0f;
    static constexpr float RepairAmount = 50.0f;

    void Reflect(FieldVisitor& visitor) override;

    Ref<Player> Hero;
    Ref<GameObject> CarPrefab;
    std::vector<Ref<Transform>> CarSpots;
    bool AutoPlay = false;
    float AutoPlayStart = 2.0f;   // s
    float AutoPlayPeriod = 0.25f; // s between two shots

    void Hit(DrivableVehicle& car);
    void Repair(DrivableVehicle& car);
    void OpenDoor(DrivableVehicle& car);
    void SeatInSecondCar();
    // Turns the hero to the car with the view behind him: his own shot goes through the crosshair.
    void FaceCar(const DrivableVehicle& car) const;
    // The nearest car that is out of its pool; null when none is.
    DrivableVehicle* NearestCar() const;
    const std::vector<Ref<DrivableVehicle>>& Cars() const { return cars; }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    Routine Run();

    std::vector<Ref<DrivableVehicle>> cars; // in the order of their spots
    bool keyPressed = false;
};
