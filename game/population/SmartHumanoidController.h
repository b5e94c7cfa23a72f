#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshPath.h"
#include "game/character/HitEntity.h"
#include "game/controls/InputFilter.h"
#include "game/core/SlowUpdateProc.h"
#include "game/population/ActionState.h"
#include "game/population/ActionType.h"
#include "game/population/BaseControllerNPC.h"
#include "game/population/HumanoidSensorType.h"
#include "game/population/SmartHumanoidAnimationController.h"
#include "game/population/SmartHumanoidWeaponController.h"

#include <cstdint>
#include <functional>
#include <vector>

class Collider;
class NavMeshAgent;
class Random;
class Transform;

// The combat controller: twice a second it picks the nearest acceptable target (the personal ones
// first), decides by its temperament and health to fight or to flee, and plans its way on the
// navigation mesh. Once every target is gone it goes to where it last saw the enemy; armed to go
// back to quiet, it then wanders a little and hands its NPC back to the quiet controller.
class SmartHumanoidController : public BaseControllerNPC
{
public:
    // One candidate. The object's activation serial at listing time tells a pooled entity that now
    // stands for somebody else from the one that was listed.
    struct TargetEntry
    {
        Ref<HitEntity> Target;
        std::uint32_t ActivationSerial = 0;
        HitEntity* Get() const { return Target.Get(); }
    };
    using TargetList = std::vector<TargetEntry>;
    using TargetPredicate = std::function<bool(const HitEntity&)>;

    static constexpr float TargetHeightOffset = 1.4f;
    static constexpr float TargetCornersError = 1.0f; // m², the next corner counts as the destination
    static constexpr float BackToTargetSearchingTime = 0.5f;
    static constexpr float BackToDummyTime = 3.0f; // s of wandering before going back to quiet
    static constexpr float RunOutSpeedCounter = 2.5f;
    static constexpr int AirAttackDistanceCounter = 2;
    static constexpr float SlowUpdatePeriod = 0.5f;
    static constexpr float FlyingCheckHigh = 1.0f; // m² above the ground from which a target flies
    static constexpr float NeutralFleeHealthShare = 0.3f;
    static constexpr float LerpMult = 2.0f;
    static constexpr float EvadeTime = 1.0f;
    static constexpr int RunOutEvadeTime = 5;
    static constexpr float AimDelay = 2.0f;   // s the aim is held after the weapon stops asking
    static constexpr float StrafeTime = 1.0f; // s of stepping aside from a friend in the line of fire
    static constexpr float TurnOnSpotSpeed = 0.01f; // the move input of an NPC turning to face its enemy

    bool DebugLog = false;
    ActionType NPCActionType = ActionType::Neutral; // the NPC's own, taken at Init
    float WalkSpeed = 0.5f;
    float RunSpeed = 1.0f;
    float SprintDurationTime = 2.0f; // the NPC's own, taken at Init
    float RangeAttackDistance = 15.0f;
    float MeleeWeaponDistance = 2.0f;
    float MeleeAttackDistance = 3.4f;
    bool IsFCKingManiac = false; // attacks anyone not friendly, not only its faction's enemies
    bool VehiclesAsTargets = false;
    Ref<SmartHumanoidAnimationController> AnimationController; // the motor
    Ref<SmartHumanoidWeaponController> WeaponController;
    Ref<Collider> AutoAimTrigger;
    Ref<::NavMeshAgent> NavMeshAgent;

    void Reflect(FieldVisitor& visitor) override;
    void Init(BaseNPC& controlledNPC) override;
    // A pooled copy serves another NPC next: it forgets this one's targets, the personal ones too.
    void DeInit() override;

    // Nothing while not initialised, for null or for a friend of the NPC's faction; each target is
    // taken once, and is a target in sight too.
    void AddPersonalTarget(HitEntity* target);
    // Nothing while not initialised, for null, a friend, or the NPC's own status or body parts; each
    // target is listed once in its list.
    void AddTarget(HitEntity* target, bool toSecondary);
    // The player is never forgotten by leaving the sight; others stay listed while the NPC flees.
    // Secondary targets always go; personal ones never.
    void RemoveTarget(HitEntity* target, bool fromSightLine);
    const TargetList& GetTargets() const { return targetInSightSensor; }
    const TargetList& GetSecondaryTargets() const { return secondaryTargetInSightSensor; }
    const TargetList& GetPersonalTargets() const { return personalTargets; }
    // Once per Init: every hit, and every tick with a target, puts off the return to quiet.
    void InitBackToDummyLogic();
    bool IsBackToDummyLogic() const { return changeOnDummy; }
    void ResetSearchTimer(HitEntity* disturber);
    void AggroOnHitEvent(HitEntity* disturber);
    // On the NPC's death: a gunman leaves his bullets, a robot its energy in a transformers game.
    void DropGunOnDeath();

