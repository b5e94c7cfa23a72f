#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class AnimationController;
class Player;
class SurfaceSensor;
class WeaponController;

// Brings a player model's parts up in the one order they lean on each other: the animation driver,
// then the weapon controller, then the player with full health, then the surface sensor.
class PlayerInitializer : public Component
{
public:
    Ref<AnimationController> PlayerAm; // unset: the one on this object
    Ref<WeaponController> PlayerWc;    // unset: the one on this object
    Ref<Player> PlayerStatus;          // unset: the one on this object
    Ref<SurfaceSensor> WaterSensor;    // unset: the one among the children

    void Reflect(FieldVisitor& visitor) override;

    void Initialaize();
};
