/*
 * Drives a car from the controls. Init gathers the wheels, the sounds and the gear width that the
 * later steps rely on. Each physics step measures speed and braking first, then runs brake
 * effects, gears, engine pitch and drive in that order, since the pitch reads the gear and the
 * drive reads the clutch slip. Steering angles follow the frame update instead. DeInit brakes the
 * wheels before it forgets them, and may put off the base clean-up until the door animation has
 * played.
 */
#include "game/vehicles/CarController.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Log.h"
#include "engine/core/MethodList.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/character/Player.h"
#include "game/character/PlayerInteractionsManager.h"
#include "game/controls/Controls.h"
#include "game/core/PointSoundManager.h"
#include "game/core/PoolManager.h"
#include "game/economy/StatsManager.h"
#include "game/vehicles/CarSpecific.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/SteeringWheels.h"
#include "game/vehicles/VehicleSound.h"
#include "game/vehicles/VehicleStatus.h"
#include "game/weapons/SparksHitEffect.h"

#include <cmath>

static const bool carControllerType = ComponentTypes::Register<CarController>("CarController");

constexpr float MetresPerSecondToKmh = 3.6f;
constexpr float ReverseSpeedShare = 0.5f;
constexpr float MinShiftSpeed = 0.1f;     // km/h: standing, the gear stays
constexpr float MinShiftThrottle = 0.2f;  // a touch on the pedal changes no gear
constexpr float UpshiftGearEffect = 0.5f; // the clutch's slip right after a shift
constexpr float MinPitchThrottle = 0.1f;
constexpr float PitchLerpRate = 5.0f;
constexpr float PitchSettled = 0.01f;
constexpr const char* HitSoundName = "Hit";

void CarController::Reflect(FieldVisitor& visitor)
{
    VehicleController::Reflect(visitor);
    visitor.Field("ScratchParticles", ScratchParticles);
    visitor.Field("standartFrictionMaterial", standartFrictionMaterial);
}

void CarController::ListMethods(MethodList& methods)
{
    VehicleController::ListMethods(methods);
    // DeInit invokes the method by this string, so the two spellings must stay the same.
    methods.Add("DeferredDeInit", &CarController::DeferredDeInit);
}

CarSpecific* CarController::GetCarSpecific() const
{
    return carSpecific.Get();
}

void CarController::Init(::DrivableVehicle& vehicle)
{
    VehicleController::Init(vehicle);
    wheels.clear();
    steerWheels.clear();
    if (Rigidbody* body = MainRigidbody.Get())
    {
        for (WheelCollider* wheel : body->GetGameObject().GetComponentsInChildren<WheelCollider>(true))
            wheels.emplace_back(wheel);
        if (SteeringWheels* steering = body->GetGameObject().GetComponentInChildren<SteeringWheels>(true))
            steerWheels = steering->Wheels;
    }
    // Releases the brake torque that StopVehicle leaves on the wheels when a driver gets out.
    BrakeWheels(0.0f);

    // Null for another kind of model; the sound set-up below is then skipped, and the pitch and
    // brake effects return early.
    carSpecific = dynamic_cast<CarSpecific*>(VehicleSpecific.Get());
    if (VehicleSpecific && !carSpecific)
        Log::Error("CarController on '", vehicle.GetName(), "': the detailed model '",
                   VehicleSpecific->GetName(),
                   "' is no car model; the car drives without its engine note and brake lights");
    vehicleStatus = vehicle.GetVehicleStatus();
    engineSounds.clear();
    gearShiftSound.clear();
    if (const CarSpecific* model = carSpecific.Get())
    {
        if (const VehicleSound* sounds = vehicle.SoundsPrefab.Get())
        {
            engineSounds = sounds->EngineSounds;
            gearShiftSound = sounds->GearShiftSound;
        }
        // Copied, not written into the sound set: the set is a template every car of its kind shares.
        if (!model->EngineSounds.empty())
            engineSounds = model->EngineSounds;
        if (!model->GearShiftSound.empty())
            gearShiftSound = model->GearShiftSound;
        if (AudioSource* brake = BrakeAudioSource.Get(); brake && !model->BrakeSound.empty())
        {
            brake->SetClip(model->BrakeSound);
            brake->SetLoop(true);
        }
        if (AudioSource* engine = EngineAudioSource.Get())
            engine->SetPitch(StartPitch);
    }

    const float max = CalcMaxSpeed(false);
    if (!(max > 0.0f))
        Log::Error("CarController on '", vehicle.GetName(), "': a top speed of ", max,
                   " km/h leaves the car in its first gear; is the hero's DrivingMaxSpeed stat listed?");
    // Five gears share the lower 70 % of the top speed, the sixth the rest.
    speedToNextGear = (max + max * -lastGearOverallPercentage) / (GearsCount - 1);
    // With six gears and 30 % for the last, a top speed of 200 km/h gives a gear width of 200 *
    // 0.7 / 5 = 28 km/h and a pause of 200 / (28 * 6), about 1.19 s. The top speed cancels out, so
    // a slower car pauses as long. Without a gear width the old pause stays.
    shiftGearTimeOut = speedToNextGear > 0.0f ? max / (speedToNextGear * GearsCount) : shiftGearTimeOut;
    player = PlayerInteractionsManager::Instance().Player();
    // Set last and cleared in DeInit; Drowning acts only in between.
    inited = true;
}

