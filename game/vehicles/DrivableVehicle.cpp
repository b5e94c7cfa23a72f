/*
 * Carries a vehicle between parked and driven. Drive borrows a controller from the pool, attaches
 * it and hides the simple model; GetOut detaches it and lets it wind down, and OnControllerDone
 * gives it back, so the controller reference is what tells the two states apart. Each fixed step
 * reads the water and the ground, while WaterCheck decides at its own pace whether the vehicle is
 * too deep. Contacts pass through OnContact to sounds and then to damage, both sorted by layer
 * numbers that OnCreate has looked up.
 */
#include "game/vehicles/DrivableVehicle.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/character/Player.h"
#include "game/character/PlayerInteractionsManager.h"
#include "game/core/GameManager.h"
#include "game/core/PointSoundManager.h"
#include "game/core/PoolManager.h"
#include "game/core/SectorManager.h"
#include "game/population/TrafficDriver.h"
#include "game/quests/GameEventManager.h"
#include "game/vehicles/CarTransformer.h"
#include "game/vehicles/DummyDriver.h"
#include "game/vehicles/VehicleSource.h"
#include "game/vehicles/VehicleStatus.h"

#include <array>
#include <cmath>
#include <stdexcept>

static const bool drivableVehicleType = ComponentTypes::Register<DrivableVehicle>("DrivableVehicle");

// Zero is the value LookUp takes for not yet known, so after a reset the next vehicle created asks
// the layer table again.
static const bool layerNumbersReset = StaticReset::Register([] {
    DrivableVehicle::chatacterLayerNumber = 0;
    DrivableVehicle::smallDynamicLayerNumber = 0;
    DrivableVehicle::terrainLayerNumber = 0;
    DrivableVehicle::complexStaticObjectLayerNumber = 0;
    DrivableVehicle::staticObjectLayerNumber = 0;
    DrivableVehicle::bigDynamicLayerNumber = 0;
    DrivableVehicle::defaultLayerNumber = 0;
    DrivableVehicle::WaterLayerNumber = 0;
});

// One metre per second is 3600 metres an hour: 10 m/s reads as 36 km/h.
constexpr float MetresPerSecondToKmh = 3.6f;
constexpr float SmallBodyMass = 5.0f;    // kg: lighter loose bodies thud like a person, not like a crate
constexpr float HitSoundCooldown = 1.0f; // counted down at twice the game's pace
constexpr float DrowningDamageCounter = 1.0f;

namespace
{
// Asks the table only while the number is still 0. The numbers are shared by all vehicles, so
// later ones find them filled in; a layer whose number really is 0 is just asked for again.
void LookUp(int& layer, const char* name)
{
    if (layer == 0)
        layer = LayerTable::Project().NameToLayer(name);
}

// Null when no pool manager is registered, so callers test the result before they borrow or return
// anything.
PoolManager* Pools()
{
    return FindInstance<PoolManager>({InstanceKind::Registered, MissingInstance::LogAndNull});
}

// Null when there is no event manager; the caller then skips its event and carries on with the
// rest.
IEvent* GameEvents()
{
    if (!GameEventManager::Exists())
    {
        Log::Error("GameEventManager is not initialized: a vehicle event goes unheard");
        return nullptr;
    }
    return &GameEventManager::Instance().Event;
}
} // namespace

