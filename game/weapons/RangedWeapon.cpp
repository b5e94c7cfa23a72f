/*
 * Runs a gun's cycle of state, shot and reload. An attack passes through PrepareAttack, which asks
 * GetRangedAttackState and, on Shoot, starts the cooldown and spends a round; the aiming service
 * casts the rays and ReportShot passes on each result. Asking for the state is not passive, since
 * an empty cartridge makes it start the reload routine. Reserve and SetReserve hide whether the
 * rounds lie in the player's shared container or in the gun's own counter. Init has to run before
 * a player's gun behaves as one, because it binds the player and that container.
 */
#include "game/weapons/RangedWeapon.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/Player.h"
#include "game/character/PlayerManager.h"
#include "game/character/TargetManager.h"
#include "game/core/SectorManager.h"
#include "game/economy/StatsManager.h"
#include "game/population/EntityManager.h"
#include "game/weapons/AmmoManager.h"
#include "game/weapons/JointAmmoContainer.h"
#include "game/weapons/WeaponManager.h"

#include <algorithm>
#include <cmath>

// The grid's edge when the scene has no sector grid to ask.
constexpr float DefaultSectorSize = 100.0f;

static const bool rangedWeaponType = ComponentTypes::Register<RangedWeapon>("RangedWeapon");

void RangedWeapon::Reflect(FieldVisitor& visitor)
{
    Weapon::Reflect(visitor);
    visitor.Field("RangedWeaponType", RangedWeaponType);
    visitor.Field("BigGun", BigGun);
    visitor.Field("ShotSfx", ShotSfx);
    visitor.Field("Tracer", Tracer);
    visitor.Field("RechargeSound", RechargeSound);
    visitor.Field("ShotgunBulletsCount", ShotgunBulletsCount);
    visitor.Field("RechargeDelay", RechargeDelay);
    visitor.Field("ScatterAngle", ScatterAngle);
    visitor.Field("FireKickPower", FireKickPower);
    visitor.Field("IsFiniteAmmo", IsFiniteAmmo);
    visitor.Field("ShootAlarmRange", ShootAlarmRange);
    visitor.Field("Muzzle", Muzzle);
    visitor.Field("IgnoreMuzzleDirection", IgnoreMuzzleDirection);
    visitor.Field("RangedFireDistanceNPC", RangedFireDistanceNPC);
    visitor.Field("AmmoCartridgeCapacity", AmmoCartridgeCapacity);
    visitor.Field("AmmoOutOfCartridgeCount", AmmoOutOfCartridgeCount);
    visitor.Field("ammoInCartridgeCount", ammoInCartridgeCount);
    visitor.Field("EnergyCost", EnergyCost);
}

void RangedWeapon::OnStart()
{
    Weapon::OnStart();
    // The offset is added to a unit direction, so the tangent gives the cone's edge: 6 degrees
    // make about 0.105, or 1.05 m at 10 m. ScatterAngle has to be set before start-up to count
    // here.
    maxScatterRadius = std::tan(ScatterAngle * Mathf::Deg2Rad);
    if (DebugLog)
        Log::Info("RangedWeapon '", GetGameObject().GetName(), "': scatter radius ", maxScatterRadius);
    if (!Muzzle.Get())
        Muzzle = GetTransform().Find(MuzzleName);
    // The gun still works without one: shots and alarms fall back on other transforms, and no
    // trace is drawn.
    if (!Muzzle.Get())
        Log::Error("Can't find Muzzle");
    Archetype = WeaponArchetype::Ranged;
    // ShowWeaponObjects passes over the gun's own object, so a gun with no parts listed is not
    // hidden by it.
    if (WeaponObjects.empty())
        WeaponObjects.push_back(&GetGameObject());
}

void RangedWeapon::Init()
{
    Weapon::Init();
    // Bound first, because the container and the cartridge count below both depend on it. It is
    // null for an NPC's gun.
    player = dynamic_cast<Player*>(WeaponOwner());
    if (player.Get())
        if (AmmoManager* ammo = AmmoManager::Instance())
            AmmoContainer = ammo->GetContainer(AmmoType);
    // The first fill skips RechargeDelay: a capacity of 12 and a reserve of 40 give 12 and 28 at
    // once.
    if (AmmoInCartridgeCount() <= 0)
        RechargeFinish();
}

// Unloads the gun as it is put away, so a finite gun's loaded rounds go back to the reserve.
void RangedWeapon::DeInit()
{
    AmmoChangedEvent.Clear();
    RechargeStartedEvent.Clear();
    Discharge();
}