float CarController::PlayerStat(StatsList stat) const
{
    const ::Player* driver = player.Get();
    const StatsManager* stats = driver ? driver->stats.Get() : nullptr;
    // A car driven with no hero's table (a test bench, a demo's stand-in) drives as the table's first level.
    return stats ? stats->GetPlayerStat(stat) : 1.0f;
}

// In km/h, halved in reverse: a vehicle limit of 200 with a stat of 1 allows 100 backwards.
float CarController::CalcMaxSpeed(bool isReverse)
{
    const ::DrivableVehicle* vehicle = DrivableVehicle.Get();
    const float top = vehicle ? vehicle->MaxSpeed : 0.0f;
    return top * (isReverse ? ReverseSpeedShare : 1.0f) * PlayerStat(StatsList::DrivingMaxSpeed);
}

// Signed speed along the car's nose: 10 m/s forwards reads 36, the same backwards -36, and a pure
// sideways slide 0. Gears, braking and steering take the direction of travel from the sign.
float CarController::CalcSpeedKmh()
{
    const Rigidbody* body = MainRigidbody.Get();
    if (!body)
        return 0.0f;
    return Vector3::Dot(body->GetVelocity(), body->GetTransform().GetForward()) * MetresPerSecondToKmh;
}

// One present wheel in the air is enough for false. Wheels that are gone are skipped, so a car
// with none counts as grounded.
bool CarController::OnGround()
{
    for (const Ref<WheelCollider>& wheel : wheels)
        if (const WheelCollider* present = wheel.Get(); present && !present->IsGrounded())
            return false;
    return true;
}

// Looser than OnGround: one wheel on the ground will do, but without wheels the answer is no.
bool CarController::EnabledToExit()
{
    for (const Ref<WheelCollider>& wheel : wheels)
        if (const WheelCollider* present = wheel.Get(); present && present->IsGrounded())
            return true;
    return false;
}

void CarController::OnUpdate()
{
    if (!IsInitialized)
        return;
    const float angle = Controls::GetAxis(SteerAxeName) * SteerMaxAngle;
    for (const Ref<WheelCollider>& wheel : steerWheels)
        if (WheelCollider* present = wheel.Get())
            present->steerAngle = angle;
}

void CarController::OnFixedUpdate()
{
    VehicleController::OnFixedUpdate();
    if (!IsInitialized)
        return;
    speed = CalcSpeedKmh();
    const float throttle = Controls::GetAxis(ThrottleAxeName);
    const float steer = Controls::GetAxis(SteerAxeName);
    // Whole km/h: a car creeping below 1 km/h never counts as braking, so reverse can pull it back.
    isBraking = throttle * std::trunc(speed) < 0.0f;
    BrakeEffect();
    // Braking was judged from the real pedal, so it can still work with the engine off, while
    // gears, pitch and drive see a released pedal.
    const float t = engineEnabled ? throttle : 0.0f;
    ShiftGears(t);
    ProceedEnginePitchSound(t);
    ApplyDrive(t, steer);
}