void DrivableVehicle::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("VehicleSubstrateColider", VehicleSubstrateColider);
    visitor.Field("Wheels", Wheels);
    visitor.Field("VehicleControllerPrefab", VehicleControllerPrefab);
    visitor.Field("VehicleSpecificPrefab", VehicleSpecificPrefab);
    visitor.Field("ToSitPositionLerpTic", ToSitPositionLerpTic);
    visitor.Field("SoundsPrefab", SoundsPrefab);
    visitor.Field("SimpleModel", SimpleModel);
    visitor.Field("BodyRenderers", BodyRenderers);
    visitor.Field("BodyMaterials", BodyMaterials);
    visitor.Field("Tuning", Tuning);
    visitor.Field("Acceleration", Acceleration);
    visitor.Field("MaxSpeed", MaxSpeed);
    visitor.Field("DamagePerSpeed", DamagePerSpeed);
    visitor.Field("SpeedForImpact", SpeedForImpact);
    visitor.Field("DamagingFromCollision", DamagingFromCollision);
    visitor.Field("VehiclePoints", VehiclePoints);
    visitor.Field("CameraTarget", CameraTarget);
    visitor.Field("WaterSensor", waterSensor);
    visitor.Field("MaxAcceptableWaterHigh", MaxAcceptableWaterHigh);
    visitor.Field("ExitRightMinDistance", ExitRightMinDistance);
    visitor.Field("ExitLeftMinDistance", ExitLeftMinDistance);
    visitor.Field("ExitUpMinDistance", ExitUpMinDistance);
}

void DrivableVehicle::LookUpLayers()
{
    LookUp(chatacterLayerNumber, "Character");
    LookUp(smallDynamicLayerNumber, "SmallDynamic");
    LookUp(terrainLayerNumber, "Terrain");
    LookUp(complexStaticObjectLayerNumber, "ComplexStaticObject");
    LookUp(staticObjectLayerNumber, "SimpleStaticObject");
    LookUp(bigDynamicLayerNumber, "BigDynamic");
    LookUp(defaultLayerNumber, "Default");
    LookUp(WaterLayerNumber, "Water");
}

// Sets up what stays the same over the object's whole life; what has to be renewed for each use
// belongs to Init.
void DrivableVehicle::OnCreate()
{
    LookUpLayers();
    AnimateGetInOut = true;
    // Inactive children are searched too. The source learns its owner here, and its box is kept
    // for AddObstacle to measure.
    if (VehicleSource* source = GetComponentInChildren<VehicleSource>(true))
    {
        vehicleSource = source;
        source->SetOwner(*this);
        boxSource = source->SourceCollider();
    }
    // IsAbleToEnter refuses such a vehicle whatever its speed.
    isTransformer = GetComponent<CarTransformer>() != nullptr;
}

void DrivableVehicle::Init()
{
    // Tested before anything is changed, so a throw leaves the vehicle as it was.
    if (!VehicleControllerPrefab)
        throw std::runtime_error(GetName() + " DrivableVehicle is missing VehicleControllerPrefab");
    if (VehicleStatus* status = GetVehicleStatus())
        status->Initialization(true);
    ApplyCenterOfMass(VehiclePoints.CenterOfMass.Get());
    ChangeBodyColor(BodyRenderers);
    // A sensor named by the template wins; one found among the children is remembered and not
    // searched for again.
    if (!waterSensor)
        waterSensor = GetComponentInChildren<WaterSensor>(true);
    if (WaterSensor* sensor = waterSensor.Get())
        sensor->Init();
}

// Ends the vehicle's use at once: the controller goes straight to the pool without the wind-down
// that GetOut gives it, and obstacle and water sensor are cleared for the next use.
void DrivableVehicle::DeInit()
{
    AnimateGetInOut = true;
    if (VehicleController* present = controller.Get())
        if (PoolManager* pools = Pools())
            pools->ReturnToPool(present);
    controller = nullptr;
    RemoveObstacle();
    if (WaterSensor* sensor = waterSensor.Get())
        sensor->Reset();
}

void DrivableVehicle::OnEnable()
{
    StopVehicle();
    // The handle is kept so that OnDisable can stop the loop; otherwise each return from the pool
    // could leave one more running.
    waterCheck = StartRoutine(WaterCheck());
}

void DrivableVehicle::OnDisable()
{
    StopRoutine(waterCheck);
}

Routine DrivableVehicle::WaterCheck()
{
    while (true)
    {
        const Transform& transform = GetTransform();
        // waterDepth is the world height of the water's surface, not a depth. It is compared with
        // a point along the vehicle's own up axis: at height 2 with a limit of 1, an upright
        // vehicle is deep once the surface passes 3, an overturned one once it passes 1.
        DeepInWater = waterDepth > (transform.GetPosition() + transform.GetUp() * MaxAcceptableWaterHigh).y;
        co_await Wait::Seconds(WaterCheckPeriod);
    }
}

