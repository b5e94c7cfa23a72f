#include "game/population/TrafficDriver.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/camera/CameraManager.h"
#include "game/core/PointSoundManager.h"
#include "game/core/SectorManager.h"
#include "game/population/RoadPoint.h"
#include "game/population/TrafficManager.h"
#include "game/vehicles/CarSpecific.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/SteeringWheels.h"

#include <algorithm>
#include <cmath>
#include <limits>

static const bool trafficDriverType = ComponentTypes::Register<TrafficDriver>("TrafficDriver");

int TrafficDriver::PseudoObstacleLayerNumber = -1;
// The cars in a crossing, for those coming up to one to look at.
static std::vector<Ref<TrafficDriver>> inCrossings;
static const bool pseudoObstacleLayerReset = StaticReset::Register([] {
    TrafficDriver::PseudoObstacleLayerNumber = -1;
    inCrossings.clear();
});

namespace
{
// A car counts as facing the same way as the one ahead within this angle: two cars of one lane never
// face exactly alike once either has steered at all.
constexpr float SameFacingCos = 0.99985f; // cos 1°
// A vehicle ahead within this angle goes the car's way; one turning across it, or coming the other way,
// holds it whatever its pace.
constexpr float GoingOurWayCos = 0.866f; // cos 30°
// Two lanes' ends round a crossing lie on one arm within this angle of each other seen from its centre.
constexpr float SameArmCos = 0.707f; // cos 45°
// A way across goes straight on when its ends lie opposite each other within this.
constexpr float StraightOnCos = 0.866f; // cos 30°
// A stop box holds a car driving up to its face along its lane, square to it within this.
constexpr float StopLineCos = 0.866f; // cos 30°

// The ground-plane part: the lanes float above the road and the car's origin sits on it, so heights
// must not read as being off the lane.
Vector3 Flat(const Vector3& v)
{
    return Vector3(v.x, 0.0f, v.z);
}
} // namespace

void TrafficDriver::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("EngineAudioSource", EngineAudioSource);
}

void TrafficDriver::OnCreate()
{
    if (PseudoObstacleLayerNumber < 0)
        PseudoObstacleLayerNumber = LayerTable::Project().NameToLayer(PseudoObstaclesLayerName);
}