void CarController::ApplyDrive(float t, float steer)
{
    Rigidbody* body = MainRigidbody.Get();
    ::DrivableVehicle* vehicle = DrivableVehicle.Get();
    if (!body || !vehicle)
        return;
    const float dt = Time::FixedDeltaTime();
    // At the top speed the wheels keep the torques of the last step that set them.
    if (std::fabs(speed) < CalcMaxSpeed(speed < 0.0f) || (t < 0.0f && speed > 0.0f) ||
        (t > 0.0f && speed < 0.0f))
    {
        // The push needs the wheels on the ground; the torques below are set in the air too.
        if (OnGround())
            body->AddRelativeForce(Vector3::Forward *
                                       (t * PullForce * dt * gearEffect * vehicle->Acceleration *
                                        PlayerStat(StatsList::CarAcceleration)),
                                   ForceMode::Force);
        // The torque is split evenly, a quarter to each of four wheels; the check avoids dividing
        // by zero without wheels.
        const float motor =
            wheels.empty() ? 0.0f : dt * (t * EngineTorque / static_cast<float>(wheels.size()));
        for (const Ref<WheelCollider>& wheel : wheels)
            if (WheelCollider* present = wheel.Get())
            {
                present->motorTorque = isBraking ? 0.0f : motor;
                present->brakeTorque = isBraking ? BrakingTorque : 0.0f;
            }
    }
    // Rolling backwards flips the turning force, so the nose swings the way the steered wheels
    // take it. Standing still counts as forwards.
    const float direction = speed >= 0.0f ? 1.0f : -1.0f;
    body->AddRelativeTorque(Vector3::Up * (direction * steer * RotateForce * dt), ForceMode::Force);
    vehicle->ApplyStabilization(dt * StabilizationForce);
}

// Picks the gear from the speed and eases gearEffect, a factor of the drive force, back to 1. Gear
// 0 serves for reverse and for pulling away. With a gear width of 28 km/h, gear 3 is entered above
// 56 and left below 42; the gap between keeps the car from flicking between two gears.
void CarController::ShiftGears(float throttle)
{
    const float dt = Time::FixedDeltaTime();
    shiftGearTimer -= dt;
    // Until the pause is over gearEffect stands still too, so the pull stays near half after an
    // upshift.
    if (shiftGearTimer > 0.0f)
        return;
    if (std::fabs(speed) < MinShiftSpeed || std::fabs(throttle) < MinShiftThrottle ||
        !(speedToNextGear > 0.0f))
        return;
    int g = currGear;
    const float w = speedToNextGear;
    // How fast the clutch bites: the higher the gear and the further into its band, the slower. In
    // gear 3 of 6 at 70 km/h with w = 28, k = 1 - 0.5 * (0.5 + 0.5) = 0.5.
    float k =
        1.0f - 0.5f * (static_cast<float>(g) / GearsCount + (speed - static_cast<float>(g - 1) * w) / w);
    if (g != 0 && speed <= 0.0f)
    {
        currGear = 0;
        // The local copy drops too, or the downshift test below would overwrite the jump to 0 with
        // g - 1.
        g = 0;
        k = 1.0f;
        shiftGearTimer = shiftGearTimeOut;
    }
    if (speed > w && g <= GearsCount - 1 && speed > static_cast<float>(g) * w)
    {
        currGear = g + 1;
        gearEffect = UpshiftGearEffect;
        shiftGearTimer = shiftGearTimeOut;
    }
    else if (g >= 2 && speed + 0.5f * w < static_cast<float>(g - 1) * w)
    {
        currGear = g - 1;
        shiftGearTimer = shiftGearTimeOut;
    }
    gearEffect = Mathf::Lerp(gearEffect, 1.0f, std::fabs(k) * dt);
}