void DrivableVehicle::OnFixedUpdate()
{
    verySlowUpdateProc.ProceedOnFixedUpdate();
    // Falls by 0.04 in a step of 0.02 s, so a cooldown of 1 is over after about half a second. It
    // stops soon after -1, since the sounds only ask whether it is below zero.
    if (hitTimer > -1.0f)
        hitTimer -= 2.0f * Time::FixedDeltaTime();
    WaterSensor* sensor = waterSensor.Get();
    // Without a sensor waterDepth keeps its last value.
    if (sensor)
        waterDepth = sensor->CurrWaterSurfaceHeight();
    // Runs on every fixed step for as long as the driver stays under, so both the damage and the
    // event repeat.
    if (sensor && sensor->InWater() && DeepInWater)
        if (DriverStatus* driver = CurrentDriver.Get())
        {
            driver->Drowning(waterDepth, DrowningDamageCounter);
            if (IEvent* events = GameEvents())
                events->VehicleDrawingEvent(*this);
        }
    // Comes after the drowning above because it clears CurrentDriver: in the step that throws the
    // dummy out, his status can still take its damage.
    if (DeepInWater)
        if (::DummyDriver* dummy = DummyDriver.Get())
        {
            dummy->DropRagdoll(nullptr, Vector3::Zero, false, true, waterDepth);
            CurrentDriver = nullptr;
            ClearStatusFaction();
        }
    // Virtual: a car looks at its wheels here, so OnGround is fresh after every fixed step.
    CheckLocationOnGround();
}

// Clears away a vehicle left outside the active sectors. Without a sector manager, or with a
// traffic driver aboard, it stays.
void DrivableVehicle::VerySlowUpdate()
{
    SectorManager* sectors = FindInstance<SectorManager>({InstanceKind::Registered, MissingInstance::Null});
    if (!sectors || sectors->IsInActiveSector(GetTransform().GetPosition()) ||
        GetComponentInChildren<TrafficDriver>())
        return;
    // Looked up without the log message of Pools, since going without a pool has its own way out
    // below.
    PoolManager* pools = FindInstance<PoolManager>({InstanceKind::Registered, MissingInstance::Null});
    if (pools && pools->ReturnToPool(&GetGameObject()))
        return;
    if (GameManager::ShowDebugs)
        Log::Info("Shouldn't happen: Vehicle Destroy on DrivableVehicle");
    // Reached only when there is no pool manager or the pool did not take the vehicle back.
    Object::Destroy(GetGameObject());
}

bool DrivableVehicle::IsAbleToEnter()
{
    Rigidbody* body = GetMainRigidbody();
    // A vehicle without a rigidbody counts as standing still.
    float speed = body ? body->GetVelocity().Magnitude() : 0.0f;
    return speed < MaxSpeedToEnter && !isTransformer;
}

bool DrivableVehicle::PointOnTheLeft(const Vector3& point)
{
    const Transform& transform = GetTransform();
    Vector3 position = transform.GetPosition();
    Vector3 right = transform.GetRight();
    return Vector3::Distance(point, position + right) < Vector3::Distance(point, position - right);
}

