#include "game/economy/PlayerInfoManager.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/BaseProfile.h"
#include "game/core/ProgressResets.h"

#include <algorithm>
#include <span>

namespace
{
// This folder's part of the profile reset.
const bool progressReset = ProgressResets::Game().Register(ProgressPart::PlayerInfo, "PlayerInfoManager",
                                                           [] { PlayerInfoManager::ClearPlayerInfo(); });

const bool playerInfoManagerType = ComponentTypes::Register<PlayerInfoManager>("PlayerInfoManager");

const PlayerInfoManager::InfoItem& DefaultOf(PlayerInfoType type)
{
    static const PlayerInfoManager::InfoItem plain;
    const PlayerInfoManager::InfoItem* found = PlayerInfoManager::ItemDefaultValues().Find(type);
    return found ? *found : plain;
}
} // namespace

PlayerInfoManager::InfoItem::InfoItem(int startValue, int minValue, int maxValue, float vipMultipler,
                                      int changeToSave)
    : minValue(minValue), maxValue(maxValue), vipMultipler(vipMultipler), changeToSave(changeToSave),
      currentValue(startValue), lastSavedValue(startValue)
{
}

PlayerInfoManager::InfoItem PlayerInfoManager::InfoItem::CopyOf(const InfoItem& other)
{
    return InfoItem(other.currentValue, other.minValue, other.maxValue, other.vipMultipler,
                    other.changeToSave);
}

void PlayerInfoManager::InfoItem::SetValue(int value)
{
    ChangeCurrentValue(static_cast<long long>(value) - currentValue);
}

void PlayerInfoManager::InfoItem::ChangeCurrentValue(long long amount)
{
    // Kept whole in 64 bits so that a sum past the int range clamps to the nearer bound.
    lastValueChange = static_cast<int>(std::clamp<long long>(amount, INT32_MIN, INT32_MAX));
    currentValue = static_cast<int>(std::clamp<long long>(currentValue + amount, minValue, maxValue));
}

bool PlayerInfoManager::InfoItem::AvaibleToSave() const
{
    return static_cast<long long>(currentValue) - lastSavedValue >= changeToSave;
}

const OrderedMap<PlayerInfoType, PlayerInfoManager::InfoItem>& PlayerInfoManager::ItemDefaultValues()
{
    static const OrderedMap<PlayerInfoType, InfoItem> defaults = [] {
        OrderedMap<PlayerInfoType, InfoItem> table;
        table.Set(PlayerInfoType::VipLvL, InfoItem(0, 0, VipLvLmaxValue, 1.0f, 1));
        table.Set(PlayerInfoType::LvL, InfoItem(1, 1, LevelMaxValue, 1.0f, 1));
        table.Set(PlayerInfoType::Money, InfoItem(0, 0, MoneyMaxValue, MoneyVipMultipler, 1000));
        table.Set(PlayerInfoType::Experience, InfoItem(0, 0, UniversalMaxValue, ExpVipMultipler, 1000));
        table.Set(PlayerInfoType::TotalSpentMoney,
                  InfoItem(0, -UniversalMaxValue, UniversalMaxValue, 0.0f, 1000));
        return table;
    }();
    return defaults;
}

std::string PlayerInfoManager::KeyOf(PlayerInfoType type)
{
    return EnumToName(PlayerInfoTypeNames, type) + std::string(SavedInfoSubstring);
}

PlayerInfoManager& PlayerInfoManager::Instance()
{
    return *FindInstance<PlayerInfoManager>({InstanceKind::Registered});
}

bool PlayerInfoManager::Exists()
{
    return SingleInstance<PlayerInfoManager>::Exists();
}

int PlayerInfoManager::GetInfoValue(PlayerInfoType type) const
{
    const InfoItem* item = InfoItems.Find(type);
    return item ? item->Value() : DefaultOf(type).Value();
}

int PlayerInfoManager::GetMaxValue(PlayerInfoType type) const
{
    const InfoItem* item = InfoItems.Find(type);
    return item ? item->GetMaxValue() : DefaultOf(type).GetMaxValue();
}

void PlayerInfoManager::SetInfoValue(PlayerInfoType type, int value)
{
    InfoItems[type].SetValue(value);
    SaveItemInfoValue(type);
}

void PlayerInfoManager::SaveItemInfoValue(PlayerInfoType type)
{
    InfoItem& item = InfoItems[type];
    if (!item.AvaibleToSave())
        return; // a fall is written only at the next save point
    BaseProfile::StoreValue(item.Value(), KeyOf(type));
    item.OnValueSave();
}

void PlayerInfoManager::SaveAllInfoValues()
{
    if (!Exists() || &Instance() != this)
        return;
    StoreBatch batch;
    for (const auto& [type, item] : InfoItems)
        BaseProfile::StoreValue(item.Value(), KeyOf(type));
}

void PlayerInfoManager::ClearPlayerInfo()
{
    StoreBatch batch;
    for (const EnumName<PlayerInfoType>& entry : std::span(PlayerInfoTypeNames))
        if (std::find(NotClearedInfo.begin(), NotClearedInfo.end(), entry.value) == NotClearedInfo.end())
            BaseProfile::ClearValue(KeyOf(entry.value));
    int receivedGems = BaseProfile::ResolveValue(KeyOf(PlayerInfoType::AllReceivedGems), 0);
    BaseProfile::StoreValue(receivedGems, KeyOf(PlayerInfoType::Gems));
    if (Exists())
        Instance().InitInfoDictionary();
}

void PlayerInfoManager::InitInfoDictionary()
{
    StoreBatch batch; // a fresh store gets all its defaults in one save
    for (const EnumName<PlayerInfoType>& entry : std::span(PlayerInfoTypeNames))
    {
        InfoItem item = InfoItem::CopyOf(DefaultOf(entry.value));
        int stored = BaseProfile::ResolveValue(KeyOf(entry.value), item.Value());
        item.ChangeCurrentValue(static_cast<long long>(stored) - item.Value());
        InfoItems.Set(entry.value, item);
    }
}

void PlayerInfoManager::OnCreate()
{
    if (Exists())
    {
        Destroy(GetGameObject());
        return;
    }
    RegisterInstance(*this);
    InitInfoDictionary();
    GetService<SceneManager>().MarkPersistent(GetGameObject());
}

void PlayerInfoManager::OnDestroy()
{
    SingleInstance<PlayerInfoManager>::Unregister(*this);
}