void TrafficDriver::Init(Rigidbody& rb, Transform& initialPoint, RoadPoint& from, RoadPoint& to, int lane)
{
    fromPoint = &from;
    toPoint = &to;
    line = lane;
    turning = false;
    LeaveCrossing();
    crossing = nullptr;
    atStopBox = false;
    sawStopBox = false;
    IsControlled = true;
    initPoint = from.Point;
    stayTimeout = 0.0f;
    carAhead = nullptr;
    carAheadDriver = nullptr;
    carAheadTimeout = 0.0f;
    goingPast = nullptr;
    klaxonTimeout = KlaxonTimeoutMin;
    accelerationImitation = 1.0f;
    onBrakeForceMultiplier = OnBrakeForceMultiplier;
    initTime = Time::TimeSinceLevelLoad();
    RootBody = &rb;
    InitialPoint = &initialPoint;

    GetTransform().SetPositionAndRotation(initialPoint.GetPosition(), initialPoint.GetRotation());

    trigger = GetComponent<BoxCollider>();
    if (BoxCollider* box = trigger.Get())
    {
        const Vector3 size = box->GetSize();
        box->SetCenter(Vector3(0.0f, size.y * 0.51f, size.z * 0.51f));
    }

    TrafficManager::Instance().CalcTargetPoint(from, to, line, startLine, target);

    drivableVehicle = rb.GetComponent<DrivableVehicle>();
    if (!drivableVehicle)
        drivableVehicle = rb.GetComponentInParent<DrivableVehicle>();
    steeringWheels = rb.GetComponent<SteeringWheels>();
    wheels.clear();
    for (WheelCollider* wheel : rb.GetGameObject().GetComponentsInChildren<WheelCollider>(true))
        wheels.push_back(wheel);
    DrivableVehicle* vehicle = drivableVehicle.Get();
    if (vehicle)
    {
        vehicle->ConstraintsSetup(true);
        if (const VehicleSpecific* specific = vehicle->VehicleSpecificPrefab.Get())
        {
            pullForce = specific->PullForce;
            engineTorque = specific->EngineTorque;
            rotateForce = specific->RotateForce;
            brakeTorque = specific->BrakeTorque;
            steerMaxAngle = specific->SteerMaxAngle;
        }
    }
    else
        Log::Error("TrafficDriver on '", GetName(), "': the body '", rb.GetName(),
                   "' belongs to no vehicle, so nothing is driven");

    const float maxSpeed = vehicle ? vehicle->MaxSpeed : SpeedLimit;
    cruiseVel = std::min(maxSpeed * static_cast<float>(random->Range(20, 40)) * 0.01f, SpeedLimit);

    // A car from the pool still moves as it did where it last drove, most often across its new lane: it
    // would slide sideways off the road until the start speed is found. It starts at rest instead.
    rb.SetVelocity(Vector3::Zero);
    rb.SetAngularVelocity(Vector3::Zero);
    roadBlocked = false;
    aheadPace = 0.0f;
    seenPace = std::numeric_limits<float>::infinity();
    StopRoutine(startSpeed);
    startSpeed = StartRoutine(CalculateStartSpeed(CalculateStartSpeedTime));
    for (const Ref<WheelCollider>& wheel : wheels)
        if (WheelCollider* w = wheel.Get())
        {
            w->motorTorque = 0.0f;
            w->brakeTorque = 0.0f;
        }

    AudioSource* source = EngineAudioSource.Get();
    if (!source || !vehicle || !vehicle->VehicleSpecificPrefab)
        return;
    const auto* car = dynamic_cast<const CarSpecific*>(vehicle->VehicleSpecificPrefab.Get());
    if (!car)
    {
        Log::Warning("TrafficDriver on '", GetName(), "': the model of '", vehicle->GetName(),
                     "' is no car's, so it drives without an engine sound");
        return;
    }
    if (car->EngineSounds.empty())
        return;
    source->SetClip(car->EngineSounds.front());
    source->Play();
}

void TrafficDriver::DeInit()
{
    if (AudioSource* source = EngineAudioSource.Get())
    {
        source->Stop();
        source->SetClip(std::shared_ptr<const AudioClip>());
    }
    StopRoutine(startSpeed);
    calculateStartSpeed = false;
    LeaveCrossing();
    IsControlled = false;
    RootBody = nullptr;
    InitialPoint = nullptr;
}

void TrafficDriver::DisableControll()
{
    IsControlled = false;
    for (const Ref<WheelCollider>& wheel : wheels)
        if (WheelCollider* w = wheel.Get())
        {
            w->motorTorque = 0.0f;
            w->brakeTorque = brakeTorque;
        }
}

float TrafficDriver::CalcCurrentCruiseVel() const
{
    float cruise = cruiseVel;
    if (toPoint && RootBody &&
        Vector3::Distance(RootBody->GetTransform().GetPosition(), toPoint->Point) < SpeedLimitDistance)
        cruise = std::min(cruiseVel, toPoint->SpeedLimit);
    // Stopping dead for a slower car ahead that still moves on made each car behind it brake harder than
    // the one before: a queue moving off on green stopped and started all down its length.
    return roadBlocked ? std::min(aheadPace, cruise * KmhToMs) : cruise * KmhToMs;
}

float TrafficDriver::DriveSign(float wanted, float speed)
{
    if (std::fabs(wanted - speed) <= SpeedAccuracy)
        return 0.0f;
    return wanted - speed > 0.0f ? 1.0f : -1.0f;
}

bool TrafficDriver::IsBraking(float sign, float speed)
{
    return Mathf::Sign(sign) * Mathf::Sign(speed) < 0.0f;
}