// Turns a parked vehicle into a driven one. Nothing happens if it already has a controller, names
// no template or finds no pool, and these tests come before the first change so that a refusal
// leaves it parked as it was.
void DrivableVehicle::Drive(Player& driver)
{
    if (!VehicleControllerPrefab || controller)
        return;
    PoolManager* pools = Pools();
    if (!pools)
        return;
    // The wheels have to be on before the controller is initialised, as it takes over a vehicle
    // that stands on them.
    ChangeSubstrate(false);
    // The status is still unknown only if nothing has asked for it before; then it gets its
    // initialisation here, while one already in use keeps its state.
    if (!vehStatus)
        if (VehicleStatus* status = GetVehicleStatus())
            status->Initialization(true);
    // Both settings last as long as the drive; GetOut takes them back.
    if (VehicleStatus* status = vehStatus.Get())
    {
        status->SetCameraIgnoreCollision();
        status->Faction = driver.Faction;
    }
    if (Rigidbody* body = GetMainRigidbody())
        body->SetVelocity(Vector3::Zero);

    GameObject& copy = pools->GetFromPool(*VehicleControllerPrefab.Get());
    // Tied to the controller's copy, so the simple model comes back when this controller goes to
    // the pool and not when the driver steps out.
    pools->AddBeforeReturnEvent(&copy, *this, &DrivableVehicle::ShowSimpleModel);
    // Attached with a zero position and no rotation, so the controller's object coincides with the
    // vehicle whatever pose it had in the pool.
    copy.GetTransform().SetParent(&GetTransform(), false);
    copy.GetTransform().SetLocalPosition(Vector3::Zero);
    copy.GetTransform().SetLocalRotation(Quaternion::Identity);
    if (VehicleController* taken = copy.GetComponent<VehicleController>())
    {
        // Set before Init, so that anything Init asks of the vehicle already finds it driven.
        controller = taken;
        taken->Init(*this);
    }
    else
        Log::Error("DrivableVehicle on '", GetName(), "': the controller template '",
                   VehicleControllerPrefab.Get()->GetName(), "' has no VehicleController");

    if (GameObject* model = SimpleModel.Get())
        model->SetActive(false);
    // The traffic driver has no more say once the player drives; while he was aboard he also kept
    // VerySlowUpdate from clearing the vehicle away.
    if (TrafficDriver* traffic = GetComponentInChildren<TrafficDriver>())
        pools->ReturnToPool(traffic);
    // Sent after the swap, so that listeners find the new controller in place and the simple model
    // hidden.
    if (IEvent* events = GameEvents())
        events->GetIntoVehicleEvent(*this);
    AnimateGetInOut = true;
}

void DrivableVehicle::ShowSimpleModel(GameObject&)
{
    if (controller) // driven again before the last controller was done with
        return;
    if (GameObject* model = SimpleModel.Get())
        model->SetActive(true);
}

// Ends the drive in two parts: driver, controller reference and faction are cleared at once, while
// the controller itself goes back only when it reports that it is done.
void DrivableVehicle::GetOut()
{
    CurrentDriver = nullptr;
    if (VehicleController* present = controller.Get())
    {
        oldController = present;
        // Cleared before the controller winds down, so the vehicle counts as free and Drive can
        // already take a new controller.
        controller = nullptr;
        // The callback may come later, when either object could be gone, so it holds references it
        // can test instead of bare pointers.
        Ref<DrivableVehicle> self = this;
        Ref<VehicleController> leaving = present;
        present->DeInit([self, leaving] {
            if (DrivableVehicle* vehicle = self.Get())
                vehicle->OnControllerDone(leaving.Get());
        });
    }
    if (VehicleStatus* status = GetVehicleStatus())
    {
        status->RemoveCameraIgnoreCollision();
        status->Faction = ::Faction::NoneFaction;
    }
}

// The last part of GetOut, called by the leaving controller. If Drive has meanwhile taken another,
// only the leaving one goes back to the pool and the new one is left alone.
void DrivableVehicle::OnControllerDone(VehicleController* leaving)
{
    // A driver who got back in while the door was still closing keeps the wheels.
    if (!controller)
        ChangeSubstrate(true);
    if (leaving)
        if (PoolManager* pools = Pools())
            pools->ReturnToPool(leaving);
    // After a quick second exit oldController may already name a later controller, which must not
    // be forgotten here.
    if (oldController.Get() == leaving)
        oldController = nullptr;
    if (IEvent* events = GameEvents())
        events->GetOutVehicleEvent(*this);
}