int RangedWeapon::Pellets() const
{
    return RangedWeaponType == ::RangedWeaponType::Shotgun ? ShotgunBulletsCount : 1;
}

void RangedWeapon::Attack(HitEntity* owner)
{
    // A shot refused for want of an aiming service still spent its round, as the cartridge shows.
    if (!PrepareAttack())
        return;
    TargetManager* aiming = TargetManager::Instance();
    if (!aiming)
        return;
    // One round pays for the whole loop; each pellet draws its own scatter and casts its own ray.
    for (int pellet = 0; pellet < Pellets(); ++pellet)
    {
        Vector3 direction;
        const CastResult& result =
            aiming->ShootFromCamera(owner, GetScatterVector(), direction, AttackDistance, this, true);
        ReportShot(owner, result, direction);
    }
}

void RangedWeapon::Attack(HitEntity* owner, const Vector3& direction)
{
    if (!PrepareAttack())
        return;
    TargetManager* aiming = TargetManager::Instance();
    if (!aiming)
        return;
    for (int pellet = 0; pellet < Pellets(); ++pellet)
    {
        // The offset lies across the muzzle, so adding it tilts the shot; the sum is made a unit
        // vector again for the cast from the muzzle.
        const Vector3 scattered = direction + GetScatterVector();
        const Transform* muzzle = Muzzle.Get();
        const CastResult& result =
            muzzle ? aiming->ShootFromAt(owner, muzzle->GetPosition(), scattered.Normalized(), AttackDistance)
                   : aiming->ShootAt(owner, scattered, AttackDistance);
        ReportShot(owner, result, scattered);
    }
}

void RangedWeapon::Attack(HitEntity* owner, HitEntity* victim)
{
    // Returns before PrepareAttack, so no round is spent. Dropping the flag keeps later scatter
    // from being worked out as if for the player.
    if (!victim)
    {
        victimIsPlayer = false;
        return;
    }
    // Set before the attack below, which reads it through GetScatterVector. It holds until the
    // next call with a victim or null, so shots by direction keep it.
    victimIsPlayer = dynamic_cast<Player*>(victim) != nullptr;
    const Vector3 target = victim->GetTransform().GetPosition();
    Vector3 direction;
    if (const Transform* muzzle = Muzzle.Get())
        direction = (target + victim->NPCShootVectorOffset() - muzzle->GetPosition()).Normalized();
    else
        direction = target - (owner ? owner->GetTransform().GetPosition() : GetTransform().GetPosition());
    Attack(owner, direction);
}

// Turns one ray's result into its effects. The weapon deals no damage itself: the handler of
// InflictDamageEvent does, and only for an enemy with a HitEntity. The trace, the last-hit record,
// the event and the alarm follow for a miss as well.
void RangedWeapon::ReportShot(HitEntity* owner, const CastResult& result, const Vector3& direction)
{
    HitEntity* victim = result.HitEntity.Get();
    if (result.TargetType == TargetType::Enemy && victim)
    {
        InflictDamageEvent.Invoke(*this, owner, *victim, result.HitPosition, result.HitVector,
                                  DefenceIgnorence);
        PlayHitSound(result.HitPosition);
    }
    MakeShootTrace(direction, result.RayLength);
    LastHitDirectionVector = direction;
    LastHitPosition = result.HitPosition;
    AfterAttackEvent.Invoke(*this);
    OnShootAlarm(owner, victim);
}

