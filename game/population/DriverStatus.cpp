/*
 * Fills a pooled driver seat with the state of whoever sits down, and routes what then happens to
 * the seat. Init decides between an NPC's dummy and the player, and that choice steers the rest:
 * hits and drowning go on to a seated player, while an NPC's hits wear down the seat's copied
 * health. Death is reported to the side concerned before the seat goes back to its pool, so Init
 * has to run again for the next driver.
 */
#include "game/population/DriverStatus.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Ray.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "game/character/FactionsManager.h"
#include "game/character/Player.h"
#include "game/character/PlayerInteractionsManager.h"
#include "game/core/PoolManager.h"
#include "game/vehicles/DummyDriver.h"

#include <array>

static const bool driverStatusType = ComponentTypes::Register<DriverStatus>("DriverStatus");

void DriverStatus::Init(GameObject& originalDriver, bool vulnerable)
{
    Initialization(true);
    InArmoredVehicle = !vulnerable;
    // The seat is reused, so the links of its last occupant go first; otherwise an NPC's seat
    // could still pass hits on to the player.
    dummyDriver = nullptr;
    playerScript = nullptr;
    IsPlayer = false;
    if (DummyDriver* dummy = originalDriver.GetComponent<DummyDriver>())
    {
        dummyDriver = dummy;
        GameObject* npc = dummy->DriverNPC.Get();
        if (const HitEntity* npcStatus = npc ? npc->GetComponent<HitEntity>() : nullptr)
            CopyFrom(*npcStatus);
        else
            Log::Error("DriverStatus on '", GetName(), "': the driver of '", originalDriver.GetName(),
                       "' names no NPC with a status; the seat keeps its own health");
    }
    else if (::Player* player = originalDriver.GetComponent<::Player>())
    {
        playerScript = player;
        CopyFrom(*player);
        IsPlayer = true;
    }
}

bool DriverStatus::MeetsShot(const Ray& ray, float distance, std::uint32_t mask, const HitEntity* shooter,
                             RaycastHit& hit)
{
    // The nearest few are plenty: inside a car a shot crosses its sensors and a seat or two.
    std::array<RaycastHit, 8> hits;
    const int count = Physics::RaycastNonAlloc(ray.origin, ray.direction, hits, distance, mask, true);
    // The first match wins, which makes it the nearest seat only because the hits are taken in
    // order of distance.
    for (int i = 0; i < count; ++i)
    {
        const RaycastHit& met = hits[std::size_t(i)];
        const DriverStatus* seat = met.collider ? met.GetGameObject()->GetComponent<DriverStatus>() : nullptr;
        // A null shooter owns no seat, so no seat is left out for him.
        if (!seat || !met.collider->IsTrigger() || (shooter && seat->playerScript.Get() == shooter))
            continue;
        hit = met;
        return true;
    }
    return false;
}

// A copy made once, not a link: later damage to the original does not show here, nor the other way
// round.
void DriverStatus::CopyFrom(const HitEntity& original)
{
    Health->Setup(original.Health->Current, original.Health->Max);
    Defence = original.Defence;
    Faction = original.Faction;
}

void DriverStatus::Drowning(float waterHeight, float drowningDamageCounter)
{
    if (::Player* player = playerScript.Get())
        player->Drowning(waterHeight, drowningDamageCounter);
}

// A bullet at an armoured NPC seat is ignored; the same bullet gets through when the seated player
// is a transformer.
bool DriverStatus::IgnoresHit(DamageType damageType) const
{
    if (damageType == DamageType::Instant || !InArmoredVehicle)
        return false;
    const ::Player* player = playerScript.Get();
    return !(IsPlayer && player && player->IsTransformer);
}

void DriverStatus::OnHit(DamageType damageType, HitEntity* owner, float damage, const Vector3& hitPos,
                         const Vector3& hitVector, float defenceReduction)
{
    if (IgnoresHit(damageType))
        return;
    // Comes after the armour check, so a hit that is ignored is not reported to the factions
    // either.
    FactionsManager::OnHitBy(owner, *this);
    ::Player* player = playerScript.Get();
    if (IsPlayer && player)
        player->OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
    else
        HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
}

void DriverStatus::OnDie()
{
    // Keeps a second call from reporting the death twice and returning the seat to its pool again.
    if (Dead)
        return;
    HitEntity::OnDie();
    if (IsPlayer)
        PlayerInteractionsManager::Instance().DieInCar();
    else if (DummyDriver* dummy = dummyDriver.Get())
        dummy->DriverDie();
    // Last, because the seat is inactive once it is back in the pool.
    PoolManager::Instance().ReturnToPool(&GetGameObject());
}