// The side rays start at the vehicle's middle, inside its own body: whether a ray starting inside a
// shape of several boxes meets it is left to the rounding of the physics, so the body itself is
// looked past and only what stands beside the vehicle blocks its door.
bool DrivableVehicle::SomethingElseOnRay(const Vector3& origin, const Vector3& direction, float length,
                                         std::uint32_t mask) const
{
    std::array<RaycastHit, 8> hits;
    const int count = Physics::RaycastNonAlloc(origin, direction, hits, length, mask);
    // A collider that belongs to no vehicle has no such parent, and null differs from this, so
    // walls and posts block as well as other vehicles.
    for (int i = 0; i < count; ++i)
        if (const Collider* hit = hits[i].collider; hit && hit->GetComponentInParent<DrivableVehicle>() != this)
            return true;
    return false;
}

// Casts one ray sideways from half the vehicle's height, as far as that side's exit distance: a
// height of 1.6 puts the start 0.8 above the vehicle's position. The height comes from the
// detailed model's template, or from a default without one.
bool DrivableVehicle::SideBlocked(std::uint32_t mask, bool right) const
{
    const Transform& transform = GetTransform();
    const float height =
        VehicleSpecificPrefab ? VehicleSpecificPrefab->MaxHeight : VehicleSpecific::DefaultMaxHeight;
    const Vector3 origin = transform.GetPosition() + transform.GetUp() * (height * 0.5f);
    return right ? SomethingElseOnRay(origin, transform.GetRight(), ExitRightMinDistance, mask)
                 : SomethingElseOnRay(origin, -transform.GetRight(), ExitLeftMinDistance, mask);
}

bool DrivableVehicle::IsDoorSideBlocked(std::uint32_t mask, const Vector3& door) const
{
    const Transform& transform = GetTransform();
    // The sign of the dot product gives the side: a door 1 m to the right gives 1, one to the left
    // -1. A door exactly in the middle counts as right.
    return SideBlocked(mask, Vector3::Dot(door - transform.GetPosition(), transform.GetRight()) >= 0.0f);
}

// Chooses where the driver gets out: left if that is free, otherwise right, otherwise above the
// vehicle. offset is written in every case; the result is false only for the left side, so true
// means that the usual exit was given up, not that there is no way out.
bool DrivableVehicle::IsDoorBlockedOffset(std::uint32_t mask, Transform*, Vector3& offset,
                                          bool horizontalCheckOnly)
{
    const Vector3 right = GetTransform().GetRight();
    const bool left = SideBlocked(mask, false);
    bool down = false;
    if (!horizontalCheckOnly)
    {
        // The player's own capsule, not the seat's transform: the seat sits inside the cabin.
        Player* player = PlayerInteractionsManager::Instance().Player();
        if (CapsuleCollider* capsule = player ? player->GetComponent<CapsuleCollider>() : nullptr)
        {
            const Transform& body = capsule->GetTransform();
            Vector3 top =
                body.GetPosition() + capsule->GetCenter() + body.GetUp() * (capsule->GetHeight() * 0.5f);
            // Cast from the top of the capsule downwards over a share of its height. A hit rules
            // out the left exit just as a blocked side does.
            down = Physics::Raycast(top, -body.GetUp(), ExitDownRayShare * capsule->GetHeight(), mask);
        }
    }
    if (!left && !down)
    {
        offset = -right * ExitLeftMinDistance;
        return false;
    }
    // Tested only now, so the second side ray is spared whenever the left exit is good.
    if (SideBlocked(mask, true))
        offset = Vector3::Up * ExitUpMinDistance;
    else
        offset = right * ExitRightMinDistance;
    return true;
}

void DrivableVehicle::OnContact(const Collision& collision)
{
    // Sounds come first and for any contact; the follow-up for the vehicle's kind runs only if the
    // impact was hard enough to count as damage.
    PlayContactSounds(collision);
    if (ApplyCollisionDamage(collision))
        OnCollisionSpecific(collision);
}