Vector3 RangedWeapon::GetScatterVector()
{
    // Comes before the case of the player below, so a gun without a cone shoots straight at him
    // too.
    if (ScatterAngle == 0)
        return Vector3::Zero;
    Random& random = Random::Global();
    const float r = random.Value();
    const float angle = random.Range(0.0f, 360.0f) * Mathf::Deg2Rad;
    // Squaring draws the shots toward the centre: half of the draws, those with r below 0.5, land
    // within a quarter of the radius.
    float radius = r * r * maxScatterRadius;
    if (const Player* shooter = player.Get())
        if (const StatsManager* stats = shooter->stats.Get())
            radius *= stats->GetPlayerStat(StatsList::ScatterBullets);
    if (victimIsPlayer)
    {
        // At the player, NPCs miss by his speed and distance rather than by the gun's cone.
        const Player* target = dynamic_cast<Player*>(EntityManager::Instance().Player());
        const HitEntity* shooter = WeaponOwner();
        if (target && shooter)
        {
            const Rigidbody* body = const_cast<Player*>(target)->MainRigidbody();
            const float speed = body ? body->GetVelocity().Magnitude() : 0.0f;
            const SectorManager* sectors =
                FindInstance<SectorManager>({InstanceKind::FoundInScene, MissingInstance::Null});
            const float sectorSize = sectors ? sectors->SectorSize : DefaultSectorSize;
            const float distance = Vector3::Distance(shooter->GetTransform().GetPosition(),
                                                     target->GetTransform().GetPosition());
            // Replaces the cone's radius outright, so only the angle stays random. A speed of 4 at
            // distance 50 with sectors of 100 gives 5 * 0.5 / 40 = 0.0625; the added 1 keeps some
            // spread against a player who stands still.
            radius = (speed + 1.0f) * (distance / sectorSize) / 40.0f;
        }
    }
    const Transform* muzzle = Muzzle.Get();
    const Transform& basis =
        muzzle ? *muzzle : (WeaponOwner() ? WeaponOwner()->GetTransform() : GetTransform());
    return basis.GetUp() * (radius * std::sin(angle)) + basis.GetRight() * (radius * std::cos(angle));
}

void RangedWeapon::MakeShootTrace(const Vector3& direction, float length)
{
    GameObject* tracer = Tracer.Get();
    Transform* muzzle = Muzzle.Get();
    if (!tracer || !muzzle)
        return;
    if (WeaponManager* effects = WeaponManager::Instance())
        effects->StartTraceSfx(*muzzle, *tracer, direction, length);
}

void RangedWeapon::OnShootAlarm(HitEntity* owner, HitEntity* victim)
{
    // Only a player's gun raises alarms. The negated comparison turns away a range that is not a
    // number as well.
    if (!player.Get() || !(ShootAlarmRange > 0) || !owner)
        return;
    const Transform* muzzle = Muzzle.Get();
    const Vector3 position = muzzle ? muzzle->GetPosition() : GetTransform().GetPosition();
    EntityManager::Instance().OverallAlarm(WeaponOwner(), victim, position, ShootAlarmRange);
}

int RangedWeapon::AmmoInCartridgeCount() const
{
    // Stamina 7.9 at a cost of 2 makes 3 shots, as a part of a shot does not count. An NPC's gun
    // uses its stored count whatever the cost.
    if (const Player* shooter = player.Get(); shooter && EnergyCost > 0)
        if (const StatsManager* stats = shooter->stats.Get())
            return Mathf::TruncToInt(stats->stamina.Current / EnergyCost);
    return ammoInCartridgeCount;
}

int RangedWeapon::Reserve() const
{
    // Once a container is bound, AmmoOutOfCartridgeCount is neither read nor written.
    if (const JointAmmoContainer* container = AmmoContainer.Get())
        return container->AmmoCount();
    return AmmoOutOfCartridgeCount;
}

void RangedWeapon::SetReserve(int count)
{
    if (JointAmmoContainer* container = AmmoContainer.Get())
        container->SetAmmoCount(count);
    else
        AmmoOutOfCartridgeCount = count;
}

int RangedWeapon::AmmoCount() const
{
    // Counts the stored rounds even for a gun paid with stamina, and stops at the largest int
    // instead of wrapping.
    return Mathf::AddSaturating(Reserve(), ammoInCartridgeCount);
}

std::string RangedWeapon::AmmoCountText() const
{
    if (!IsFiniteAmmo)
        return std::to_string(ammoInCartridgeCount);
    return std::to_string(ammoInCartridgeCount) + " / " + std::to_string(Reserve());
}

RangedAttackState RangedWeapon::GetRangedAttackState()
{
    // The cooldown is tested first, so a gun that has just fired answers Idle even when it is
    // empty or reloading.
    if (Time::CurrentTime() - lastAttackTime < AttackDelay)
        return RangedAttackState::Idle;
    if (IsRecharging)
        return RangedAttackState::Recharge;
    if (AmmoInCartridgeCount() > 0)
        return RangedAttackState::Shoot;
    CheckRecharge();
    // The routine runs as far as its wait inside CheckRecharge, so IsRecharging already tells
    // whether a reload began. A gun with an energy cost answers Idle instead.
    return IsRecharging && EnergyCost == 0 ? RangedAttackState::Recharge : RangedAttackState::Idle;
}

void RangedWeapon::CheckRecharge()
{
    // A partly used cartridge may be topped up too. The first test keeps a second routine from
    // starting beside the first.
    if (!IsRecharging && (Reserve() > 0 || !IsFiniteAmmo) && ammoInCartridgeCount < AmmoCartridgeCapacity)
        RechargeCall();
}

