#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "game/character/WaterSensor.h"
#include "game/core/IInitable.h"
#include "game/core/SlowUpdateProc.h"
#include "game/population/DriverStatus.h"
#include "game/vehicles/BodyMaterial.h"
#include "game/vehicles/VehicleController.h"
#include "game/vehicles/VehicleDoor.h"
#include "game/vehicles/VehiclePointsContainer.h"
#include "game/vehicles/VehicleSound.h"
#include "game/vehicles/VehicleSource.h"
#include "game/vehicles/VehicleSpecific.h"
#include "game/vehicles/VehicleType.h"

#include <cstdint>
#include <vector>

class BoxCollider;
class DummyDriver;
class HitEntity;
class NavMeshObstacle;
class Player;
class Renderer;
class Rigidbody;
class VehicleStatus;
struct Collision;

// The base of every vehicle in the world: whether it can be entered, driving and leaving it, its doors
// and exits, the seated NPC driver, water, collisions, despawning and the mini-map mark. While the
// player drives, the vehicle owns a pooled controller as a child; parked, it has none. Each kind of
// vehicle derives from it and answers the questions below its own way.
class DrivableVehicle : public Component, public IInitable
{
public:
    static constexpr float MaxSpeedToEnter = 20.0f;                // m/s: faster than this nobody gets in
    static constexpr float BrakeTorqueOnStart = 10.0f;             // N·m on every wheel of a parked vehicle
    static constexpr float relativeSpeedForStrongHit = 30.0f;      // m/s: the loud crash from here on
    static constexpr float relativeSpeedForHitSmallDynamic = 7.0f; // m/s: characters and big bodies
    static constexpr float relativeSpeedForHitBigDynamic = 2.0f;   // m/s: small loose props
    static constexpr float WaterCheckPeriod = 0.5f;                // s
    static constexpr float DespawnCheckPeriod = 10.0f;             // s of physics time
    static constexpr float ExitDownRayShare = 0.8f;                // of the capsule's height, below its top

    // Layer numbers shared by every vehicle, looked up by name when the first vehicle is made.
    static inline int chatacterLayerNumber = 0;
    static inline int smallDynamicLayerNumber = 0;
    static inline int terrainLayerNumber = 0;
    static inline int complexStaticObjectLayerNumber = 0;
    static inline int staticObjectLayerNumber = 0;
    static inline int bigDynamicLayerNumber = 0;
    static inline int defaultLayerNumber = 0;
    static inline int WaterLayerNumber = 0;

    // Fills the layer numbers above; a robot that sounds its own contacts asks before any car exists.
    static void LookUpLayers();

    void Reflect(FieldVisitor& visitor) override;

    // The pool's take and return, and the explicit set-up of a vehicle placed by hand. Throws when the
    // template lacks its controller, which the pool logs.
    void Init() override;
    void DeInit() override;

    virtual VehicleType GetVehicleType() { return VehicleType::Car; }
    virtual bool HasExitAnimation() { return true; }
    virtual bool HasEnterAnimation() { return true; }
    // True when the vehicle's own animator poses the rider, not the player's.
    virtual bool IsControlsPlayerAnimations() { return false; }
    virtual void ApplyStabilization(float /*force*/) {}
    virtual void OnDriverStatusDamageEvent(float /*damage*/, HitEntity* /*owner*/) {}
    virtual void CheckLocationOnGround() { OnGround = true; }
    // Links a seated NPC driver; its status stands for the driver until it leaves.
    virtual void SetDummyDriver(::DummyDriver* driver);
    virtual bool IsAbleToEnter();
    // Whether the point is on the vehicle's +right side: entry 0 and the right-hand animations.
    virtual bool PointOnTheLeft(const Vector3& point);
    virtual void ConstraintsSetup(bool /*isin*/) {}
    // The player takes the wheel; nothing without a controller template or while one is present.
    virtual void Drive(Player& driver);
    virtual void SteerStabilization(float /*steer*/) {}
    // The player leaves: the seat is empty at once, the vehicle is parked once the controller is done.
    virtual void GetOut();
    // Carves the navigation mesh with the vehicle's source box; false when it already does.
    virtual bool AddObstacle();
    virtual void RemoveObstacle();
    virtual void StopVehicle();
    // A contact of the vehicle's own colliders, or of a rerouted child collider.
    virtual void OnContact(const Collision& collision);
    virtual void OnCollisionSpecific(const Collision& /*collision*/) {}
    virtual void OpenVehicleDoor(VehicleDoor /*door*/, bool /*isGettingIn*/) {}
    // Entry 1 when toLeft, else entry 0; the vehicle's own position when the template lacks it.
    virtual Vector3 GetExitPosition(bool toLeft);
    // Whether the player's door side is blocked: offset is where to put him instead (the other side, or
    // above the vehicle when both sides are blocked). The rays start at the current player's capsule.
    virtual bool IsDoorBlockedOffset(std::uint32_t mask, Transform* driver, Vector3& offset,
                                     bool horizontalCheckOnly);
    // Whether something stands beside the vehicle on the side the door point lies on, within that
    // side's exit distance: the door there cannot be opened.
    bool IsDoorSideBlocked(std::uint32_t mask, const Vector3& door) const;
    virtual GameObject& GetMiniMapIconTarget() { return GetGameObject(); }
    virtual bool HasGps() { return false; }