void DrivableVehicle::PlayContactSounds(const Collision& collision)
{
    if (collision.contacts.empty() || !collision.collider)
        return;
    // A body may have its colliders on child objects, so the layer is taken from the object that
    // carries the rigidbody, if there is one.
    const GameObject& other =
        collision.rigidbody ? collision.rigidbody->GetGameObject() : collision.collider->GetGameObject();
    const int layer = other.GetLayer();
    // Wheels and underside touch the ground all the time, so terrain makes no sound.
    if (layer == terrainLayerNumber)
        return;
    const ContactPoint& contact = collision.contacts[0];
    // Only the speed along the contact normal counts: scraping along a wall at 20 m/s while
    // closing in at 1 m/s gives 1, a head-on hit at 10 gives 10.
    const float s = std::fabs(Vector3::Dot(collision.relativeVelocity, contact.normal));
    PointSoundManager* sounds = nullptr;
    // The sound manager is looked up at the first sound needed, so the many contacts that stay
    // silent cost no search.
    auto play = [&](TypeOfSound type) {
        if (!sounds)
            sounds = PointSoundManager::Instance();
        if (sounds)
            sounds->PlaySoundAtPoint(contact.point, type);
    };
    // Below the strong-hit speed the caller's own sound is played, from it upwards the same heavy
    // one for all. Particles need a controller, so a parked vehicle throws none.
    auto crash = [&](TypeOfSound soft) {
        play(s < relativeSpeedForStrongHit ? soft : TypeOfSound::StrongCarHit);
        if (VehicleController* present = controller.Get())
            present->Particles(collision);
    };

    if (layer == chatacterLayerNumber)
    {
        if (s > relativeSpeedForHitSmallDynamic)
        {
            const Player* player = PlayerInteractionsManager::Instance().Player();
            // A player in robot form is hit with the sound of metal, anyone else with that of a
            // body.
            bool robot = other.CompareTag("Player") && player && player->IsTransformer;
            play(robot ? TypeOfSound::CarHitCar : TypeOfSound::CarHitHuman);
        }
    }
    else if (layer == staticObjectLayerNumber || layer == complexStaticObjectLayerNumber)
        crash(TypeOfSound::CarHit);
    else if ((layer == bigDynamicLayerNumber && s > relativeSpeedForHitSmallDynamic) ||
             layer == defaultLayerNumber)
        crash(TypeOfSound::CarHitCar);
    else if (layer == smallDynamicLayerNumber && s > relativeSpeedForHitBigDynamic)
    {
        if (collision.rigidbody)
        {
            // Loose bodies of 5 kg or more stay silent here. The cooldown keeps a light one that
            // bounces along the vehicle from sounding at each touch.
            if (collision.rigidbody->GetMass() < SmallBodyMass && hitTimer < 0.0f)
            {
                play(TypeOfSound::CarHitHuman);
                hitTimer = HitSoundCooldown;
            }
        }
        else if (hitTimer < 0.0f)
        {
            // Shares its cooldown with the light bodies above, so a row of small things gives one
            // sound at a time.
            hitTimer = HitSoundCooldown;
            crash(TypeOfSound::CarHit);
        }
    }
}

// Turns the impact into damage for the vehicle that was hit or for this one, and returns whether
// the speed limit was reached, even if nobody was there to be hurt.
bool DrivableVehicle::ApplyCollisionDamage(const Collision& collision)
{
    if (collision.contacts.empty() || !collision.collider)
        return false;
    const ContactPoint& contact = collision.contacts[0];
    // The engine's normal may point either way across a pair; a crash hurts by its size, never heals.
    const float impact = std::fabs(Vector3::Dot(collision.relativeVelocity, contact.normal));
    if (impact < SpeedForImpact)
        return false;
    // The whole impact counts, not just the part above the limit: with a limit of 5 and 2 damage
    // per unit, an impact of 4 does nothing and one of 12 does 24.
    const float damage = impact * DamagePerSpeed;
    // The driver is named as the cause of the hit; the pointer is null when nobody sits at the
    // wheel.
    HitEntity* owner = CurrentDriver.Get();
    GameObject& other = collision.collider->GetGameObject();
    const int layer = other.GetLayer();
    if (layer == bigDynamicLayerNumber)
    {
        // The status may sit below the collider's object or above it, so both ways are searched.
        VehicleStatus* hit = other.GetComponentInChildren<VehicleStatus>();
        if (!hit)
            hit = other.GetComponentInParent<VehicleStatus>();
        if (hit)
            hit->OnHit(DamageType::Collision, owner, damage, contact.point,
                       (contact.point - GetTransform().GetPosition()).Normalized(), 0.0f);
    }
    // This vehicle is hurt only by scenery and ground, and only if its settings allow it; a crash
    // with another vehicle costs it nothing here.
    if (DamagingFromCollision && (layer == complexStaticObjectLayerNumber ||
                                  layer == staticObjectLayerNumber || layer == terrainLayerNumber))
        if (VehicleStatus* own = GetVehicleStatus())
            own->OnHit(DamageType::Collision, owner, damage, contact.point, contact.normal.Normalized(),
                       0.0f);
    return true;
}

