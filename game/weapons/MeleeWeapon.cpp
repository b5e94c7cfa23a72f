#include "game/weapons/MeleeWeapon.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/character/Player.h"
#include "game/economy/StatsManager.h"

static const bool meleeWeaponType = ComponentTypes::Register<MeleeWeapon>("MeleeWeapon");

void MeleeWeapon::Reflect(FieldVisitor& visitor)
{
    Weapon::Reflect(visitor);
    visitor.Field("MeleeType", MeleeType);
}

void MeleeWeapon::OnStart()
{
    Weapon::OnStart();
    Archetype = WeaponArchetype::Melee;
    baseDelay = AttackDelay;
}

void MeleeWeapon::MeleeAttack(int)
{
    if (!IsActiveAndEnabled())
        return;
    lastAttackTime = Time::CurrentTime();
    PerformAttackEvent.Invoke(*this);
}

void MeleeWeapon::UpdateStats(const Player& player)
{
    const StatsManager* stats = player.stats.Get();
    const float speed = stats ? stats->GetPlayerStat(StatsList::MeleeWeaponAttackSpeed) : 0.0f;
    if (!(speed > playerAttackSpeed) || !(baseDelay > 0))
        return;
    playerAttackSpeed = speed;
    AttackDelay = baseDelay / speed;
}
