/*
 * Keeps the player's numbers in memory as clamped items and mirrors them into the profile.
 * OnCreate registers the instance, hooks scene loads and unloads and fills the items from storage;
 * after that a change runs through the item's clamp, then the step save, then the listeners. While
 * a played scene is loaded, two of those listeners feed the received-gems and received-money
 * totals from the item's last change, so one set can trigger a second. Scene ends, the pause
 * panel, the app's pause and quitting write the values regardless of step.
 */
#include "game/economy/PlayerInfoManager.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/BaseProfile.h"
#include "game/character/PlayerManager.h"
#include "game/core/ProgressResets.h"
#include "game/ui/UIGame.h"
#include "game/weapons/WeaponController.h"

#include <algorithm>
#include <span>

namespace
{
// This folder's part of the profile reset.
const bool progressReset = ProgressResets::Game().Register(ProgressPart::PlayerInfo, "PlayerInfoManager",
                                                           [] { PlayerInfoManager::ClearPlayerInfo(); });

const bool playerInfoManagerType = ComponentTypes::Register<PlayerInfoManager>("PlayerInfoManager");

// A type outside the table, such as Gems, gets the plain item: start 0, range 0 to 1000000, step 1
// and 1 percent per VIP level.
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
    // Subtracted in 64 bits: from a value of -1000000 to 2147483647 the difference doesn't fit an
    // int.
    ChangeCurrentValue(static_cast<long long>(value) - currentValue);
}

// The change is recorded as asked, not as applied: 100 more at the money top of 2147000000 leaves
// the value alone but records 100, which AddReceivedMoney relies on.
void PlayerInfoManager::InfoItem::ChangeCurrentValue(long long amount)
{
    // Kept whole in 64 bits so that a sum past the int range clamps to the nearer bound.
    lastValueChange = static_cast<int>(std::clamp<long long>(amount, INT32_MIN, INT32_MAX));
    currentValue = static_cast<int>(std::clamp<long long>(currentValue + amount, minValue, maxValue));
}

// The bonus follows the sign of the amount: -100 money at level 3 gets a bonus of -30 and becomes
// -130.
long long PlayerInfoManager::InfoItem::WithVipBonus(int amount, int vipLevel) const
{
    float percent = vipMultipler * static_cast<float>(vipLevel);
    float bonus = static_cast<float>(amount) * percent;
    bonus /= 100.0f;
    return static_cast<long long>(static_cast<float>(amount) + bonus);
}

// Looks at the rise, not at the size of the difference. With 10000 saved and a step of 1000, 11000
// is due, while 9500 gives -500 and waits.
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

// These strings are the storage keys: another type name or suffix would leave the values already
// stored unread.
std::string PlayerInfoManager::KeyOf(PlayerInfoType type)
{
    return EnumToName(PlayerInfoTypeNames, type) + std::string(SavedInfoSubstring);
}

// Dereferences without a check, so a manager must be registered; code that may run without one
// asks Exists() first, as ClearPlayerInfo does.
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

float PlayerInfoManager::GetVipMult(PlayerInfoType type) const
{
    const InfoItem* item = InfoItems.Find(type);
    return static_cast<float>(GetInfoValue(PlayerInfoType::VipLvL)) *
           (item ? item : &DefaultOf(type))->GetVipMult();
}

void PlayerInfoManager::SetInfoValue(PlayerInfoType type, int value)
{
    InfoItems[type].SetValue(value);
    CallChangeEvents(type);
}

void PlayerInfoManager::ChangeInfoValue(PlayerInfoType type, int amount, bool useVipMultipler)
{
    InfoItem& item = InfoItems[type];
    item.ChangeCurrentValue(useVipMultipler ? item.WithVipBonus(amount, GetInfoValue(PlayerInfoType::VipLvL))
                                            : amount);
    CallChangeEvents(type);
}

void PlayerInfoManager::AddOnValueChangedEvent(PlayerInfoType type, std::function<void(int)> listener)
{
    infoEvents[static_cast<std::size_t>(type)].Add(std::move(listener));
}

void PlayerInfoManager::AddSpendMoney(int money)
{
    SetTotalSpentMoney(TotalSpentMoney() + money);
}

void PlayerInfoManager::CallChangeEvents(PlayerInfoType type)
{
    // The save comes first, so a listener finds a due value already stored. A listener may set
    // another type and re-enter here: a gain in money sets TotalReceivedMoney, for which this
    // class hooks no listener, so its own chain ends there.
    SaveItemInfoValue(type);
    infoEvents[static_cast<std::size_t>(type)].Raise(GetInfoValue(type));
}

void PlayerInfoManager::SaveItemInfoValue(PlayerInfoType type)
{
    if (InfoItems[type].AvaibleToSave()) // a fall is written only at the next save point
        WriteInfoValue(type);
}

void PlayerInfoManager::WriteInfoValue(PlayerInfoType type)
{
    InfoItem& item = InfoItems[type];
    BaseProfile::StoreValue(item.Value(), KeyOf(type));
    item.OnValueSave();
}

