#pragma once

#include "game/core/SerialTraits.h"
#include "game/quests/FactionRelationReward.h"

#include <string>
#include <vector>

class FieldVisitor;
class GameItem;

// What a finished quest or a completed achievement pays.
struct UniversalReward
{
    int ExperienceReward = 0; // given when above 0
    int MoneyReward = 0;      // money, or gems with RewardInGems; given when above 0
    bool RewardInGems = false;
    int ItemRewardID = 0; // a shop item's ID; ignored when no item has it
    std::vector<FactionRelationReward> RelationRewards;

    // Money, experience, the item (ammunition instead of a weapon already owned), then each
    // relation change with a save after it; every part paid shows its line in the message log.
    void GiveReward() const;
    bool IsHaveReward() const;

    void Reflect(FieldVisitor& visitor);
    static const SerialRecordBinding<UniversalReward>& SerialBinding();

    // The registry's item of ItemRewardID; none without one, or without a registry.
    GameItem* RewardItem() const;
    // The log text of an amount: "100", or "100 + 30" with the VIP bonus of the given percent.
    static std::string AmountText(int amount, float vipPercent);
};

template <> struct SerialTraits<UniversalReward> : SerialRecordTraits<UniversalReward>
{
};
