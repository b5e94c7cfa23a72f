/*
 * Turns damage to a vehicle into smoke, then fire, then a wreck and a blast. OnHit lets HitEntity
 * take the health and derives the smoke stage from the rounded share left; the critical stage
 * starts Burn, which sends its own damage back through OnHit every second. Death runs through
 * OnDieAction, which puts the wreck in place and leaves the rest to DeInitOnExplosion. The return
 * of the root object to its pool calls ResetOnVehicleReturn, so one status lives many lives, and
 * state that must not outlast a life has to be put back there.
 */
#include "game/vehicles/VehicleStatus.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/camera/IgnoreCollision.h"
#include "game/character/FactionsManager.h"
#include "game/character/Player.h"
#include "game/character/PlayerInteractionsManager.h"
#include "game/core/PoolManager.h"
#include "game/population/DriverStatus.h"
#include "game/population/EntityManager.h"
#include "game/vehicles/CarSpecific.h"
#include "game/vehicles/DestroyedCar.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/weapons/Explosion.h"
#include "game/weapons/SparksHitEffect.h"

static const bool vehicleStatusType = ComponentTypes::Register<VehicleStatus>("VehicleStatus");

namespace
{
// False for a hit without an owner, such as the burn's: dynamic_cast of a null pointer gives null.
bool IsThePlayer(const HitEntity* entity)
{
    return dynamic_cast<const Player*>(entity) != nullptr;
}

PoolManager* Pools()
{
    return FindInstance<PoolManager>({InstanceKind::Registered, MissingInstance::Null});
}
} // namespace

void VehicleStatus::Reflect(FieldVisitor& visitor)
{
    HitEntity::Reflect(visitor);
    visitor.Field("IsArmored", IsArmored);
    visitor.Field("AdditionalColliders", AdditionalColliders);
    visitor.Field("DestroyReplace", DestroyReplace);
    visitor.Field("DestroyOffset", DestroyOffset);
    visitor.Field("SmokePoint", SmokePoint);
    visitor.Field("CarSmokes", CarSmokes);
    visitor.Field("Explosion", Explosion);
    visitor.Field("ReplacementDestroyTime", ReplacementDestroyTime);
}

void VehicleStatus::OnEnable()
{
    // The parents are searched on the first enabling alone; later takes from the pool reuse the
    // answer.
    if (!enabledBefore)
    {
        enabledBefore = true;
        rootDrivableVehicle = GetComponentInParent<DrivableVehicle>();
        rootObject = rootDrivableVehicle ? &rootDrivableVehicle->GetGameObject() : nullptr;
    }
    // Keyed: a vehicle enabled twice between two takes still resets once when it goes back.
    if (PoolManager* pools = Pools())
        pools->AddBeforeReturnEvent(&RootObject(), *this, &VehicleStatus::ResetOnVehicleReturn);
}

void VehicleStatus::OnStart()
{
    Initialization(false);
}

void VehicleStatus::Initialization(bool setUpHealth)
{
    HitEntity::Initialization(setUpHealth);
    if (setUpHealth)
        UpdateSmokeState();
    if (!MainCollider)
        MainCollider = GetComponent<Collider>();
}

// Health is refilled before the smoke is updated: a full share of 1.0 gives the stage None, and
// smoke still on the car goes back. Clearing Dead and burned lets the next life die and catch fire
// anew.
void VehicleStatus::ResetOnVehicleReturn(GameObject&)
{
    Dead = false;
    burned = false;
    Health->Setup();
    EntityManager::Instance().Register(*this);
    UpdateSmokeState();
}

GameObject& VehicleStatus::RootObject()
{
    GameObject* root = rootObject.Get();
    return root ? *root : GetGameObject();
}

DrivableVehicle* VehicleStatus::GetRootVehicle()
{
    if (!rootDrivableVehicle)
        rootDrivableVehicle = GetComponentInParent<DrivableVehicle>();
    return rootDrivableVehicle.Get();
}