    // The seat is empty and the vehicle belongs to nobody.
    void ResetDriver();
    // Parked, the vehicle rests on its substrate collider; driven, on its wheels.
    void ChangeSubstrate(bool isSubstrate);
    void ApplyCenterOfMass(Transform* point);
    // Paints the renderers with the vehicle's body material, drawn once and kept for its whole life.
    void ChangeBodyColor(const std::vector<Ref<Renderer>>& renderers);

    VehicleStatus* GetVehicleStatus();
    VehicleSource* GetVehicleSource() const { return vehicleSource.Get(); }
    bool DriverIsVulnerable();
    // Signed speed along the vehicle's forward axis, km/h.
    float Speed();
    Rigidbody* GetMainRigidbody();
    WaterSensor* GetWaterSensor() const { return waterSensor.Get(); }
    void SetWaterSensor(WaterSensor* sensor) { waterSensor = sensor; }
    // The detailed model the controller shows while the player drives; null when parked.
    VehicleSpecific* GetVehicleSpecific() const;
    VehicleController* GetController() const { return controller.Get(); }
    VehicleController* GetOldController() const { return oldController.Get(); }
    // A transformer's car in disguise: never taken by the player.
    bool IsTransformer() const { return isTransformer; }
    int GetBodyMaterialIndex() const { return bodyMaterialIndex; }
    float GetWaterDepth() const { return waterDepth; }
    float GetHitTimer() const { return hitTimer; }

    Ref<GameObject> VehicleSubstrateColider; // what a parked vehicle rests on
    Ref<GameObject> Wheels;                  // the wheel set of a driven vehicle
    Ref<GameObject> VehicleControllerPrefab; // required
    Ref<VehicleSpecific> VehicleSpecificPrefab;
    Ref<VehicleSound> SoundsPrefab;
    Ref<GameObject> SimpleModel; // low-detail body, hidden while a detailed model is shown
    std::vector<Ref<Renderer>> BodyRenderers;
    std::vector<BodyMaterial> BodyMaterials;
    bool Tuning = false; // the body material is drawn at random
    bool OnGround = false;
    float Acceleration = 1.0f;
    float MaxSpeed = 100.0f;      // km/h
    float DamagePerSpeed = 10.0f; // health per m/s of impact speed
    float SpeedForImpact = 7.0f;  // m/s of impact speed from which a contact hurts
    bool DamagingFromCollision = true;
    VehiclePointsContainer VehiclePoints;
    Ref<Transform> CameraTarget; // the camera anchor of craft whose view stands at a point of their own
    float MaxAcceptableWaterHigh = 0.8f; // m above the origin along the vehicle's up
    Ref<DriverStatus> CurrentDriver;     // whoever sits at the wheel; null when the seat is empty
    float ToSitPositionLerpTic = 0.2f;   // a frame's share of the way into the seat pose
    bool AnimateGetInOut = true;         // controllers play door and cabin animations only while set
    bool DeepInWater = false;            // water stands above what the vehicle can wade
    Ref<::DummyDriver> DummyDriver;      // the seated NPC driver of a traffic vehicle
    float ExitRightMinDistance = 0.0f;   // m free beside the vehicle to get out
    float ExitLeftMinDistance = 0.0f;
    float ExitUpMinDistance = 3.0f; // m above when both sides are blocked

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override { OnContact(collision); }

private:
    // A hit of the ray on a collider that is not this vehicle's own.
    bool SomethingElseOnRay(const Vector3& origin, const Vector3& direction, float length,
                            std::uint32_t mask) const;
    // The side ray of the door check, from the vehicle's middle along its right or its left.
    bool SideBlocked(std::uint32_t mask, bool right) const;

    Routine WaterCheck();
    void VerySlowUpdate();
    void PlayContactSounds(const Collision& collision);
    // False when the impact is too soft to go on to the vehicle's own contact rules.
    bool ApplyCollisionDamage(const Collision& collision);
    void ShowSimpleModel(GameObject& controllerCopy);
    void OnControllerDone(VehicleController* leaving);
    void OnDummyDriverReturned(GameObject& driver);
    void ClearStatusFaction();

    Ref<Rigidbody> mainRigidbody;
    Ref<WaterSensor> waterSensor;
    Ref<VehicleController> controller;    // present only while the player drives
    Ref<VehicleController> oldController; // the one being de-initialised
    Ref<VehicleStatus> vehStatus;
    Ref<VehicleSource> vehicleSource;
    Ref<BoxCollider> boxSource;    // the source box sensors recognise the vehicle by
    Ref<NavMeshObstacle> obstacle; // while the parked vehicle carves the navigation mesh
    SlowUpdateProc verySlowUpdateProc{[this] { VerySlowUpdate(); }, DespawnCheckPeriod};
    RoutineHandle waterCheck;
    float waterDepth = -1000.0f; // the water surface under the vehicle
    float hitTimer = 1.0f;       // cool-down of small-object hit sounds
    int bodyMaterialIndex = -1;
    bool isTransformer = false;
};