    // The nearest acceptable target: personal beats sight beats secondary; among equal distances the
    // later entry. A driver in an armoured vehicle is replaced by the vehicle.
    HitEntity* FindNearesEnemyTarget(float& minRange);
    bool CalculatePathToPoint(const Vector3& toPoint);
    float SquaredRangeToPoint(const Vector3& point) const;
    // The ground under the point; the point itself where nothing lies below it.
    Vector3 ProjectionOnGround(const Vector3& targetPoint, float maxDistance) const;
    bool TargetInSightLine(const HitEntity& target) const;

    // The body's trigger sensors: something is in front, to the right or to the left this frame.
    void UpdateSensorInfo(HumanoidSensorType side);
    void DropSensorStatus();

    void SetRandom(Random& source) { random = &source; }
    ActionState GetActionState() const { return currentActionState; }
    HitEntity* GetEnemyTarget() const { return enemyTarget.Get(); }
    const Vector3& GetEnemyTargetPosition() const { return enemyTargetPosition; }
    bool IsAttackingEnemy() const { return attackEnemy; }
    bool IsMovingToDestination() const { return moveToDestination; }
    float GetMoveSpeed() const { return moveSpeed; }
    float GetAttackDistance() const { return attackDistance; }
    float GetBackToTargetSearching() const { return BackToTargetSearching; }
    const SmartHumanoidAnimationController::Input& GetInput() const { return input; }

protected:
    void OnCreate() override;
    void OnFixedUpdate() override;
    void OnUpdate() override;

    virtual void ProceedMove();
    virtual Vector3 CalculateMoveVectorWithObstaclesAvoid(Vector3 moveVector, bool resetEvade, float evadeTime);
    virtual void SwitchOnComfortWeapon(float range);
    virtual void RunAwayFromTarget(HitEntity& target);
    virtual void SlowUpdate();

private:
    bool IsFriend(const HitEntity& target) const;
    bool IsPlayerEntry(const HitEntity& target) const;
    void SearchTargetInArray(TargetList& enemies, TargetList& scratch, const TargetPredicate& test,
                             HitEntity*& nearest, float& minRange);
    void UpdateEnemyState(float minRange);
    void UpdateEnemyLostState();
    void SearchForTarget();
    void SetNavMeshPath();
    Vector3 DistancePoint(const HitEntity& target) const;
    void Unsubscribe();
    Vector3 SmoothVelocityVector(const Vector3& vector);
    void UpdateAttack(AttackState& state);
    bool ChangeWeaponType(WeaponArchetype archetype);
    bool CurrentWeaponIs(WeaponArchetype archetype) const;
    void TakeMeleeWeapon();
    Random& RandomSource() const;

    TargetList personalTargets;
    TargetList targetInSightSensor;
    TargetList secondaryTargetInSightSensor;
    TargetList personalTargetsToAttack;
    TargetList targetsToAttack;
    TargetList secondaryTargetsToAttack;
    TargetPredicate targetsToAttackPredicate;
    TargetPredicate personaltargetsToAttackPredicate;
    NavMeshPath path;
    SlowUpdateProc slowUpdateProc{[this] { SlowUpdate(); }, SlowUpdatePeriod};
    Random* random = nullptr;

    Ref<HitEntity> currentStatus;
    Ref<Transform> rootTransform;
    Event<HitEntity*>::ListenerId hitListener = 0;
    Event<HitEntity*>::ListenerId resetListener = 0;
    Event<>::ListenerId deathListener = 0;
    ActionState currentActionState = ActionState::None;
    bool attackEnemy = false;
    bool moveToDestination = false;
    Ref<HitEntity> enemyTarget;
    float rangeToNearestTarget = 0.0f;
    float moveSpeed = 1.0f;
    float startRunTime = 0.0f;
    Vector3 enemyTargetPosition;
    float attackDistance = 0.0f;
    float BackToTargetSearching = 0.0f;
    bool changeOnDummy = false;
    float SearchingStartTime = 0.0f;
    InputFilter velocityFilter{10, 1.0f};
    float smoothedSpeed = 0.0f;
    SmartHumanoidAnimationController::Input input;
    AttackState currentAttackState{.MeleeAttackState = MeleeAttackState::None};
    bool frontBlocked = false;
    bool rightBlocked = false;
    bool leftBlocked = false;
    bool previousAim = false;
    bool smoothAim = false;
    float lastAimTime = 0.0f;
    float strafeTimer = 0.0f;
    float strafeSign = 1.0f; // drawn for each strafe: which side the NPC steps to
    Vector3 stashedMoveVector;
    float evadeTimer = 0.0f;
};