HitEntity* VehicleStatus::GetVehicleDriver()
{
    DrivableVehicle* vehicle = GetRootVehicle();
    return vehicle ? vehicle->CurrentDriver.Get() : nullptr;
}

// ---- damage, smoke and fire

double VehicleStatus::HealthProcent() const
{
    // The division is done in float before the cast, which decides the near halves: 75 of 100 is
    // exactly 0.75 and goes to the even 0.8, 25 of 100 goes to 0.2, but 35 of 100 falls just short
    // of 0.35 and gives 0.3.
    return Mathf::RoundHalfEven(double(Health->Current / Health->Max), 1);
}

SmokeState VehicleStatus::CalculateSmokeState(double fraction) const
{
    // The comparison is strict: a share of 0.5 is not above 0.5 and falls through to Medium. A
    // share of 0.0, which 4 of 100 rounds to, is above no rate and keeps the present stage.
    for (const auto& [rate, state] : SmokeRates)
        if (rate < fraction)
            return state;
    return currentSmokeState;
}

GameObject* VehicleStatus::GetCurrentSmoke(SmokeState state) const
{
    for (const Smoke& smoke : CarSmokes)
        if (smoke.SmokeState == state)
            return smoke.SmokeParticle.Get();
    return nullptr;
}

void VehicleStatus::UpdateSmokeState()
{
    Transform* point = SmokePoint.Get();
    // Leaves before the stage is touched. It stays None, so OnHit does not ignite a vehicle that
    // has no smoke point.
    if (!point)
        return;
    const SmokeState state = CalculateSmokeState(HealthProcent());
    if (state == currentSmokeState)
        return;
    // Kept even when the stage has no template or there is no pool: the fire depends on the stage,
    // not on a smoke object.
    currentSmokeState = state;
    ReturnSmoke();
    GameObject* prefab = GetCurrentSmoke(state);
    PoolManager* pools = Pools();
    if (!prefab || !pools)
        return;
    GameObject& smoke = pools->GetFromPool(*prefab);
    Transform& transform = smoke.GetTransform();
    transform.SetParent(point, false);
    transform.SetLocalPosition(Vector3::Zero);
    transform.SetLocalRotation(Quaternion::Identity);
    currentSmoke = &smoke;
    for (ParticleSystem* system : smoke.GetComponentsInChildren<ParticleSystem>())
    {
        currentSmokeParticleSystems.push_back(system);
        system->Play();
    }
}

void VehicleStatus::ReturnSmoke()
{
    GameObject* smoke = currentSmoke.Get();
    for (const Ref<ParticleSystem>& system : currentSmokeParticleSystems)
        if (ParticleSystem* present = system.Get())
            present->Stop();
    // Both members are emptied here, so a second call, as when the pool's reset follows
    // DeInitOnExplosion, finds nothing to give back.
    currentSmokeParticleSystems.clear();
    currentSmoke = nullptr;
    if (smoke)
        if (PoolManager* pools = Pools())
            pools->ReturnToPool(smoke);
}

void VehicleStatus::OnHit(DamageType damageType, HitEntity* owner, float damage, const Vector3& hitPos,
                          const Vector3& hitVector, float defenceReduction)
{
    PlayerInteractionsManager& interactions = PlayerInteractionsManager::Instance();
    DrivableVehicle* vehicle = GetRootVehicle();
    // Decided before the hit is applied: a fatal one runs the whole death inside HitEntity::OnHit,
    // which gets the driver out and pools the vehicle before it returns.
    const bool playersVehicle =
        interactions.inVehicle && vehicle && interactions.LastDrivableVehicle.Get() == vehicle;
    HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
    if (playersVehicle)
    {
        // The robot's own car form keeps the robot's health record: it neither smokes nor burns.
        const Player* player = interactions.Player();
        if (player && player->IsTransformer)
            return;
    }
    // After a death that pooled the vehicle the health read here is full again, so the stage is
    // None and nothing ignites.
    UpdateSmokeState();
    // Asked at each hit, not just when the stage changes: a car repaired so little that it is
    // still critical catches fire again at the next hit.
    if (currentSmokeState == SmokeState::Critical)
        IgniteCar();
    if (!playersVehicle && IsThePlayer(owner))
        WorsenRelations();
}

