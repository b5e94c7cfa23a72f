#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/core/SlowUpdateProc.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/SteeringWheels.h"

#include <limits>
#include <vector>

class GameObject;
struct RoadPoint;

// The AI at the wheel of a civilian traffic car, pooled and parented under the car it drives. It pushes
// the car's body along the lanes of the vehicle map with forces and torques and sets the wheels' torque
// and steering itself, never through the car's controller. A trigger box ahead of the car, as long as 1.2 s
// of its speed, tells it the road is blocked: another vehicle, a walker, the hero, or the stop box of a red
// light. Blocked, it waits and honks; out of the active sectors and out of sight, it hands the car back.
// A vehicle ahead moving on along the car's way at the car's own pace or faster is in nobody's way; a
// slower one holds the car to its pace, so that a queue moves off on green and drives on as one. Nobody
// yields by rule, so a car coming up to a crossing waits at its edge while a car in it drives across its
// way there.
class TrafficDriver : public Component
{
public:
    static constexpr float StabilizationForce = 1000000.0f;
    static constexpr float ReturnToLineSpeed =
        3.0f; // how much harder than along it the car heads back across
    static constexpr float LineFollowAccuracy = 0.1f;      // of a lane's width: off the lane from here on
    static constexpr float SpeedAccuracy = 0.1f;           // m/s within which the speed is kept as it is
    static constexpr float MinSpeedValue = 0.2f;           // share of the cruise kept however sharp the turn
    static constexpr float StayTimeout = 0.3f;             // s the road stays blocked after the last contact
    static constexpr float CollideTriggerSpeedCoef = 1.2f; // s of speed the trigger looks ahead
    static constexpr float MinTriggerSize = 2.0f;          // m
    static constexpr float KlaxonTimeoutMax = 15.0f;       // s
    static constexpr float KlaxonTimeoutMin = 3.0f;
    static constexpr float SpeedLimitDistance = 30.0f; // m before a point whose limit the car keeps
    static constexpr float SpeedLimit = 100.0f;        // km/h, the fastest a traffic car cruises
    static constexpr float OnBrakeForceMultiplier = 3.0f;
    static constexpr float OnBrakeForceRate = 3.0f;
    static constexpr float AccelerationImitationRate = 0.4f;
    static constexpr float MinPitch = 0.35f;
    static constexpr float MaxPitch = 1.1f;
    static constexpr float CalculateStartSpeedTime = 1.0f; // s
    static constexpr float KmhToMs = 0.2777778f;
    static constexpr float SlowUpdatePeriod = 0.5f;
    static constexpr float TargetReachDistance = 3.0f; // m from a lane's end where the next one is taken
    // Lanes meeting at a smaller angle than this (sine) are taken as one line: the car goes straight on.
    static constexpr float MinTurnSine = 0.17f;     // about 10°
    static constexpr float DespawnGraceTime = 2.0f; // s a new car stays whatever its sector
    static constexpr float StandingSpeed = 0.5f;    // m/s below which a held car counts as standing
    static constexpr float CarHalfLength = 2.1f;    // m from a car's centre to its bumper
    static constexpr const char* PseudoObstaclesLayerName = "TrafficPseudoObstacles";

    // The layer of the lights' stop boxes, looked up when the first driver is made; -1 before.
    static int PseudoObstacleLayerNumber;

    void Reflect(FieldVisitor& visitor) override;

    // Starts driving the car of rb along lane `line` (from 1) from fromPoint toward toPoint, the driver's
    // object at initialPoint, the car's traffic-driver point.
    void Init(Rigidbody& rb, Transform& initialPoint, RoadPoint& fromPoint, RoadPoint& toPoint, int line);
    // Run by the car's set-up as the driver goes back to its pool.
    void DeInit();
    // Stops the car where it is, brakes on.
    void DisableControll();
    // m/s: while blocked, the pace of what blocks it, 0 unless it is a vehicle moving on ahead; within
    // SpeedLimitDistance of the point ahead, at most its limit.
    float CalcCurrentCruiseVel() const;

    // The push's direction: 0 within SpeedAccuracy of the wanted speed, else toward it.
    static float DriveSign(float wanted, float speed);
    // Pushing against the motion; a speed of 0 counts as forward.
    static bool IsBraking(float sign, float speed);
    // Degrees of the steering wheels: full at a standstill, none from 1.2 times the top speed on, and
    // never turned the other way however fast the car goes.
    static float SteerAngle(float speed, float steer, float maxSpeedMs, float steerMaxAngle);

    // The source of the cruise and the honks' random draws; Random::Global() unless set.
    void SetRandom(Random& source) { random = &source; }

