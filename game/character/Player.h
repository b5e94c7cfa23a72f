#pragma once

#include "engine/core/Ref.h"
#include "game/character/Human.h"
#include "game/character/MoveState.h"

class StatsManager;

// The hero: the humanoid body the player drives.
class Player : public Human
{
public:
    MoveState defMoveState = MoveState::Default; // Default on foot, Fly in flight
    Ref<StatsManager> stats;                     // the player's stat table and stamina
    float StaminaPerJump = 5.0f;
    bool MoveToCar = false; // walking to a vehicle's door

    void Reflect(FieldVisitor& visitor) override;

    bool IsFlying() const { return defMoveState == MoveState::Fly; }
    bool EnoughStaminaForJump() const;
    void AbortMoveToCar() { MoveToCar = false; }
    // Swimming: in water whose surface stands more than |SwimOffset| above him; keeps him at the
    // surface while it lasts.
    bool CheckSwiming();
    // Keeps only the turn about the vertical axis.
    void ResetRotation();
    void OnDieSpecific() override;

protected:
    void OnCreate() override;
};
