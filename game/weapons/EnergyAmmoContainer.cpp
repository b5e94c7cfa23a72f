/*
 * Reports stamina as the ammunition reserve when the container is the player's, and the inherited
 * stored count otherwise.
 */
#include "game/weapons/EnergyAmmoContainer.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "game/character/Player.h"
#include "game/character/PlayerInteractionsManager.h"
#include "game/economy/StatsManager.h"

static const bool energyAmmoContainerType =
    ComponentTypes::Register<EnergyAmmoContainer>("EnergyAmmoContainer");

void EnergyAmmoContainer::Reflect(FieldVisitor& visitor)
{
    JointAmmoContainer::Reflect(visitor);
    visitor.Field("IsPlayer", IsPlayer);
}

void EnergyAmmoContainer::OnCreate()
{
    // Leaving early keeps the stamina reference empty, and that is what sends GetAmmoCount to the
    // stored count.
    if (!IsPlayer)
        return;
    if (const Player* player = PlayerInteractionsManager::Instance().Player())
        stamina = player->stats;
}

int EnergyAmmoContainer::GetAmmoCount() const
{
    // Read afresh on each call and cut to whole units: 7.9 stamina counts as 7.
    if (const StatsManager* stats = stamina.Get())
        return Mathf::TruncToInt(stats->stamina.Current);
    return ammoCount;
}
