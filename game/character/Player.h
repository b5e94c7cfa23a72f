#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "game/character/AttackState.h"
#include "game/character/Human.h"
#include "game/character/Inputs.h"
#include "game/character/MoveState.h"
#include "game/controls/InputFilter.h"

#include <string>
#include <vector>

class AudioSource;
class CameraManager;
class DangerIndicator;
class DrivableVehicle;
class DriverStatus;
class InputManager;
class NavMeshAgent;
class PlayerInteractionsManager;
class PowerShield;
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
    static constexpr float FallVelocityTreshhold = 10.0f;    // m/s of landing that start to hurt
    static constexpr float LandingExplosionCooldown = 0.5f;  // s between two landing explosions
    static constexpr float SuperLandingDelay = 2.0f;         // s after the level load without landings
    static constexpr float MoveToCarTimeout = 10.0f;         // s of walking before he jumps in at once
    static constexpr float BlocketMoveToCarSpeed = 7.0f;     // km/h of the vehicle that restart the walk
    static constexpr float RangeToStop = 15.0f;              // m from the vehicle that end the walk
    static constexpr float DistanceForDoor = 0.5f;           // squared m from the door that reach it
    static constexpr float SettledVehicleSpeed = 0.5f;       // m/s of a vehicle still enough to mount
    static constexpr const char* TooHighMessage = "You are too hight. \u0421ome down!";

    MoveState defMoveState = MoveState::Default; // Default on foot, Fly in flight
    Ref<StatsManager> stats;                     // the player's stat table and stamina
    bool WalkByDefault = false;                  // the walk input runs instead of walking
    float StaminaPerSprint = 0.4f;               // per second sprinting on foot
    float StaminaPerFlySprint = 0.4f;            // per second sprinting in flight
    float StaminaPerSwim = 0.4f;                 // per second swimming
    float StaminaPerJump = 5.0f;
    float StaminaRefillDelay = StaminaRefillDelayTimeout; // countdown before stamina refills
    bool MoveToCar = false;                               // walking to a vehicle's door
    Ref<Transform> CarToMove;                             // the door he walks to
    Ref<AudioSource> StaminaAduioSource;                  // the out-of-breath loop
    std::string BlockedLayerMask;                         // a named mask: what blocks a vehicle door
    bool UseSuperLandingExplosion = false;
    Ref<GameObject> LandingExplosionPrefab; // pooled
    Vector3 LandingExplosionOffset = Vector3(0.0f, 0.03f, 0.0f);
    float TriggerSpeed = 5.0f; // least weighted landing speed of a superhero landing
    Vector3 TriggerSpeedMults = Vector3(0.0f, 1.0f, 0.0f); // per-axis weights of the landing velocity
    std::vector<std::string> FlySounds;                    // clip names, one picked per flight
    Ref<PowerShield> powerShield;                          // found in the children when unset
    std::string transformerSprite; // the transformation control's icon while he plays; none for a model that
                                   // is no robot

    void Reflect(FieldVisitor& visitor) override;
    void Initialization(bool setUpHealth) override;

    bool IsFlying() const { return defMoveState == MoveState::Fly; }
    // Flying above the animation driver's height limit.
    bool ToHighToFly() const;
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
    float GetMoveToCarTimer() const { return MoveToCarTimer; }
    // Swimming: in water whose surface stands more than |SwimOffset| above him; keeps him at the
    // surface while it lasts.
    bool CheckSwiming();
    // Keeps only the turn about the vertical axis.
    void ResetRotation();
    void OnDieSpecific() override;
    void Footsteps() override;
    void OnCollisionSpecific(const Collision& collision) override;
    void VelocityCheck() override;
    // Points the animation driver's landing at the superhero landing or at the fall damage.
    void UpdateOnFallImpact();
    // A landing at the velocity: fall damage beyond 10 m/s down, and a knock-down of a survivor.
    void OnFallImpact(const Vector3& velocity);
    // A landing that hurts nobody; hard enough and past the level's first seconds, it may explode.
    void OnFallImpactSuperhero(const Vector3& velocity);
    // Drowning: in water he cannot stay afloat in; hurts a body that cannot be in water.
    bool CheckDrowning();
    // The walk to a vehicle's door, smoothed: the direction (x, z) becomes the normalised (x, 0, y).
    Vector3 SmoothVelocityVector(const Vector3& direction);
    // Reloads the stat levels and sizes health and stamina from them, refilling both when
    // resetCurrent.
    void UpdateStats(bool resetCurrent);

    // Vehicles, death and resurrection.
    Ref<GameObject> DriverStatusPrefab; // pooled template of his seat in a vehicle
    Ref<DriverStatus> InitiatedDriverStatus;
    float MoveToCarTimer = 0.0f;            // s of this walk to a vehicle
    Event<bool> PlayerGetInOutVehicleEvent; // true after getting in, false after getting out

    // Into (isInOut) or out of the vehicle: animated, or at once when the walk took too long, the
    // door is blocked, the exit is a crash or the vehicle has no such animation.
    void GetInOutVehicle(bool isInOut, bool force, DrivableVehicle& vehicle, bool crash);
    void EnterToVehicleInstantly(DrivableVehicle& vehicle);
    void ForcedOutOfTheVehicle(const Vector3& offset, DrivableVehicle& vehicle);
    // Leaves a moving vehicle with a jump, as a ragdoll when asked; a transformer never jumps out.
    void JumpOutFromVehicle(bool canWakeUp, float animationTimeLength, bool isReplaceOnRagdoll,
                            bool lookOnVehicleFirst, bool jumpInAir, bool revertYRotateOnFinish,
                            DrivableVehicle* vehicle);
    // His seat in the vehicle: taken from its pool on getting in (shown after the delay), returned
    // on getting out.
    void ProceedDriverStatus(DrivableVehicle& vehicle, bool isGettingIn, float delayedActivateTime);
    // Moves him by offset once the frame's work is done.
    void ApplyOffset(const Vector3& offset);
    // Heals him, and his seat and his lying body with him.
    void AddHealth(float amount);
    using Human::ReplaceOnRagdoll;
    void OnDie() override;
    // Marks him dead before anything else, so the base death (registry, died event, quests) never
    // runs for him: the death manager announces it. notDie: nothing happens.
    void OnDieAction(bool notDie);
    // Also for a living player: body, camera and controls reset, health and stamina full; the
    // resurrected event only when he was dead.
    void Resurrect() override;
    void ReplaceOnRagdoll(bool canWakeUp, GameObject*& initRagdoll, bool isDrowning) override;
    // Ends a knock-down at once.
    void ResetRagdoll();
    // A death by water or by the police may cost the weapon in hand; for now he keeps it.
    void LostCurrentWeapon() {}

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnFixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    void DieOnFoot();
    void ReadInputs();
    void ProceedStamina();
    void MoveToCarFunction();
    void MoveByStick();
    void WalkToVehicle();
    // Where to head for the door: the agent's next corner, or the door itself without a path.
    Vector3 SteeringTarget(const Vector3& door);
    // The agent's steering target, or a later corner of its path once he is beside that one.
    Vector3 NextCornerAhead(const NavMeshAgent& steering) const;
    void EndWalkToVehicle();
    void StopAgent();
    void ApplyWalkFactor();
    void SelectMoveState(bool rangedAim, const ::AttackState& attack);
    // On foot the on-foot controls, in flight the flight ones.
    void SwitchControlsSubPanel() const;
    void SelectCameraConfig(const ::AttackState& attack);
    void CheckHeight();
    void UpdateWaterEffect();
    void ProceedLowStamina(CharacterStat& stamina);
    void FlyNearWallsCamera();
    void StopFlySound();
    void LandingExplosion();
    void FindAgent();
    // Riding: the driver, collider, anti-tunnelling, sensor and this component off, the body kinematic.
    void SwitchWalkRide(bool riding);
    void ResetCameraToHim();
    void StandUpAsRobot();
    Routine JumpOut(bool canWakeUp, float animationTimeLength, bool isReplaceOnRagdoll, bool jumpInAir,
                    bool revertYRotateOnFinish);
    Routine OffsetAtEndOfFrame(Vector3 offset);
    void PlaceAt(const Vector3& position);
    void OnDriverStatusReturned(GameObject& status);

    Ref<InputManager> inputManager;
    Ref<CameraManager> cameraManager;
    Ref<Transform> cam;
    Ref<DangerIndicator> dangerIndicator;
    Ref<NavMeshAgent> agent;
    Ref<PlayerInteractionsManager> playerInteractionsManager;
    InputFilter velocityFilter = InputFilter(10, 1.0f);
    bool noPathLogged = false; // a walk without a path says so once
    bool nearWalls = false;    // the flight camera is in its near-walls configuration
    bool FlyingSound = false;
    float lastLandingExplosionTime = -LandingExplosionCooldown;
    float gameSoundVolume = 1.0f; // the effects volume, 0 while the game's sound is muted

    static int SmallDynamicLayer; // of "SmallDynamic"; -1 until the first player starts
    Inputs inputs;
    Vector3 move;
    Vector3 camForward;
    Vector3 lookPos;
    MoveState state = MoveState::Default;
    float moveStateSwitchTime = -MoveStateSwitchDelay; // the first toggle is never too soon
    bool needToSwitchDefMoveState = false;             // toggled; the fly input is still held
    Ref<GameObject> initiatedDriverStatusGO;
    Ref<DrivableVehicle> driverStatusVehicle; // the vehicle his seat's damage goes to
    RoutineHandle jumpOut;                    // one jump-out at a time: the latest wins
};