void VehicleStatus::SpecifficEffect(const Vector3& hitPos)
{
    if (SparksHitEffect* sparks = SparksHitEffect::Instance())
        sparks->Emit(hitPos);
}

void VehicleStatus::WorsenRelations()
{
    HitEntity* driver = GetVehicleDriver();
    if (!driver)
        return;
    if (FactionsManager::Exists())
        FactionsManager::Instance().PlayerAttackHuman(driver);
    else
        Log::Error("FactionsManager is not initialized: the attack on the driver of '",
                   RootObject().GetName(), "' is no crime");
}

void VehicleStatus::IgniteCar()
{
    if (!GetGameObject().IsActiveInHierarchy() || burned)
        return;
    // Marked before the routine starts. Burn's first hit falls at once and its OnHit comes back
    // here with the stage still critical; without the mark, fires would start inside one another
    // without end. A car shot down to 21 is therefore at 11 when IgniteCar returns.
    burned = true;
    if (DrivableVehicle* vehicle = GetRootVehicle())
        if (VehicleController* controller = vehicle->GetController())
            controller->DisableEngine();
    burning = StartRoutine(Burn());
}

Routine VehicleStatus::Burn()
{
    // Ends with the status object: a burning car taken back by its pool burns no more.
    while (true)
    {
        const Transform& transform = GetTransform();
        OnHit(DamageType::Instant, nullptr, BurnDamage, transform.GetPosition(), transform.GetUp(), 0.0f);
        co_await Wait::Seconds(1.0f);
    }
}

// Puts a fire out whatever the amount, and the engine comes back with it. A car at 15 of 100
// repaired by 50 has 65, a share of 0.6 and the stage Low.
void VehicleStatus::Repair(float amount)
{
    Health->Change(amount);
    UpdateSmokeState();
    if (!burned)
        return;
    if (DrivableVehicle* vehicle = GetRootVehicle())
        if (VehicleController* controller = vehicle->GetController())
            controller->EnableEngine();
    StopRoutine(burning);
    burned = false;
}

// ---- death

void VehicleStatus::OnDie()
{
    OnDieAction(false);
}

void VehicleStatus::OnDieAction(bool notDie)
{
    if (notDie)
        return;
    HitEntity* owner = LastHitOwner.Get();
    if (HitEntity* driver = GetVehicleDriver())
    {
        // The killer is passed on before the driver dies, so that his death too is laid to whoever
        // destroyed the vehicle.
        driver->LastHitOwner = owner;
        if (IsThePlayer(owner) && FactionsManager::Exists())
            FactionsManager::Instance().CommitedACrime();
        driver->Die(owner);
    }
    HitEntity::OnDie();
    GameObject* wreckPrefab = DestroyReplace.Get();
    // This member hides the class of the same name inside these methods, hence ::Explosion for the
    // blast below.
    GameObject* blastPrefab = Explosion.Get();
    PoolManager* pools = Pools();
    // Lacking a template or the pool, the vehicle stays where it is, dead but active.
    if (!wreckPrefab || !blastPrefab || !pools)
        return;

    const Transform& root = RootObject().GetTransform();
    const Vector3 position = root.GetPosition();
    // The offset is not turned with the vehicle: at (5, 0, 2) with an offset of (0, 0.5, 0) the
    // wreck appears at (5, 0.5, 2) whatever the heading.
    GameObject& wreck = pools->GetFromPool(*wreckPrefab, position + DestroyOffset, root.GetRotation());
    destroyedObject = &wreck;
    if (Rigidbody* body = wreck.GetComponent<Rigidbody>())
    {
        body->AddForce(Vector3::Up * DeadVelocity, ForceMode::Force);
        body->AddForce(LastHitVector * LastDamage, ForceMode::Force);
        const Vector3 spin(random->Range(-WreckTorque, WreckTorque), random->Range(-WreckTorque, WreckTorque),
                           random->Range(-WreckTorque, WreckTorque));
        body->AddTorque(spin, ForceMode::Force);
    }
    // A DestroyedCar sees to its own return after the delay; a wreck without one is left to the
    // pool's timer.
    if (DestroyedCar* destroyed = wreck.GetComponent<DestroyedCar>())
    {
        destroyed->Init();
        destroyed->DeInitWithDelay(ReplacementDestroyTime);
    }
    else
        pools->ReturnToPoolWithDelay(&wreck, ReplacementDestroyTime);
    ::Explosion::SetOff(*blastPrefab, position, owner, {&wreck, &GetGameObject()});
    // Comes last, because it pools the vehicle and so resets this status.
    DeInitOnExplosion();
}