float TrafficDriver::SteerAngle(float speed, float steer, float maxSpeedMs, float steerMaxAngle)
{
    // Faster than 1.2 times the top speed the plain share would turn negative and steer the wheels the
    // other way: it stops at none instead.
    const float share =
        maxSpeedMs > 0.0f ? Mathf::Clamp01(1.0f - std::fabs(speed) / (1.2f * maxSpeedMs)) : 0.0f;
    return share * steer * steerMaxAngle;
}

Vector3 TrafficDriver::LineDirection() const
{
    return Flat(target - startLine);
}

// Lanes end well short of a crossing's centre, so the next lane starts beyond the crossing too. The car
// drives on along its own lane's line to the corner where that line meets the next lane's, and only there
// turns into the next lane. Straight on, or where the corner would lie behind the car or beyond the next
// lane's start, it takes the next lane at once.
void TrafficDriver::BeginCrossingTurn(const Vector3& laneEnd, const Vector3& laneDirection)
{
    const Vector3 in = laneDirection.Normalized();
    const Vector3 out = LineDirection().Normalized();
    const float sine = in.x * out.z - in.z * out.x;
    if (std::fabs(sine) < MinTurnSine)
        return;
    const Vector3 gap = Flat(startLine - laneEnd);
    const float along = (gap.x * out.z - gap.z * out.x) / sine; // from the lane's end on along its line
    const float before = (gap.x * in.z - gap.z * in.x) / sine;  // from the next lane's start, back along it
    if (along < 0.0f || before > 0.0f)
        return;
    turning = true;
    nextStartLine = startLine;
    nextTarget = target;
    startLine = laneEnd;
    target = laneEnd + in * along;
}

// Nobody here yields by rule, so cars from two or more arms met inside a crossing, each in the other's
// way; turned across each other, or nose to nose, none could get past, and every car coming in after them
// ran into the knot until the crossing locked for good. A car coming up to a crossing therefore looks at
// the cars already in it: while one of them drives across its way there, it waits at the crossing's edge,
// and it goes in once none does. A red light's box holding it keeps it out, so that nobody waits for a car
// that waits at a red. It never stops inside: a car already past the edge goes on.
void TrafficDriver::KeepCrossingClear()
{
    if (!crossing || !RootBody)
        return;
    const Transform& car = RootBody->GetTransform();
    const Vector3 fromCentre = Flat(car.GetPosition() - crossing->Point);
    const Vector3 forward = Flat(car.GetForward()).Normalized();
    const float half = static_cast<float>(crossing->LineCount) * TrafficManager::Instance().RoadLineSize;
    const float toEdge = -Vector3::Dot(fromCentre, forward) - half - CarHalfLength; // from the nose
    pastEdge = toEdge <= 0.0f;
    if (inCrossing)
    {
        if (fromCentre.Magnitude() > half + CarHalfLength && Vector3::Dot(fromCentre, forward) > 0.0f)
        {
            LeaveCrossing(); // out on the far side
            crossing = nullptr;
        }
        else if (atStopBox && toEdge > 0.0f)
            LeaveCrossing(); // the light turned before the car reached the edge: it waits at its line
        return;
    }
    const BoxCollider* box = trigger.Get();
    if (toEdge > 0.0f && (atStopBox || toEdge > (box ? box->GetSize().z : MinTriggerSize)))
        return;
    if (toEdge > 0.0f)
    {
        std::erase_if(inCrossings, [](const Ref<TrafficDriver>& driver) { return !driver; });
        for (const Ref<TrafficDriver>& other : inCrossings)
            if (CrossesWay(*other.Get()))
            {
                stayTimeout = StayTimeout;
                roadBlocked = true;
                aheadPace = 0.0f;
                return;
            }
    }
    inCrossing = true;
    inCrossings.push_back(this);
}

