/*
 * Turns contacts, flings and deaths of an NPC into damage, falls, alarms and pickups. A contact is
 * weighed in OnCollisionEnter and, if hard enough, goes through OnHit, which alarms the
 * surroundings before the damage lands, and then to OnCollisionSpecific. The slow update runs
 * SpeedCheck, which reports a fall through the same OnCollisionSpecific with a null collision.
 * Init and DeInit bracket each use from the pool, and OnDie ends it by dropping a pickup and
 * returning the object.
 */
#include "game/population/BaseStatusNPC.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayerTable.h"
#include "game/character/Player.h"
#include "game/character/PlayerInteractionsManager.h"
#include "game/core/GameManager.h"
#include "game/core/PoolManager.h"
#include "game/economy/PickUpManager.h"
#include "game/population/BaseNPC.h"
#include "game/population/EntityManager.h"
#include "game/vehicles/VehicleStatus.h"

static const bool baseStatusNpcType = ComponentTypes::Register<BaseStatusNPC>("BaseStatusNPC");

// A contact whose relative velocity points along the NPC's own forward came from behind.
constexpr float BackHitDot = 0.2f;

int BaseStatusNPC::bigDynamicLayerNumber = -1;

void BaseStatusNPC::Reflect(FieldVisitor& visitor)
{
    HitEntity::Reflect(visitor);
    visitor.Field("isTransformer", isTransformer);
}

void BaseStatusNPC::OnCreate()
{
    HitEntity::OnCreate();
    // As long as the number is still -1, each new status looks the layer up again.
    if (bigDynamicLayerNumber == -1)
        bigDynamicLayerNumber = LayerTable::Project().NameToLayer("BigDynamic");
    baseNpc = GetComponent<BaseNPC>();
}

BaseNPC* BaseStatusNPC::GetBaseNPC() const
{
    return baseNpc.Get();
}

void BaseStatusNPC::OnEnable()
{
    // A pooled object reappears far from where it was last used; starting from the present place
    // keeps that jump from counting as speed.
    lastPosition = GetTransform().GetPosition();
    checkSpeedTimer = CheckSpeedTime;
}

void BaseStatusNPC::Init()
{
    if (up)
        return;
    // Set before InitStatus, so an Init call made while coming up returns at once.
    up = true;
    InitStatus();
}

void BaseStatusNPC::DeInit()
{
    if (!up)
        return;
    up = false;
    DeInitStatus();
}

void BaseStatusNPC::InitStatus()
{
    Initialization(true);
}

void BaseStatusNPC::DeInitStatus() {}

void BaseStatusNPC::OnFixedUpdate()
{
    slowUpdateProc.ProceedOnFixedUpdate();
}

void BaseStatusNPC::SpeedCheck()
{
    Vector3 position = GetTransform().GetPosition();
    Vector3 flat(position.x, 0.0f, position.z);
    // Height is dropped from both ends, so a straight drop has no speed here: 12 m sideways in 1 s
    // gives 12 and means a fall, 12 m down gives 0.
    lastPosition.y = 0.0f;
    float elapsed = slowUpdateProc.DeltaTime();
    float speed = elapsed > 0.0f ? (lastPosition - flat).Magnitude() / elapsed : 0.0f;
    // Stored before the early return below, so the first check after the waiting time measures one
    // interval and not the whole wait.
    lastPosition = position;
    if (checkSpeedTimer > 0.0f)
    {
        checkSpeedTimer -= elapsed;
        return;
    }
    if (speed > MinVelocityToFall)
        OnCollisionSpecific(nullptr);
}

void BaseStatusNPC::OnCollisionEnter(const Collision& collision)
{
    if (collision.GetContactCount() == 0)
        return;
    const ContactPoint& contact = collision.GetContact(0);
    float impact = Vector3::Dot(collision.relativeVelocity, contact.normal);
    const GameObject* other = collision.GetGameObject();
    // The factors multiply: an impact of 4 is under the threshold of 10, from a BigDynamic object
    // it becomes 12 and counts, and from behind as well it becomes 24.
    if (other && other->GetLayer() == bigDynamicLayerNumber)
        impact *= OnBigDynamicCollisionForceCounter;
    if (Vector3::Dot(GetTransform().GetForward(), collision.relativeVelocity.Normalized()) > BackHitDot)
        impact *= OnBackCollisionRelativeForceCouter;
    if (Mathf::Abs(impact) < OnCollisionKnockingTreshold)
        return;
    // The impact is signed by the contact's direction; a harder blow must never heal, so the damage is
    // its size.
    VehicleStatus* vehicle = other ? other->GetComponent<VehicleStatus>() : nullptr;
    HitEntity* driver = vehicle ? vehicle->GetVehicleDriver() : nullptr; // the hit is the driver's doing
    OnHit(DamageType::Collision, driver, Mathf::Abs(impact) * OnCollisionDamageCounter, contact.point,
          contact.normal.Normalized(), 0.0f);
    OnCollisionSpecific(&collision);
}

void BaseStatusNPC::OnCollisionSpecific(const Collision*) {}

void BaseStatusNPC::OnHit(DamageType damageType, HitEntity* owner, float damage, const Vector3& hitPos,
                          const Vector3& hitVector, float defenceReduction)
{
    // A hit without an owner, such as a contact with no driver behind it, raises no alarm.
    if (owner)
        EntityManager::Instance().OverallAlarm(owner, this, GetTransform().GetPosition(), AlarmShoutRange);
    HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
}

void BaseStatusNPC::OnStatusAlarm(HitEntity* disturber)
{
    if (BaseNPC* npc = baseNpc.Get())
        npc->OnAlarm(disturber);
}

void BaseStatusNPC::OnDie()
{
    // A repeated call would drop a second pickup and return the object to the pool twice.
    if (Dead)
        return;
    DieAndReturn();
}

void BaseStatusNPC::DieAndReturn()
{
    HitEntity::OnDie();
    // Dropped while the object is still in its place, since the drop point comes from its
    // transform.
    DropPickup();
    PoolManager::Instance().ReturnToPool(&GetGameObject());
}

void BaseStatusNPC::DropPickup()
{
    const Transform& transform = GetTransform();
    Vector3 point = transform.GetPosition() + transform.GetRight();
    const GameManager* game = GameManager::Instance();
    bool transformersGame = game && game->IsTransformersGame();
    const Player* player = PlayerInteractionsManager::Instance().Player();
    PickUpManager& pickups = PickUpManager::Instance();
    // A weak player comes first: with a maximum of 100, health of 25 or less gives a health pack
    // whatever died. Otherwise, in a transformers game only a transformer leaves anything; in
    // other games, or with no GameManager, it is money.
    if (player && player->Health->Current <= MinPlayerHealthProcentForHealthPack * player->Health->Max)
        pickups.GenerateHealthPackOnPoint(point, HealthPackType::Random);
    else if (isTransformer && transformersGame)
        pickups.GenerateEnergyOnPoint(point);
    else if (!transformersGame)
        pickups.GenerateMoneyOnPoint(point);
}
