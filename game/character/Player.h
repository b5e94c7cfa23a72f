#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/character/AttackState.h"
#include "game/character/Human.h"
#include "game/character/Inputs.h"
#include "game/character/MoveState.h"

#include <string>

class CameraManager;
class InputManager;
class StatsManager;
class Transform;

// The hero: the humanoid body the player drives. Once per physics step it reads the input channels,
// chooses the move state, spends and refills stamina, picks the camera configuration that fits the
// state and hands the animation driver a fresh input record; it has no per-frame work.
class Player : public Human
{
public:
    static constexpr float StaminaRefillDelayTimeout = 1.5f; // s of rest before stamina refills
    static constexpr float MoveStateSwitchDelay = 0.3f;      // s between two flight toggles
    static constexpr float LowStaminaShare = 0.15f;          // below it the stamina bar warns

    MoveState defMoveState = MoveState::Default; // Default on foot, Fly in flight
    Ref<StatsManager> stats;                     // the player's stat table and stamina
    bool WalkByDefault = false;                  // the walk input runs instead of walking
    float StaminaPerSprint = 0.4f;               // per second sprinting on foot
    float StaminaPerFlySprint = 0.4f;            // per second sprinting in flight
    float StaminaPerSwim = 0.4f;                 // per second swimming
    float StaminaPerJump = 5.0f;
    float StaminaRefillDelay = StaminaRefillDelayTimeout; // countdown before stamina refills
    bool MoveToCar = false;                               // walking to a vehicle's door

    void Reflect(FieldVisitor& visitor) override;
    void Initialization(bool setUpHealth) override;

    bool IsFlying() const { return defMoveState == MoveState::Fly; }
    bool IsSprinting() const { return state == MoveState::Sprint || state == MoveState::FlySprint; }
    MoveState State() const { return state; }
    const Inputs& CurrentInputs() const { return inputs; }
    // The step's camera-relative move vector, after the walk factor.
    const Vector3& MoveVector() const { return move; }
    // The camera's forward axis, turned to the body's side when it points behind him; the body's
    // forward axis without a camera.
    Vector3 LookVector() const;
    bool EnoughStaminaForJump() const;
    void ChangeStaminaForJump();
    void ResetMoveState();
    void AbortMoveToCar() { MoveToCar = false; }
    // Swimming: in water whose surface stands more than |SwimOffset| above him; keeps him at the
    // surface while it lasts.
    bool CheckSwiming();
    // Keeps only the turn about the vertical axis.
    void ResetRotation();
    void OnDieSpecific() override;
    // Reloads the stat levels and sizes health and stamina from them, refilling both when
    // resetCurrent.
    void UpdateStats(bool resetCurrent);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFixedUpdate() override;

private:
    void ReadInputs();
    void ProceedStamina();
    void MoveToCarFunction();
    void ApplyWalkFactor();
    void SelectMoveState(bool rangedAim, const ::AttackState& attack);
    void SelectCameraConfig(const ::AttackState& attack);

    Ref<InputManager> inputManager;
    Ref<CameraManager> cameraManager;
    Ref<Transform> cam;
    Inputs inputs;
    Vector3 move;
    Vector3 camForward;
    Vector3 lookPos;
    MoveState state = MoveState::Default;
    float moveStateSwitchTime = -MoveStateSwitchDelay; // the first toggle is never too soon
    bool needToSwitchDefMoveState = false;             // toggled; the fly input is still held
};