    bool IsRoadBlocked() const { return roadBlocked; }
    float GetCruiseVel() const { return cruiseVel; } // km/h
    float GetSpeed() const { return speed; }         // m/s along the car's forward of the last frame
    float GetKlaxonTimeout() const { return klaxonTimeout; }
    float GetAccelerationImitation() const { return accelerationImitation; }
    float GetBrakeMultiplier() const { return onBrakeForceMultiplier; }
    int GetLine() const { return line; }
    RoadPoint* GetFromPoint() const { return fromPoint; }
    RoadPoint* GetToPoint() const { return toPoint; }
    const Vector3& GetStartLine() const { return startLine; }
    const Vector3& GetTarget() const { return target; }
    BoxCollider* GetTrigger() const { return trigger.Get(); }
    DrivableVehicle* GetVehicle() const { return drivableVehicle.Get(); }
    bool IsCalculatingStartSpeed() const { return calculateStartSpeed; }

    Ref<AudioSource> EngineAudioSource; // may be empty: a silent car
    Ref<Rigidbody> RootBody;            // the car's main body
    Ref<Transform> InitialPoint;        // the car's traffic-driver point
    bool IsControlled = true;

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnTriggerStay(Collider& other) override;

private:
    void Drive(float deltaTime);
    void SlowUpdate();
    // The trigger's length: 1.2 s at the given speed, at least MinTriggerSize.
    void LookAhead(float atSpeed);
    Routine CalculateStartSpeed(float time);
    Vector3 LineDirection() const;
    void BeginCrossingTurn(const Vector3& laneEnd, const Vector3& laneDirection);
    // Coming up to a crossing, the car goes in only while no car in it drives across its way there, and
    // waits at the crossing's edge meanwhile.
    void KeepCrossingClear();
    // Whether `other`, in the car's crossing, drives across the car's way there.
    bool CrossesWay(const TrafficDriver& other) const;
    void LeaveCrossing();
    // Whether the traffic car `other`, in this car's trigger, holds it up: not while this car goes past it
    // to break a hold in which each stands waiting for the other.
    bool HeldUpBy(DrivableVehicle& other);
    // Of two cars holding each other, whether this one goes first.
    bool GoesBefore(const TrafficDriver& other) const;

    int pullForce = 300000;
    int engineTorque = 10000;
    int rotateForce = 10000;
    float brakeTorque = 50.0f;
    int steerMaxAngle = 60;
    RoadPoint* fromPoint = nullptr; // owned by the traffic manager's vehicle map
    RoadPoint* toPoint = nullptr;
    int line = 1;
    Vector3 target;
    Vector3 startLine;
    // Across a crossing the car keeps to its lane's line up to where it meets the next lane's, which
    // waits here meanwhile: heading for the next lane from before the crossing cuts over the corner.
    bool turning = false;
    Vector3 nextStartLine;
    Vector3 nextTarget;
    float cruiseVel = 20.0f; // km/h
    float speed = 0.0f;
    Ref<DrivableVehicle> drivableVehicle;
    std::vector<Ref<WheelCollider>> wheels;
    Ref<SteeringWheels> steeringWheels;
    Ref<BoxCollider> trigger;
    float stayTimeout = 0.0f;
    float klaxonTimeout = KlaxonTimeoutMin;
    float initTime = 0.0f;
    Vector3 initPoint;
    bool roadBlocked = false;
    float accelerationImitation = 1.0f;
    float steer = 0.0f;
    float onBrakeForceMultiplier = OnBrakeForceMultiplier;
    // m/s along the car's way of the slowest thing in the trigger at the last contact: the pace a blocked
    // car keeps; seenPace gathers it over the contacts since the last frame.
    float aheadPace = 0.0f;
    float seenPace = std::numeric_limits<float>::infinity();
    Ref<DrivableVehicle> lastVehicle;
    // The car last seen in the trigger and its driver, kept StayTimeout after the last contact; and the
    // car this one goes past while that one waits, kept as long.
    Ref<DrivableVehicle> carAhead;
    Ref<TrafficDriver> carAheadDriver;
    float carAheadTimeout = 0.0f;
    Ref<DrivableVehicle> goingPast;
    Ref<GameObject> pseudoObsacleObject;
    // The crossing ahead or under the car, from the draw of the way across it to the car's way out;
    // where the car's lane meets it and where its next lane leaves it.
    RoadPoint* crossing = nullptr; // owned by the traffic manager's vehicle map
    Vector3 wayIn;
    Vector3 wayOut;
    bool inCrossing = false;
    bool pastEdge = false;  // the car's nose is past the crossing's edge
    bool atStopBox = false; // a red light's box held the car at the last contacts
    bool sawStopBox = false;
    bool calculateStartSpeed = false;
    RoutineHandle startSpeed;
    SlowUpdateProc slowUpdateProc{[this] { SlowUpdate(); }, SlowUpdatePeriod};
    Random* random = &Random::Global();
};