// Two ways across one crossing meet where they run into one lane, or where each parts the other: going
// round the crossing, one way's ends lie one on either side of the other's.
bool TrafficDriver::CrossesWay(const TrafficDriver& other) const
{
    // A car gone in but standing short of the edge, behind the one ahead in its lane or held by the car
    // waiting here, is in nobody's way in the crossing.
    if (&other == this || other.crossing != crossing || !other.inCrossing ||
        (!other.pastEdge && std::fabs(other.speed) < StandingSpeed))
        return false;
    constexpr float SameLane = 0.5f; // m between two lanes' ends taken for one lane
    if (Vector3::Distance(wayIn, other.wayIn) < SameLane)
        return false; // one behind the other, which the trigger sees to
    if (Vector3::Distance(wayOut, other.wayOut) < SameLane)
        return true;
    const Vector3 centre = crossing->Point;
    // Two cars turning side by side from the lanes of one arm each see the other in their trigger and
    // hold it to their own pace along the turn: both crawl through the crossing. One turns at a time.
    const auto from = [&centre](const Vector3& at) { return Flat(at - centre).Normalized(); };
    const auto straight = [&from](const TrafficDriver& car) {
        return Vector3::Dot(from(car.wayIn), from(car.wayOut)) < -StraightOnCos;
    };
    if (Vector3::Dot(from(wayIn), from(other.wayIn)) > SameArmCos && !(straight(*this) && straight(other)))
        return true;
    const float start = std::atan2(wayIn.z - centre.z, wayIn.x - centre.x);
    auto round = [&centre, start](const Vector3& at) {
        return Mathf::Repeat(std::atan2(at.z - centre.z, at.x - centre.x) - start, 2.0f * Mathf::PI);
    };
    const float end = round(wayOut);
    return (round(other.wayIn) < end) != (round(other.wayOut) < end);
}

void TrafficDriver::LeaveCrossing()
{
    if (inCrossing)
        std::erase_if(inCrossings, [this](const Ref<TrafficDriver>& driver) { return driver.Get() == this; });
    inCrossing = false;
}

void TrafficDriver::LookAhead(float atSpeed)
{
    BoxCollider* box = trigger.Get();
    if (!box)
        return;
    const float length = std::max(std::fabs(atSpeed) * CollideTriggerSpeedCoef, MinTriggerSize);
    Vector3 size = box->GetSize();
    size.z = length;
    box->SetSize(size);
    Vector3 centre = box->GetCenter();
    centre.z = length * 0.5f;
    box->SetCenter(centre);
}

Routine TrafficDriver::CalculateStartSpeed(float time)
{
    // Whatever the car is about to start into must be seen before it starts: it looks as far ahead
    // as it will at cruising speed.
    LookAhead(cruiseVel * KmhToMs);
    calculateStartSpeed = true;
    lastVehicle = nullptr;
    pseudoObsacleObject = nullptr;
    while (time > 0.0f)
    {
        Rigidbody* body = RootBody.Get();
        if (!body)
            break;
        DrivableVehicle* ahead = lastVehicle.Get();
        Rigidbody* aheadBody = ahead ? ahead->GetMainRigidbody() : nullptr;
        if (aheadBody && Vector3::Dot(ahead->GetTransform().GetForward(),
                                      body->GetTransform().GetForward()) >= SameFacingCos)
        {
            body->SetVelocity(aheadBody->GetVelocity());
            calculateStartSpeed = false;
            co_return;
        }
        if (pseudoObsacleObject)
        {
            body->SetVelocity(Vector3::Zero);
            calculateStartSpeed = false;
            co_return;
        }
        time -= Time::DeltaTime();
        co_await Wait::EndOfFrame();
    }
    calculateStartSpeed = false;
    // Whatever is still in the trigger, a car at an angle or a queue at the spawn point, would be rammed
    // at cruising speed: the car starts along its lane at the pace that car keeps along it, or standing,
    // and drives on once the road is free. Its whole velocity would have sent it sideways after a car
    // crossing ahead, or backwards after one coming the other way.
    Rigidbody* body = RootBody.Get();
    if (!body)
        co_return;
    body->SetVelocity(LineDirection().Normalized() * (roadBlocked ? aheadPace : cruiseVel * KmhToMs));
}

