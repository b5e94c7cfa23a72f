#pragma once

#include "engine/core/Component.h"

class Transform;

// A trigger volume inside a building: a hero who ends up in it is put back on open ground nearby.
// The search wanders in random hops of 5 to 9 m, looking straight down for the street layer.
class DontGoTrowBuilding : public Component
{
public:
    static constexpr int MaxAttempts = 131;
    static constexpr int GroundLayer = 8; // streets and open ground, never a roof

    // Puts the transform 1 m above open ground found near it; without any ground hit he stays put.
    static void Rescue(Transform& player);

protected:
    void OnTriggerEnter(Collider& other) override;
};
