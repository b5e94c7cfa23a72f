#pragma once

#include "engine/core/Ref.h"
#include "game/character/SurfaceSensor.h"
#include "game/core/UnderwaterEffect.h"

class Player;

// The hero's surface sensor: it also tells the underwater screen effect where the surface is.
class PlayerSurfaceSensor : public SurfaceSensor
{
public:
    Ref<::Player> player; // the hero this sensor belongs to, set per model

    void Reflect(FieldVisitor& visitor) override;
    void Init() override;

protected:
    void OnCreate() override;
    void OnFixedUpdate() override;

private:
    Ref<UnderwaterEffect> underwaterEffect; // none outside the game scene
};
