/*
 * Pays out a reward by passing each part to the manager in charge of it and logging the money,
 * experience and item. Parts are independent: an amount of zero, an unknown item or an empty
 * relation list is skipped while the rest is still paid. The same fields are also described for
 * reflection and for stored records, so a new field has to be added to both lists.
 */
#include "game/quests/UniversalReward.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Format.h"
#include "engine/core/Instance.h"
#include "game/character/FactionsManager.h"
#include "game/economy/GameItem.h"
#include "game/economy/GameItemWeapon.h"
#include "game/economy/ItemsManager.h"
#include "game/economy/LevelManager.h"
#include "game/economy/PlayerInfoManager.h"
#include "game/economy/ShopManager.h"
#include "game/ui/InGameLogManager.h"
#include "game/weapons/AmmoManager.h"
#include "game/weapons/Weapon.h"

void UniversalReward::GiveReward() const
{
    InGameLogManager& log = InGameLogManager::Instance();
    if (MoneyReward > 0)
    {
        PlayerInfoType paid = RewardInGems ? PlayerInfoType::Gems : PlayerInfoType::Money;
        PlayerInfoManager& info = PlayerInfoManager::Instance();
        log.RegisterNewMessage(RewardInGems ? MessageType::Gems : MessageType::Money,
                               AmountText(MoneyReward, info.GetVipMult(paid)));
        // Gets the plain amount; the VIP percentage read above goes into the log text only.
        info.ChangeInfoValue(paid, MoneyReward, true);
    }
    if (ExperienceReward > 0)
    {
        // Built before the experience is added, so the line shows the bonus that applied at that
        // moment.
        std::string text = AmountText(ExperienceReward,
                                      PlayerInfoManager::Instance().GetVipMult(PlayerInfoType::Experience));
        LevelManager::Instance().AddExperience(ExperienceReward, true);
        log.RegisterNewMessage(MessageType::Experience, text);
    }
    if (GameItem* item = RewardItem())
    {
        log.RegisterNewMessage(MessageType::Item, item->ShopVariables.Name);
        auto* weaponItem = dynamic_cast<GameItemWeapon*>(item);
        // Only weapons are checked for ownership; any other item goes to the shop manager even
        // when the player already has one.
        if (weaponItem && ShopManager::BoughtAlredy(*item))
        {
            // A second copy of a weapon is worth nothing: one pack of its rounds instead.
            Weapon* weapon = weaponItem->Weapon.Get();
            // With no ammunition manager or no weapon set on the item, nothing is added, though
            // the item's log line has already been written.
            if (AmmoManager* ammo = AmmoManager::Instance(); ammo && weapon)
                ammo->AddAmmo(weapon->AmmoType);
        }
        else
            ShopManager::Instance().Give(item, false);
    }
    for (const FactionRelationReward& relation : RelationRewards)
    {
        FactionsManager& factions = FactionsManager::Instance();
        factions.ChangePlayerRelations(relation.Faction, relation.ChangeRelationValue);
        factions.SavePlayerRelations();
    }
}

// Uses the same conditions as GiveReward, so change the two together. A relation entry counts even
// if its change is 0.
bool UniversalReward::IsHaveReward() const
{
    return MoneyReward > 0 || ExperienceReward > 0 || RewardItem() || !RelationRewards.empty();
}

GameItem* UniversalReward::RewardItem() const
{
    ItemsManager* items = FindInstance<ItemsManager>({InstanceKind::FoundInScene, MissingInstance::Null});
    return items ? items->GetItem(ItemRewardID) : nullptr;
}

std::string UniversalReward::AmountText(int amount, float vipPercent)
{
    std::string text = std::to_string(amount);
    // 250 at 10 percent gives "250 + 25"; at 0 percent or below the text is just "250".
    if (vipPercent > 0.0f)
        text += " + " + FloatToText(static_cast<float>(amount) * vipPercent / 100.0f);
    return text;
}

void UniversalReward::Reflect(FieldVisitor& visitor)
{
    visitor.Field("ExperienceReward", ExperienceReward);
    visitor.Field("MoneyReward", MoneyReward);
    visitor.Field("RewardInGems", RewardInGems);
    visitor.Field("ItemRewardID", ItemRewardID);
    visitor.Field("RelationRewards", RelationRewards);
}

const SerialRecordBinding<UniversalReward>& UniversalReward::SerialBinding()
{
    // The strings are the names used in stored data, so renaming a member is harmless but changing
    // its string alters what is read.
    static SerialRecordBinding<UniversalReward> binding("Game.GlobalComponent.Qwest.UniversalReward", false);
    static const bool registered = (binding.Field("ExperienceReward", &UniversalReward::ExperienceReward)
                                        .Field("MoneyReward", &UniversalReward::MoneyReward)
                                        .Field("RewardInGems", &UniversalReward::RewardInGems)
                                        .Field("ItemRewardID", &UniversalReward::ItemRewardID)
                                        .Field("RelationRewards", &UniversalReward::RelationRewards)
                                        .Register(),
                                    true);
    (void)registered;
    return binding;
}

namespace
{
// Entered before the game starts, so a general read can name it from the first frame on.
const bool storedKind = (SerialTraits<UniversalReward>::Type(), true);
} // namespace