void TrafficDriver::OnTriggerStay(Collider& other)
{
    if (!IsControlled)
        return;
    // Only what the car could run into holds it up, and a red light's stop box: any other trigger, a
    // quest's marker on the street or the sensors of walkers and cars, is nothing in its way.
    const bool pseudoObstacle = other.GetGameObject().GetLayer() == PseudoObstacleLayerNumber;
    if (other.IsTrigger() && !pseudoObstacle)
        return;
    // A stop box lies across the lanes coming up to a crossing, facing out along them, and holds the cars
    // driving up to it. A car already past it, or turning out of the crossing close by, swept its
    // look-ahead over a box's corner, from behind or at an angle: held there for that street's whole red,
    // it stood in the crossing while the cars with green came into it, and the crossing locked.
    if (pseudoObstacle &&
        -Vector3::Dot(GetTransform().GetForward(), other.GetTransform().GetForward()) < StopLineCos)
        return;
    DrivableVehicle* vehicle = other.GetComponentInParent<DrivableVehicle>();
    if (calculateStartSpeed)
    {
        lastVehicle = vehicle;
        pseudoObsacleObject = pseudoObstacle ? &other.GetGameObject() : nullptr;
    }
    // A car moving off ahead, or driving on at the car's pace, held the car behind it until it had
    // cleared the whole look-ahead: a queue moved off on green one car at a time, each a second or more
    // after the one ahead.
    const Rigidbody* body = RootBody.Get();
    const Rigidbody* aheadBody = vehicle ? vehicle->GetMainRigidbody() : nullptr;
    if (body && aheadBody &&
        Vector3::Dot(vehicle->GetTransform().GetForward(), body->GetTransform().GetForward()) <
            GoingOurWayCos)
        aheadBody = nullptr; // turning across, or coming the other way: in the way whatever its speed
    const float pace =
        body && aheadBody
            ? std::max(Vector3::Dot(aheadBody->GetVelocity(), body->GetTransform().GetForward()), 0.0f)
            : 0.0f;
    if (pace > SpeedAccuracy && pace >= speed)
        return;
    if (vehicle && !pseudoObstacle && !HeldUpBy(*vehicle))
        return;
    seenPace = std::min(seenPace, pace);
    sawStopBox = sawStopBox || pseudoObstacle;
    stayTimeout = StayTimeout;
    roadBlocked = true;
}

// Nobody here yields by rule: two cars whose triggers each hold the other, say two turning side by side
// from both lanes into one, would both stand for good. Once both stand so, one goes and the other waits
// for it as for any car ahead; the one going keeps going past until the other is out of its trigger.
bool TrafficDriver::HeldUpBy(DrivableVehicle& other)
{
    if (carAhead.Get() != &other)
    {
        carAhead = &other;
        carAheadDriver = other.GetComponentInChildren<TrafficDriver>();
    }
    carAheadTimeout = StayTimeout;
    if (goingPast.Get() == &other)
        return false;
    const TrafficDriver* driver = carAheadDriver.Get();
    DrivableVehicle* mine = drivableVehicle.Get();
    if (!driver || !driver->IsControlled || driver->carAhead.Get() != mine || driver->goingPast.Get() == mine)
        return true;
    if (std::fabs(speed) >= StandingSpeed || std::fabs(driver->speed) >= StandingSpeed ||
        !GoesBefore(*driver))
        return true;
    goingPast = &other;
    return false;
}

// The car the other lies less far ahead of is the further on of the two, and goes: backing off is no
// manoeuvre these drivers know, and the one behind would drive into the other's side. The measure turns
// round exactly when the two swap, so the two cars never both go, nor both wait.
bool TrafficDriver::GoesBefore(const TrafficDriver& other) const
{
    const Rigidbody* mine = RootBody.Get();
    const Rigidbody* theirs = other.RootBody.Get();
    if (!mine || !theirs)
        return false;
    const Transform& me = mine->GetTransform();
    const Transform& them = theirs->GetTransform();
    const Vector3 gap = Flat(them.GetPosition() - me.GetPosition());
    const float otherAhead = Vector3::Dot(gap, me.GetForward());
    const float meAhead = -Vector3::Dot(gap, them.GetForward());
    if (otherAhead != meAhead)
        return otherAhead < meAhead;
    return GetInstanceId() < other.GetInstanceId();
}