// Clears the vehicle before its root goes back, since what is still a child then would go with it:
// first the driver and the controller, then the detailed model and the smoke, then a player
// inside.
void VehicleStatus::DeInitOnExplosion()
{
    DrivableVehicle* vehicle = GetRootVehicle();
    if (vehicle)
    {
        vehicle->GetOut();
        vehicle->DeInit();
    }
    GameObject& root = RootObject();
    PoolManager* pools = Pools();
    if (pools)
        if (CarSpecific* model = root.GetComponentInChildren<CarSpecific>())
            pools->ReturnToPool(model);
    ReturnSmoke();
    if (Player* player = root.GetComponentInChildren<Player>())
    {
        const Vector3 left = -root.GetTransform().GetRight();
        Transform& body = player->GetTransform();
        // He keeps his place in the world as he is unparented, then is moved one unit to the
        // vehicle's left, and dies there, outside the object about to be pooled.
        body.SetParent(nullptr, true);
        body.SetPosition(body.GetPosition() + left);
        player->Die();
        if (!player->IsTransformer)
            if (GameObject* ragdoll = player->GetCurrentRagdoll())
                for (Rigidbody* part : ragdoll->GetComponentsInChildren<Rigidbody>())
                    part->AddForce(left * CorpseVelocityPower);
        PlayerInteractionsManager::Instance().ResetGetInOutButtons();
    }
    if (pools)
        pools->ReturnToPool(&root);
}

// ---- the camera's pass-through

void VehicleStatus::SetCameraIgnoreCollision()
{
    AddIgnoreMarker(GetGameObject());
    for (const Ref<Collider>& collider : AdditionalColliders)
        if (Collider* present = collider.Get())
            AddIgnoreMarker(present->GetGameObject());
    // A vehicle that goes back to its pool while driven (a wreck, a despawn) must not keep them.
    if (DrivableVehicle* vehicle = GetRootVehicle())
        if (PoolManager* pools = Pools())
            pools->AddBeforeReturnEvent(&vehicle->GetGameObject(), *this, &VehicleStatus::OnVehicleReturned);
}

void VehicleStatus::AddIgnoreMarker(GameObject& object)
{
    ignoreCollisionsInstance.push_back(&object.AddComponent<IgnoreCollision>());
}

void VehicleStatus::RemoveCameraIgnoreCollision()
{
    // A marker may have gone with its object; its Ref then gives null. Emptying the list makes a
    // second call do nothing.
    for (const Ref<IgnoreCollision>& marker : ignoreCollisionsInstance)
        if (IgnoreCollision* present = marker.Get())
            Object::Destroy(*present);
    ignoreCollisionsInstance.clear();
}

void VehicleStatus::OnVehicleReturned(GameObject&)
{
    RemoveCameraIgnoreCollision();
}