void PlayerInfoManager::SaveAllInfoValues()
{
    // A duplicate waiting to be destroyed must not write over the live values.
    if (!Exists() || &Instance() != this)
        return;
    StoreBatch batch;
    // The saved mark isn't moved here, so the next step save is still measured from the last
    // WriteInfoValue or, before one, from the default.
    for (const auto& [type, item] : InfoItems)
        BaseProfile::StoreValue(item.Value(), KeyOf(type));
}

void PlayerInfoManager::ClearPlayerInfo()
{
    StoreBatch batch;
    for (const EnumName<PlayerInfoType>& entry : std::span(PlayerInfoTypeNames))
        if (std::find(NotClearedInfo.begin(), NotClearedInfo.end(), entry.value) == NotClearedInfo.end())
            BaseProfile::ClearValue(KeyOf(entry.value));
    int receivedGems = BaseProfile::ResolveValueOrReplace(KeyOf(PlayerInfoType::AllReceivedGems), 0);
    // Runs after the loop, which has just deleted Gems. With 30 held and 120 ever received, 120 is
    // stored; spent gems come back because the total is among the kept values.
    BaseProfile::StoreValue(receivedGems, KeyOf(PlayerInfoType::Gems));
    // Without a live instance the profile alone changes. The reload raises no events, so listeners
    // aren't told of the new values.
    if (Exists())
        Instance().InitInfoDictionary();
}

void PlayerInfoManager::InitInfoDictionary()
{
    StoreBatch batch; // a fresh store gets all its defaults in one save
    for (const EnumName<PlayerInfoType>& entry : std::span(PlayerInfoTypeNames))
    {
        InfoItem item = InfoItem::CopyOf(DefaultOf(entry.value));
        int stored = BaseProfile::ResolveValueOrReplace(KeyOf(entry.value), item.Value());
        // Applied as a change so that it is clamped, while the saved mark stays at the default.
        // Money stored as 5000 loads with a mark of 0, so the next change that leaves 1000 or more
        // is written; a level stored as 0 loads as 1.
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
    SceneManager& scenes = GetService<SceneManager>();
    scenes.SceneLoaded.Add(*this, [this](const std::string& scene, LoadSceneMode) { OnSceneLoad(scene); });
    scenes.SceneUnloaded.Add(*this, [this](const std::string& scene) { OnSceneUnload(scene); });
    InitInfoDictionary();
    scenes.MarkPersistent(GetGameObject());
}

// The shop room loads beside "Game"; only the scenes the player plays in count.
static bool IsPlayedScene(const std::string& scene)
{
    return scene == "Game" || scene == "Menu";
}

void PlayerInfoManager::OnSceneLoad(const std::string& scene)
{
    if (!IsPlayedScene(scene))
        return;
    // Hooked again at each played scene because OnSceneUnload clears the lists; two hooks at once
    // would count a gain twice.
    infoEvents[static_cast<std::size_t>(PlayerInfoType::Gems)].Add(
        *this, [this](int gems) { SaveRecievedGems(gems); });
    infoEvents[static_cast<std::size_t>(PlayerInfoType::Money)].Add(
        *this, [this](int money) { AddReceivedMoney(money); });
    if (scene == "Game")
        if (UIGame* hud = Runtime::Current().FindObjectOfType<UIGame>())
            hud->OnPausePanelOpen.Add(*this, &PlayerInfoManager::OnPausePanelOpen);
}

void PlayerInfoManager::OnSceneUnload(const std::string& scene)
{
    // Leaving the shop room must not clear the listeners of the game scene running beside it.
    if (!IsPlayedScene(scene))
        return;
    for (Event<int>& listeners : infoEvents)
        listeners.Clear(); // the leaving scene's components go with it
    SaveAllInfoValues();
}

void PlayerInfoManager::OnPausePanelOpen()
{
    SaveAllInfoValues();
}

void PlayerInfoManager::OnApplicationPause(bool paused)
{
    if (paused)
        SaveAllInfoValues();
}

void PlayerInfoManager::OnApplicationQuit()
{
    // The weapon in hand gives its cartridge back to the reserve before the values are written.
    if (PlayerManager* players = PlayerManager::Instance())
        if (WeaponController* weapons = players->DefaultWeaponController.Get())
            weapons->Deinitialization();
    SaveAllInfoValues();
}

void PlayerInfoManager::SaveRecievedGems(int)
{
    // The event carries the new value, so the gain is read from the item. With 50 asked at VIP
    // level 2 it is 51, bonus included; a purchase is negative and is skipped.
    int change = InfoItems[PlayerInfoType::Gems].GetLastValueChange();
    if (change > 0)
        SetAllRecievedGems(AllRecievedGems() + change);
}

void PlayerInfoManager::AddReceivedMoney(int)
{
    int change = InfoItems[PlayerInfoType::Money].GetLastValueChange();
    if (change >= 0)
        SetTotalReceivedMoney(TotalReceivedMoney() + change);
}

void PlayerInfoManager::OnDestroy()
{
    SingleInstance<PlayerInfoManager>::Unregister(*this);
}