void TrafficDriver::OnUpdate()
{
    DrivableVehicle* vehicle = drivableVehicle.Get();
    if (!IsControlled || !vehicle || !vehicle->OnGround)
        return;
    const float deltaTime = Time::DeltaTime();
    if (seenPace < std::numeric_limits<float>::infinity())
        aheadPace = seenPace;
    seenPace = std::numeric_limits<float>::infinity();
    atStopBox = sawStopBox;
    sawStopBox = false;
    KeepCrossingClear();
    if (roadBlocked)
    {
        klaxonTimeout -= deltaTime;
        if (klaxonTimeout < 0.0f)
        {
            if (PointSoundManager* sounds = PointSoundManager::Instance())
                sounds->PlaySoundAtPoint(GetTransform().GetPosition(), TypeOfSound::Klaxon);
            klaxonTimeout = random->Range(KlaxonTimeoutMin, KlaxonTimeoutMax);
        }
    }
    else
        klaxonTimeout = KlaxonTimeoutMin;
    if (stayTimeout < 0.0f)
    {
        stayTimeout = 0.0f;
        roadBlocked = false;
    }
    else if (stayTimeout > 0.0f)
        stayTimeout -= deltaTime;
    if (carAheadTimeout > 0.0f)
        carAheadTimeout -= deltaTime;
    else if (carAhead)
    {
        carAhead = nullptr;
        carAheadDriver = nullptr;
        goingPast = nullptr;
    }
    if (RootBody)
        Drive(deltaTime);
    // Ticked here, so the slow step counts the frames in which the car is driven.
    slowUpdateProc.ProceedOnFixedUpdate();
}

