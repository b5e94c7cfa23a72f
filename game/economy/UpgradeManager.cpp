/*
 * Decides whether a stat may be raised and carries the raise out. Upgrade checks the points, the
 * level gate and the stat's maximum before it changes anything, then stores the spent point and
 * the new level as one batch. Only after that does it refresh the bar and the player's stats.
 */
#include "game/economy/UpgradeManager.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/storage/KeyValueStore.h"
#include "game/character/Player.h"
#include "game/character/PlayerManager.h"
#include "game/economy/PlayerInfoManager.h"
#include "game/economy/StatsManager.h"
#include "game/economy/StatsMas.h"
#include "game/economy/UpgradeElement.h"
#include "game/ui/Constant.h"

#include <string>

static const bool upgradeManagerType = ComponentTypes::Register<UpgradeManager>("UpgradeManager");

namespace
{
// By the raw language setting: only "zh" is Chinese.
void ShowTip(const char* chinese, const char* english)
{
    Constant::instance().showTip(KeyValueStore::Shared().GetString("lang") == "zh" ? chinese : english);
}
} // namespace

UpgradeManager& UpgradeManager::Instance()
{
    return *FindInstance<UpgradeManager>({InstanceKind::FoundInScene});
}

void UpgradeManager::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("LevelPerStatLevel", LevelPerStatLevel);
}

void UpgradeManager::OnCreate()
{
    // A later manager leaves the registered one in place.
    if (!SingleInstance<UpgradeManager>::Exists())
        RegisterInstance(*this);
}

bool UpgradeManager::EnoughLevelForStatUping(const UpgradeElement& element) const
{
    // No table means no gates.
    if (LevelPerStatLevel.empty())
        return true;
    int level = PlayerInfoManager::Level();
    if (level >= LevelPerStatLevel.back())
        return true;
    int statLevel = StatsManager::GetStat(element.stat);
    if (statLevel < 0 || statLevel >= static_cast<int>(LevelPerStatLevel.size()))
        return true; // past the gates' table: the top gate, passed above, was the last to ask
    // With gates {2, 5, 9} and player level 6, stat level 1 needs 5 and passes, while stat level 2
    // needs 9 and is refused.
    return level >= LevelPerStatLevel[static_cast<std::size_t>(statLevel)];
}

void UpgradeManager::Upgrade(UpgradeElement& element)
{
    // Asked again here, whatever the button's state, so a direct call cannot spend a point that is
    // not there.
    if (PlayerInfoManager::UpgradePoints() < 1 || !EnoughLevelForStatUping(element))
    {
        ShowTip("加点失败：技能点数不足或者等级不足。",
                "Not enught upgrade points or not Enough Level For Stat Uping");
        return;
    }
    int level = StatsManager::GetStat(element.stat);
    // Tested before the point is taken, so a stat at its maximum costs nothing.
    if (level >= StatsMas::MaxLevel)
    {
        ShowTip("已经达到满级。", "max lvl for this stat");
        return;
    }
    {
        // The raised level and the spent point reach the disk together: a game killed in between
        // must not keep both the level and the point.
        StoreBatch batch;
        // SetUpgradePoints is followed by an explicit write, and both that write and SaveStat must
        // stay inside the batch's braces.
        PlayerInfoManager::SetUpgradePoints(PlayerInfoManager::UpgradePoints() - 1);
        PlayerInfoManager::Instance().WriteInfoValue(PlayerInfoType::UpgradePoints);
        StatsManager::SaveStat(element.stat, level + 1);
    }
    if (Slider* bar = element.progressBar.Get())
        bar->SetValue(static_cast<float>(level + 1));
    // The level is already saved, so without a player there is just nothing to refresh.
    if (PlayerManager* players = PlayerManager::Instance())
        if (Player* player = players->Player())
            player->UpdateStats(true);
}
