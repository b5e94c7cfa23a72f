#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Random.h"
#include "engine/math/Vector3.h"
#include "game/character/HitEntity.h"
#include "game/vehicles/Smoke.h"
#include "game/vehicles/SmokeState.h"

#include <array>
#include <utility>
#include <vector>

class Collider;
class DrivableVehicle;
class GameObject;
class IgnoreCollision;
class ParticleSystem;
class Transform;

// A vehicle's health, among the vehicle's children. Damage shows as smoke of three stages; badly hurt
// the vehicle catches fire and burns down by itself; at zero it kills its driver, leaves a wreck, sets
// off a blast and goes back to its pool. While the player drives, the camera passes through the
// vehicle's colliders so that the chase view never jumps in front of the car's own body.
class VehicleStatus : public HitEntity
{
public:
    // Searched in this order: the first fraction below the health's picks the stage.
    static constexpr std::array<std::pair<double, SmokeState>, 4> SmokeRates = {{
        {0.7, SmokeState::None},
        {0.5, SmokeState::Low},
        {0.2, SmokeState::Medium},
        {0.0, SmokeState::Critical},
    }};
    static constexpr float DeadVelocity = 250000.0f;    // N up on the wreck as it appears
    static constexpr float CorpseVelocityPower = 10.0f; // N sideways on a player dying inside
    static constexpr float BurnDamage = 10.0f;          // health a burning vehicle loses each second
    static constexpr float WreckTorque = 250000.0f;     // N·m: the wreck's spin is drawn within ±this

    bool IsArmored = false;                         // the driver inside cannot be hurt
    std::vector<Ref<Collider>> AdditionalColliders; // further colliders the camera passes through
    Ref<GameObject> DestroyReplace;                 // the wreck's template
    Vector3 DestroyOffset;                          // of the wreck from the vehicle, world axes
    Ref<Transform> SmokePoint;                      // where the smoke rises; none: no smoke, no fire
    std::vector<Smoke> CarSmokes;
    Ref<GameObject> Explosion;           // the blast's template
    float ReplacementDestroyTime = 5.0f; // s the wreck lasts

    void Reflect(FieldVisitor& visitor) override;

    void Initialization(bool setUpHealth) override;
    void OnHit(DamageType damageType, HitEntity* owner, float damage, const Vector3& hitPos,
               const Vector3& hitVector, float defenceReduction = 0.0f) override;
    void SpecifficEffect(const Vector3& hitPos) override;
    void OnDie() override;
    // The vehicle's death; notDie: nothing happens.
    void OnDieAction(bool notDie);

    // The owning vehicle's driver; null when the seat is empty.
    HitEntity* GetVehicleDriver();
    DrivableVehicle* GetRootVehicle();

    // Health over maximum, to one decimal, halves to even.
    double HealthProcent() const;
    SmokeState CalculateSmokeState(double fraction) const;
    void UpdateSmokeState();
    // The smoke template of a stage; null when the status lists none.
    GameObject* GetCurrentSmoke(SmokeState state) const;
    SmokeState GetSmokeState() const { return currentSmokeState; }
    GameObject* GetSmokeObject() const { return currentSmoke.Get(); }
    GameObject* GetDestroyedObject() const { return destroyedObject.Get(); }

    // Sets the vehicle on fire: the engine dies and the status loses BurnDamage a second.
    void IgniteCar();
    bool IsBurning() const { return burned; }
    void Repair(float amount);
    // The player, when the driver was his, becomes an attacker of the driver.
    void WorsenRelations();

    void SetCameraIgnoreCollision();
    void RemoveCameraIgnoreCollision();
    int CameraIgnoreMarkerCount() const { return static_cast<int>(ignoreCollisionsInstance.size()); }

    // Where the wreck's spin comes from; tests steer it.
    void SetRandom(Random& source) { random = &source; }

protected:
    void OnEnable() override;
    void OnStart() override;

private:
    Routine Burn();
    void DeInitOnExplosion();
    void ReturnSmoke();
    void AddIgnoreMarker(GameObject& object);
    void OnVehicleReturned(GameObject& vehicle);
    void ResetOnVehicleReturn(GameObject& vehicle);
    GameObject& RootObject();

    Ref<DrivableVehicle> rootDrivableVehicle;
    Ref<GameObject> rootObject;
    Ref<GameObject> destroyedObject;
    Ref<GameObject> currentSmoke;
    std::vector<Ref<ParticleSystem>> currentSmokeParticleSystems;
    std::vector<Ref<IgnoreCollision>> ignoreCollisionsInstance;
    SmokeState currentSmokeState = SmokeState::None;
    bool burned = false;
    bool enabledBefore = false;
    RoutineHandle burning;
    Random* random = &Random::Global();
};