Routine RangedWeapon::Recharge()
{
    // IsRecharging is set before the wait and cleared after it. If the routine is stopped in
    // between, the flag stays set and blocks fire until someone calls RechargeFinish.
    RechargeStart();
    co_await Wait::Seconds(RechargeDelay);
    RechargeFinish();
}

void RangedWeapon::RechargeStart()
{
    IsRecharging = true;
    rechargeStartTime = Time::CurrentTime();
    RechargeStartedEvent.Invoke(*this);
    if (BigGun)
        ShowWeaponObjects(true);
}

void RangedWeapon::RechargeFinish()
{
    IsRecharging = false;
    if (IsFiniteAmmo)
    {
        // With capacity 30, 10 loaded and 5 in reserve, the room is 20 and 5 move, leaving 15 and
        // 0. The max keeps the room from going negative for an overfilled cartridge, which
        // std::clamp needs for its upper bound.
        const int room = std::max(0, AmmoCartridgeCapacity - ammoInCartridgeCount);
        const int moved = std::clamp(Reserve(), 0, room);
        ammoInCartridgeCount += moved;
        SetReserve(Reserve() - moved);
    }
    else
        ammoInCartridgeCount = AmmoCartridgeCapacity;
    AmmoChangedEvent.Invoke(*this);
    RechargeSuccessfullEvent.Invoke(*this);
    // Saved after the move, so the stored reserve no longer includes the loaded rounds.
    if (SavesReserve())
        AmmoContainer->SaveAmmo();
}

void RangedWeapon::Discharge()
{
    if (IsFiniteAmmo)
    {
        // The reserve takes the rounds before the cartridge is zeroed below; the other order would
        // lose them. With infinite ammunition they are simply dropped.
        SetReserve(Mathf::AddSaturating(Reserve(), ammoInCartridgeCount));
        if (SavesReserve())
            AmmoContainer->SaveAmmo();
    }
    ammoInCartridgeCount = 0;
}

bool RangedWeapon::SavesReserve() const
{
    const PlayerManager* players = PlayerManager::Instance();
    // The container is part of the condition because callers use AmmoContainer without a test of
    // their own once this is true.
    return player.Get() && players && players->DefaulPlayer.Get() == player.Get() && EnergyCost <= 0 &&
           AmmoContainer.Get();
}

float RangedWeapon::GetRechargeStatus() const
{
    // Reads 0.25 a quarter of the way through a reload. It means something only while
    // IsRecharging, since it keeps growing past 1 afterwards.
    return (Time::CurrentTime() - rechargeStartTime) / RechargeDelay;
}

void RangedWeapon::ChangeAmmo(int amount)
{
    // The sign picks the store: -1 takes a round from the cartridge, +20 adds to the reserve and
    // leaves the cartridge as it was.
    if (amount <= 0)
    {
        Player* shooter = player.Get();
        StatsManager* stats = shooter ? shooter->stats.Get() : nullptr;
        // The player pays EnergyCost once per call, whatever the amount. An NPC's gun with a cost
        // falls through to its cartridge.
        if (EnergyCost != 0 && shooter)
        {
            if (stats)
                stats->stamina.Change(-EnergyCost);
        }
        else
            ammoInCartridgeCount = Mathf::AddSaturating(ammoInCartridgeCount, amount);
    }
    else
        SetReserve(Mathf::AddSaturating(Reserve(), amount));
    AmmoChangedEvent.Invoke(*this);
}

bool RangedWeapon::PrepareAttack()
{
    if (GetRangedAttackState() != RangedAttackState::Shoot)
        return false;
    // Stamped before the events go out, so a handler that asks for the state finds the cooldown
    // already running.
    lastAttackTime = Time::CurrentTime();
    ChangeAmmo(-1);
    PerformAttackEvent.Invoke(*this);
    return true;
}

void RangedWeapon::OnUpdate()
{
    // During a reload the parts stay as RechargeStart left them, which is shown.
    if (!BigGun || IsRecharging)
        return;
    ShowWeaponObjects(Time::CurrentTime() <= LastGetStateTime + TimeToDisableBigGunModel);
}

void RangedWeapon::ShowWeaponObjects(bool shown)
{
    // The gun's own object is left out: switching it off would stop the gun itself, not just hide
    // a part.
    for (const Ref<GameObject>& part : WeaponObjects)
        if (GameObject* object = part.Get(); object && object != &GetGameObject())
            object->SetActive(shown);
}