void CarController::ProceedEnginePitchSound(float throttle)
{
    AudioSource* engine = EngineAudioSource.Get();
    const CarSpecific* model = carSpecific.Get();
    if (!MainRigidbody || !engine || !model || !(speedToNextGear > 0.0f))
        return;
    const float dt = Time::FixedDeltaTime();
    averageSpeed = Mathf::Lerp(averageSpeed, speed, dt);
    const float o = model->PitchOffset;
    const float w = speedToNextGear;
    float low, high, target;
    // From gear 2 up the note follows the speed's share of the gear's range: gear 3 with w = 28 at
    // an average of 70 km/h gives 70 / 84, about 0.83, plus the offset. In the lower gears it
    // rises from low: at 14 km/h without an offset, 0.4 * 1.5 = 0.6.
    if (currGear >= 2)
    {
        target = averageSpeed / (static_cast<float>(currGear) * w) + o;
        low = o + 0.45f;
        high = o + 2.0f;
    }
    else
    {
        low = o + 0.4f;
        high = o + 1.5f;
        target = low * (1.0f + std::fabs(averageSpeed) / w + o);
    }
    bool catchingUp = false;
    if (std::fabs(throttle) < MinPitchThrottle)
        reducePitch = true;
    else
    {
        // reducePitch remembers that the note was let down. Back on the pedal it climbs toward the
        // target until within PitchSettled, and only then follows the target directly, which
        // avoids an audible jump.
        catchingUp = reducePitch;
        ProceedEngineSound(currGear);
    }
    float pitch = engine->GetPitch();
    if (isBraking)
    {
        reducePitch = true;
        pitch = Mathf::Lerp(pitch, low, PitchLerpRate * dt);
    }
    else if (catchingUp)
    {
        pitch = Mathf::Clamp(Mathf::Lerp(pitch, target, PitchLerpRate * dt), low, high);
        if (std::fabs(pitch - target) <= PitchSettled)
            reducePitch = false;
    }
    else if (reducePitch)
        pitch = Mathf::Lerp(pitch, low, PitchLerpRate * dt);
    else if (OnGround())
        pitch = Mathf::Clamp(target, low, high);
    else
        pitch = Mathf::Lerp(pitch, high * 0.5f, high * dt);
    engine->SetPitch(pitch);
}

void CarController::ProceedEngineSound(int id)
{
    AudioSource* engine = EngineAudioSource.Get();
    if (!engine || engineSounds.empty())
        return;
    // Gears past the end of the list use its last sound: with three sounds, gear 0 takes the first
    // and gears 2 to 6 the third.
    const std::string& wanted = engineSounds[static_cast<std::size_t>(
        Mathf::Clamp(id, 0, static_cast<int>(engineSounds.size()) - 1))];
    const auto& current = engine->GetClip();
    // Runs on every step with the pedal down, so the clip changes, and the shift is heard, only
    // when the wanted name differs. Neighbouring gears may share a sound.
    if (!current || current->GetName() != wanted)
    {
        if (PointSoundManager* sounds = PointSoundManager::Instance(); sounds && !gearShiftSound.empty())
            sounds->PlaySoundAtPoint(GetTransform().GetPosition(),
                                     AudioSystem::Of(*this).GetClip(gearShiftSound), 1.0f);
        engine->SetClip(wanted);
    }
    if (!engine->IsPlaying())
        engine->Play();
}

void CarController::BrakeEffect()
{
    const CarSpecific* model = carSpecific.Get();
    if (!model || model->Taillights.empty())
        return;
    if (AudioSource* brake = BrakeAudioSource.Get())
    {
        if (isBraking != brake->IsPlaying())
        {
            // The speed counts only as the sound starts: once it plays, the test above is false
            // until braking ends, even if the car slows below one gear width.
            if (std::fabs(speed) > speedToNextGear && isBraking)
                brake->Play();
            else
                brake->Stop();
        }
        if (!OnGround())
            brake->Stop();
    }
    const GameObject* first = model->Taillights.front().Get();
    // The first taillight stands for the whole set, so the lights are switched only on a change.
    if (!first || isBraking == first->IsActiveSelf())
        return;
    for (const Ref<GameObject>& light : model->Taillights)
        if (GameObject* present = light.Get())
            present->SetActive(isBraking);
}