Vector3 DrivableVehicle::GetExitPosition(bool toLeft)
{
    // Entry 0 serves the right side and entry 1 the left. A short list or an empty entry falls
    // through to the vehicle's own position, so there is always a place to get out.
    std::size_t entry = toLeft ? 1 : 0;
    const auto& entries = VehiclePoints.EnterFromPositions;
    if (entry < entries.size())
        if (Transform* point = entries[entry].Get())
            return point->GetPosition();
    Log::Error("DrivableVehicle on '", GetName(), "': no entry point ", entry,
               ", exiting at the vehicle itself");
    return GetTransform().GetPosition();
}

void DrivableVehicle::StopVehicle()
{
    // The wheel set is switched off while parked, and its brakes must hold when it comes back on.
    for (WheelCollider* wheel : GetGameObject().GetComponentsInChildren<WheelCollider>(true))
        wheel->brakeTorque = BrakeTorqueOnStart;
}

// Makes other agents path around the vehicle. At most one obstacle exists at a time, and false
// means that one was already there.
bool DrivableVehicle::AddObstacle()
{
    if (obstacle)
        return false;
    NavMeshObstacle& added = GetGameObject().AddComponent<NavMeshObstacle>();
    if (BoxCollider* box = boxSource.Get())
    {
        // The box sits on a child of its own; the obstacle measures in the vehicle's space.
        const Transform& boxTransform = box->GetTransform();
        added.SetCenter(GetTransform().InverseTransformPoint(boxTransform.TransformPoint(box->GetCenter())));
        // Turning a size between spaces can flip its signs: a box of 2 by 1 by 4 turned half round
        // comes out as -2, 1, -4, hence the absolute values below.
        Vector3 size = GetTransform().InverseTransformVector(boxTransform.TransformVector(box->GetSize()));
        added.SetSize({std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)});
    }
    // Carving cuts the shape out of the navigation mesh, so paths are planned around it and agents
    // do not merely steer aside.
    added.SetCarving(true);
    obstacle = added;
    return true;
}

void DrivableVehicle::RemoveObstacle()
{
    if (NavMeshObstacle* present = obstacle.Get())
        Object::Destroy(*present);
    obstacle = nullptr;
}

// Seats a dummy and makes his status the current driver's. A null dummy changes nothing, so this
// cannot be used to empty the seat.
void DrivableVehicle::SetDummyDriver(::DummyDriver* driver)
{
    if (!driver)
        return;
    DummyDriver = driver;
    CurrentDriver = driver->DriverStatus;
    // When the dummy goes back to his pool the vehicle hears of it and drops its references to
    // him.
    if (PoolManager* pools = Pools())
        pools->AddBeforeReturnEvent(driver, *this, &DrivableVehicle::OnDummyDriverReturned);
}

void DrivableVehicle::OnDummyDriverReturned(GameObject&)
{
    DummyDriver = nullptr;
    // The player who took this vehicle sits in the seat now; his status stays.
    if (PlayerInteractionsManager::Instance().LastDrivableVehicle.Get() == this)
        return;
    CurrentDriver = nullptr;
    ClearStatusFaction();
}

// Forgets the driver's status and side but leaves the DummyDriver reference as it is.
void DrivableVehicle::ResetDriver()
{
    CurrentDriver = nullptr;
    ClearStatusFaction();
}

void DrivableVehicle::ClearStatusFaction()
{
    if (VehicleStatus* status = GetVehicleStatus())
        status->Faction = ::Faction::NoneFaction;
}

