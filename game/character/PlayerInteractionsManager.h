#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

class DrivableVehicle;
class Player;

// Knows the player of the moment, the one who gets into and out of vehicles, and the vehicles the
// hero's sensor finds around him.
class PlayerInteractionsManager : public Component
{
public:
    bool inVehicle = false;                   // the player rides
    bool sitInVehicle = false;                // and has finished getting in
    Ref<DrivableVehicle> LastDrivableVehicle; // the vehicle the player got into last

    // The scene's manager, made on first use when the scene has none.
    static PlayerInteractionsManager& Instance();

    // The scene's player; null when there is none.
    ::Player* Player() const;

    // A vehicle beside the hero that he may get into; the nearest is kept.
    void NewNearestVehicle(DrivableVehicle& vehicle);
    DrivableVehicle* NearestVehicle() const;
    // A vehicle in the way of the hero's walk to a car door.
    void AddObstacle(DrivableVehicle& vehicle);
    const std::vector<Ref<DrivableVehicle>>& Obstacles() const { return obstacles; }
    // The vehicles in the way stop carving the navigation mesh and are forgotten.
    void RemoveObstacles();
    // Seats the player in the last vehicle: the end of his walk to its door.
    void InteractionWithVehicle();
    // The player died in the seat of the vehicle he rides; nothing while he is on foot.
    void DieInCar();

private:
    Ref<DrivableVehicle> nearestVehicle;
    std::vector<Ref<DrivableVehicle>> obstacles;
};