void TrafficDriver::Drive(float deltaTime)
{
    Rigidbody& body = *RootBody.Get();
    DrivableVehicle& vehicle = *drivableVehicle.Get();
    const Transform& car = body.GetTransform();
    const Vector3 position = car.GetPosition();
    TrafficManager& manager = TrafficManager::Instance();
    if (fromPoint && toPoint && Vector3::Distance(position, target) < TargetReachDistance)
    {
        if (turning)
        {
            turning = false;
            startLine = nextStartLine;
            target = nextTarget;
        }
        else
        {
            const Vector3 laneEnd = target;
            const Vector3 laneDirection = LineDirection();
            RoadPoint* const ahead = toPoint->RoadLinks.size() > 2 ? toPoint : nullptr;
            manager.GetNextRoute(fromPoint, toPoint, line);
            manager.CalcTargetPoint(*fromPoint, *toPoint, line, startLine, target);
            if (ahead)
            {
                LeaveCrossing();
                crossing = ahead;
                wayIn = laneEnd;
                wayOut = startLine;
                BeginCrossingTurn(laneEnd, laneDirection);
            }
        }
    }
    const Vector3 lineDir = LineDirection();
    const Vector3 normal = Vector3::Cross(lineDir.Normalized(), Vector3::Up); // the lane's left
    const Vector3 toEnd = Flat(target - position);
    Vector3 toTarget = toEnd.Normalized();
    const Vector3 forward = car.GetForward();
    float dot = Vector3::Dot(forward, toTarget);
    // Toward the corner the car faces straight ahead; it slows for the turn as it nears it all the same.
    if (turning)
        dot = std::min(dot, Vector3::Dot(forward, Flat(nextStartLine - position).Normalized()));
    const float lineLength = lineDir.Magnitude();
    const float offLane = lineLength > 0.0f ? Vector3::Cross(toEnd, lineDir).Magnitude() / lineLength : 0.0f;
    if (offLane > LineFollowAccuracy * manager.RoadLineSize)
    {
        toTarget = (toTarget + normal * Vector3::Dot(toTarget, normal) * ReturnToLineSpeed).Normalized();
        dot *= 0.5f;
    }

    speed = Vector3::Dot(body.GetVelocity(), forward);
    const float cruise = CalcCurrentCruiseVel();
    const float wanted = cruise * std::max(std::fabs(dot), MinSpeedValue);
    const float sign = DriveSign(wanted, speed);
    const bool braking = IsBraking(sign, speed);
    if (cruise != 0.0f)
        accelerationImitation =
            Mathf::Lerp(accelerationImitation, 1.0f, deltaTime * AccelerationImitationRate);
    else
        accelerationImitation = 0.0f;
    if (braking)
        onBrakeForceMultiplier =
            Mathf::Lerp(onBrakeForceMultiplier, OnBrakeForceMultiplier, deltaTime * OnBrakeForceRate);
    else
        onBrakeForceMultiplier = 0.0f;
    if (AudioSource* source = EngineAudioSource.Get())
        source->SetPitch(Mathf::Lerp(source->GetPitch(),
                                     Mathf::Clamp(accelerationImitation + MinPitch, MinPitch, MaxPitch),
                                     deltaTime));

    const float push = braking ? onBrakeForceMultiplier : accelerationImitation;
    body.AddRelativeForce(Vector3(0.0f, 0.0f, sign * static_cast<float>(pullForce) * deltaTime * push),
                          ForceMode::Force);
    if (!wheels.empty())
    {
        const float torque = accelerationImitation * deltaTime * sign * static_cast<float>(engineTorque) /
                             static_cast<float>(wheels.size());
        // Blocked and as good as standing, the car is neither pushed nor braked, and its wheels roll
        // free: it would creep on into whatever holds it, a walker on the crossing or the car ahead. It
        // holds on its brakes instead, and lets them off as it moves on.
        const float hold = cruise == 0.0f && sign == 0.0f ? brakeTorque : 0.0f;
        for (const Ref<WheelCollider>& wheel : wheels)
            if (WheelCollider* w = wheel.Get())
            {
                w->motorTorque = torque;
                w->brakeTorque = hold;
            }
    }

    const Vector3 local = car.InverseTransformDirection(toTarget).Normalized();
    steer = local.x;
    body.AddRelativeTorque(
        Vector3(0.0f, Mathf::Sign(speed) * steer * static_cast<float>(rotateForce) * deltaTime, 0.0f),
        ForceMode::Force);
    if (SteeringWheels* steering = steeringWheels.Get())
    {
        const float angle =
            SteerAngle(speed, steer, vehicle.MaxSpeed * KmhToMs, static_cast<float>(steerMaxAngle));
        vehicle.SteerStabilization(angle);
        for (const Ref<WheelCollider>& wheel : steering->Wheels)
            if (WheelCollider* w = wheel.Get())
                w->steerAngle = angle;
    }
    vehicle.ApplyStabilization(deltaTime * StabilizationForce);
}

void TrafficDriver::SlowUpdate()
{
    LookAhead(speed);
    DrivableVehicle* vehicle = drivableVehicle.Get();
    SectorManager* sectors = FindInstance<SectorManager>({InstanceKind::Registered, MissingInstance::Null});
    if (!vehicle || !sectors)
        return;
    const Vector3 position = vehicle->GetTransform().GetPosition();
    if (sectors->IsInActiveSector(position))
        return;
    if (Time::TimeSinceLevelLoad() - initTime <= DespawnGraceTime && sectors->IsInActiveSector(initPoint))
        return;
    const CameraManager* camera =
        FindInstance<CameraManager>({InstanceKind::FoundInScene, MissingInstance::Null});
    if (camera && camera->IsInCameraFrustrum(position))
        return;
    TrafficManager::Instance().TrafficVehicleOutOfRange(vehicle, this);
}
