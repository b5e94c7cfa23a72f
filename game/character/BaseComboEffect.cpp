/*
 * Starts and stops a buff from a combo's information and finds the player it acts on, leaving
 * timing and visual effects to BaseBuff.
 */
#include "game/character/BaseComboEffect.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "game/character/Player.h"
#include "game/character/PlayerManager.h"

void ComboManager::BaseComboEffect::Reflect(FieldVisitor& visitor)
{
    BaseBuff::Reflect(visitor);
    visitor.Field("MultAsStackCount", MultAsStackCount);
    visitor.Field("IsFinisher", IsFinisher);
}

void ComboManager::BaseComboEffect::StartEffect(const ComboInfo& info)
{
    if (MultAsStackCount)
        currStacks = info.ComboMultiplier;
    StartEffect();
}

void ComboManager::BaseComboEffect::StopEffect(const ComboInfo&)
{
    StopEffect();
}

Player* ComboManager::BaseComboEffect::FindPlayer() const
{
    // A player found here comes first. Otherwise it is the manager's, and null when there is no
    // manager.
    if (Player* holder = GetComponentInParent<Player>())
        return holder;
    const PlayerManager* players = PlayerManager::Instance();
    return players ? players->Player() : nullptr;
}