// Exactly one of the two sets is active: the wheels for driving, the plain collider for standing.
// If either is missing nothing is switched, so the vehicle never ends up with neither.
void DrivableVehicle::ChangeSubstrate(bool isSubstrate)
{
    GameObject* wheels = Wheels.Get();
    GameObject* substrate = VehicleSubstrateColider.Get();
    if (!wheels || !substrate)
        return;
    wheels->SetActive(!isSubstrate);
    substrate->SetActive(isSubstrate);
}

void DrivableVehicle::ApplyCenterOfMass(Transform* point)
{
    Rigidbody* body = GetMainRigidbody();
    if (!body)
        return;
    // A template scaled up keeps its balance: the point is authored in the unscaled model.
    if (point)
        body->SetCenterOfMass(Vector3::Scale(point->GetLocalPosition(), GetTransform().GetLocalScale()));
    // Comes after the centre is set, so that the inertia is worked out for the new one.
    body->ResetInertiaTensor();
}

void DrivableVehicle::ChangeBodyColor(const std::vector<Ref<Renderer>>& renderers)
{
    if (!Tuning || BodyMaterials.empty())
        return;
    // An index within the list is kept, so the vehicle has the same colour each time it is
    // painted; one outside it is drawn at random.
    if (bodyMaterialIndex < 0 || bodyMaterialIndex >= static_cast<int>(BodyMaterials.size()))
        bodyMaterialIndex = Random::Global().Range(0, static_cast<int>(BodyMaterials.size()));
    Material& paint = BodyMaterials[static_cast<std::size_t>(bodyMaterialIndex)].Get();
    for (const Ref<Renderer>& entry : renderers)
    {
        Renderer* renderer = entry.Get();
        if (!renderer)
            continue;
        std::vector<Material*> materials = renderer->GetSharedMaterials();
        // With a single slot there is no choice, so the paint goes on whatever the material is
        // called.
        if (materials.size() <= 1)
        {
            renderer->SetSharedMaterial(&paint);
            continue;
        }
        // Searched from the back, and only the first match is replaced: of Glass, Body_Red and
        // Chrome the middle one gets the paint. A renderer without such a name keeps its
        // materials.
        for (auto slot = materials.rbegin(); slot != materials.rend(); ++slot)
            if (*slot && (*slot)->GetName().starts_with("Body"))
            {
                *slot = &paint;
                renderer->SetSharedMaterials(materials);
                break;
            }
    }
}

// Searches the children, inactive ones too, until a status is found and then keeps it. Drive reads
// the kept reference directly to learn whether it was ever asked for.
VehicleStatus* DrivableVehicle::GetVehicleStatus()
{
    if (!vehStatus)
        vehStatus = GetComponentInChildren<VehicleStatus>(true);
    return vehStatus.Get();
}

bool DrivableVehicle::DriverIsVulnerable()
{
    VehicleStatus* status = GetVehicleStatus();
    // A vehicle without a status gives no armour, so its driver counts as vulnerable.
    return !(status && status->IsArmored);
}

VehicleSpecific* DrivableVehicle::GetVehicleSpecific() const
{
    const VehicleController* present = controller.Get();
    // The detailed model belongs to the controller, so a parked vehicle has none to give.
    return present ? present->GetVehicleSpecific() : nullptr;
}

float DrivableVehicle::Speed()
{
    Rigidbody* body = GetMainRigidbody();
    if (!body)
        return 0.0f;
    // Signed and measured along the vehicle's nose: reversing at 5 m/s gives -18 km/h, and sliding
    // straight sideways gives 0.
    return Vector3::Dot(body->GetVelocity(), GetTransform().GetForward()) * MetresPerSecondToKmh;
}

Rigidbody* DrivableVehicle::GetMainRigidbody()
{
    // Looked up on first use and kept; a vehicle without a body searches again at each call and
    // gives null.
    if (!mainRigidbody)
        mainRigidbody = GetComponent<Rigidbody>();
    return mainRigidbody.Get();
}
