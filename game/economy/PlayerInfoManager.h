#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/OrderedMap.h"
#include "game/economy/PlayerInfoType.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>

// Owns the player's integer values (money, gems, experience, level...): keeps each inside its
// range and writes it to the profile once it has risen by its save step, or all at once when asked.
// One lives for the whole run; a second one destroys itself.
class PlayerInfoManager : public Component
{
public:
    static constexpr int UniversalMaxValue = 1000000;
    static constexpr int MoneyMaxValue = 2147000000;
    static constexpr int VipLvLmaxValue = 10;
    static constexpr int LevelMaxValue = 50;
    static constexpr std::string_view SavedInfoSubstring = "PlayerInfo";
    static constexpr int MoneyVipMultipler = 10; // VIP bonus in percent per VIP level
    static constexpr int ExpVipMultipler = 20;

    // One value with its range and save step.
    struct InfoItem
    {
        int minValue = 0;
        int maxValue = UniversalMaxValue;
        float vipMultipler = 1.0f; // VIP bonus in percent per VIP level
        int changeToSave = 1;      // written once it stands this much above lastSavedValue
        int currentValue = 0;
        int lastSavedValue = 0;
        int lastValueChange = 0; // the last change asked for, before clamping

        InfoItem() = default;
        InfoItem(int startValue, int minValue, int maxValue, float vipMultipler, int changeToSave);
        // The range, multiplier, step and value of another, with that value as the last saved.
        static InfoItem CopyOf(const InfoItem& other);

        int Value() const { return currentValue; }
        void SetValue(int value); // a change by the difference
        void ChangeCurrentValue(long long amount);
        // The amount with the VIP bonus of this value at that VIP level, in single precision in this
        // order (multiplier x level, amount x that, / 100, amount + that), truncated toward zero.
        long long WithVipBonus(int amount, int vipLevel) const;
        float GetVipMult() const { return vipMultipler; }
        int GetMaxValue() const { return maxValue; }
        bool AvaibleToSave() const;
        void OnValueSave() { lastSavedValue = currentValue; }
        int GetLastValueChange() const { return lastValueChange; }
    };

    // The values the reset of progress keeps.
    static constexpr std::array<PlayerInfoType, 4> NotClearedInfo = {
        PlayerInfoType::AllReceivedGems, PlayerInfoType::TotalReceivedMoney, PlayerInfoType::TotalSpentMoney,
        PlayerInfoType::TotalTimeInGame};

    // The start values and ranges; a type missing here starts from a plain InfoItem.
    static const OrderedMap<PlayerInfoType, InfoItem>& ItemDefaultValues();
    static std::string KeyOf(PlayerInfoType type); // "MoneyPlayerInfo"

    static PlayerInfoManager& Instance();
    static bool Exists();

    // The values of the live manager; setting one is SetInfoValue.
    static int Money() { return Get(PlayerInfoType::Money); }
    static void SetMoney(int value) { Set(PlayerInfoType::Money, value); }
    static int Gems() { return Get(PlayerInfoType::Gems); }
    static void SetGems(int value) { Set(PlayerInfoType::Gems, value); }
    static int AllRecievedGems() { return Get(PlayerInfoType::AllReceivedGems); }
    static void SetAllRecievedGems(int value) { Set(PlayerInfoType::AllReceivedGems, value); }
    static int Experience() { return Get(PlayerInfoType::Experience); }
    static void SetExperience(int value) { Set(PlayerInfoType::Experience, value); }
    static int Level() { return Get(PlayerInfoType::LvL); }
    static void SetLevel(int value) { Set(PlayerInfoType::LvL, value); }
    static int VipLevel() { return Get(PlayerInfoType::VipLvL); }
    static void SetVipLevel(int value) { Set(PlayerInfoType::VipLvL, value); }
    static int UpgradePoints() { return Get(PlayerInfoType::UpgradePoints); }
    static void SetUpgradePoints(int value) { Set(PlayerInfoType::UpgradePoints, value); }
    static int TotalReceivedMoney() { return Get(PlayerInfoType::TotalReceivedMoney); }
    static void SetTotalReceivedMoney(int value) { Set(PlayerInfoType::TotalReceivedMoney, value); }
    static int TotalSpentMoney() { return Get(PlayerInfoType::TotalSpentMoney); }
    static void SetTotalSpentMoney(int value) { Set(PlayerInfoType::TotalSpentMoney, value); }
    static int TotalTimeInGame() { return Get(PlayerInfoType::TotalTimeInGame); }
    static void SetTotalTimeInGame(int value) { Set(PlayerInfoType::TotalTimeInGame, value); }

    int GetInfoValue(PlayerInfoType type) const;
    int GetMaxValue(PlayerInfoType type) const;
    // The VIP bonus in percent: the VIP level times the value's multiplier.
    float GetVipMult(PlayerInfoType type) const;
    void SetInfoValue(PlayerInfoType type, int value);
    void ChangeInfoValue(PlayerInfoType type, int amount, bool useVipMultipler);
    // Listeners get the new value after every change, in the order they came; the "Game" and "Menu"
    // scenes' ends drop them all.
    void AddOnValueChangedEvent(PlayerInfoType type, std::function<void(int)> listener);
    void AddSpendMoney(int money);
    // Writes one value now, which becomes the mark of its next step save.
    void WriteInfoValue(PlayerInfoType type);
    // Writes every value, in one save; only the live instance writes.
    void SaveAllInfoValues();

    // Deletes the stored values the reset does not keep, gives back every gem ever received, and
    // reloads the live instance.
    static void ClearPlayerInfo();

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    static int Get(PlayerInfoType type) { return Instance().GetInfoValue(type); }
    static void Set(PlayerInfoType type, int value) { Instance().SetInfoValue(type, value); }

    void InitInfoDictionary();
    // The step save, then the listeners.
    void CallChangeEvents(PlayerInfoType type);
    void SaveItemInfoValue(PlayerInfoType type);
    void OnSceneLoad(const std::string& scene);
    void OnSceneUnload(const std::string& scene);
    void OnPausePanelOpen();
    void SaveRecievedGems(int newGemsValue);
    void AddReceivedMoney(int money);

    OrderedMap<PlayerInfoType, InfoItem> InfoItems;
    std::array<Event<int>, std::size(PlayerInfoTypeNames)> infoEvents; // by type
};