void CarController::Particles(const Collision& collision)
{
    if (collision.contacts.empty() || !ScratchParticles)
        return;
    const ContactPoint& contact = collision.contacts[0];
    const Vector3& n = contact.normal;
    const Vector3& v = collision.relativeVelocity;
    // The part of the relative velocity along the surface: a graze, not a head-on blow, throws sparks.
    const Vector3 e = Vector3::Cross(Vector3::Cross(n, v), n).Normalized();
    // With the normal straight up and a velocity of (3, -4, 0), e is (1, 0, 0): 3 m/s run along
    // the surface, 3 / 5 = 0.6 of the whole. The first number is held against minScratchVelocity,
    // the share against normalizedImpactAngle.
    if (!(std::fabs(Vector3::Dot(e, v)) > minScratchVelocity &&
          Vector3::Dot(e, v.Normalized()) > normalizedImpactAngle))
        return;
    PoolManager* pools = FindInstance<PoolManager>({InstanceKind::Registered, MissingInstance::LogAndNull});
    if (!pools)
        return;
    GameObject& sparks =
        pools->GetFromPool(*ScratchParticles.Get(), contact.point, Quaternion::LookRotation(e + v));
    pools->ReturnToPoolWithDelay(&sparks, SparksLifetime);
}

void CarController::Animate(::DrivableVehicle& vehicle)
{
    carSpecific = dynamic_cast<CarSpecific*>(VehicleSpecific.Get());
    const CarSpecific* model = carSpecific.Get();
    Animator* animator = model ? model->CarAnimator.Get() : nullptr;
    if (!animator || !vehicle.AnimateGetInOut)
        return;
    animator->SetBool(CarSpecific::EnterInCarAnimatorBool, true);
    animator->SetTrigger(CarSpecific::LeftDoorOpenTrigger);
}

void CarController::DeInit(DeInitCallback callback)
{
    StopVehicle(false);
    if (AudioSource* engine = EngineAudioSource.Get())
        engine->Stop();
    // Steering and drive stop at once, even while the door animation delays the base clean-up.
    IsInitialized = false;
    wheels.clear();
    steerWheels.clear();
    engineEnabled = true;
    const CarSpecific* model = carSpecific.Get();
    Animator* animator = model ? model->CarAnimator.Get() : nullptr;
    const ::DrivableVehicle* vehicle = DrivableVehicle.Get();
    if (animator && vehicle && vehicle->AnimateGetInOut)
    {
        animator->SetBool(CarSpecific::EnterInCarAnimatorBool, false);
        animator->SetTrigger(CarSpecific::LeftDoorOpenTrigger);
        deInitAction = std::move(callback);
        Invoke("DeferredDeInit", model->GetOutAnimationTime);
    }
    else
        VehicleController::DeInit(std::move(callback));
    inited = false;
}

void CarController::DeferredDeInit()
{
    // Taking the callback out empties the field, so it is not handed on twice.
    VehicleController::DeInit(std::exchange(deInitAction, nullptr));
}

// Brakes the wheels and gives the main collider its standing friction. Only inMoment also wipes
// out the velocity; otherwise the car rolls to a stop.
void CarController::StopVehicle(bool inMoment)
{
    if (Rigidbody* body = MainRigidbody.Get(); body && inMoment)
        body->SetVelocity(Vector3::Zero);
    BrakeWheels(BrakeTorque);
    if (VehicleStatus* status = vehicleStatus.Get())
        if (Collider* main = status->MainCollider.Get())
            main->SetMaterial(standartFrictionMaterial);
}

void CarController::Drowning()
{
    if (!inited)
        return;
    VehicleController::Drowning();
    if (AudioSource* engine = EngineAudioSource.Get())
        engine->Stop();
    BrakeWheels(BrakeTorque);
}

void CarController::BrakeWheels(float torque)
{
    for (const Ref<WheelCollider>& wheel : wheels)
        if (WheelCollider* present = wheel.Get())
            present->brakeTorque = torque;
}

void CarController::OnHit(const Vector3& point)
{
    // Sound and sparks are looked up separately, so the lack of one does not suppress the other.
    if (PointSoundManager* sounds = PointSoundManager::Instance())
        sounds->PlaySoundAtPoint(point, std::string(HitSoundName));
    if (SparksHitEffect* sparks = SparksHitEffect::Instance())
        sparks->Emit(point);
}
