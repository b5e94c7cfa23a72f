#pragma once

#include "engine/core/Component.h"
#include "engine/core/OrderedMap.h"
#include "game/economy/PlayerInfoType.h"

#include <array>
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

    static int Money() { return Instance().GetInfoValue(PlayerInfoType::Money); }
    static void SetMoney(int value) { Instance().SetInfoValue(PlayerInfoType::Money, value); }
    static int Experience() { return Instance().GetInfoValue(PlayerInfoType::Experience); }
    static void SetExperience(int value) { Instance().SetInfoValue(PlayerInfoType::Experience, value); }
    static int UpgradePoints() { return Instance().GetInfoValue(PlayerInfoType::UpgradePoints); }
    static void SetUpgradePoints(int value) { Instance().SetInfoValue(PlayerInfoType::UpgradePoints, value); }

    int GetInfoValue(PlayerInfoType type) const;
    int GetMaxValue(PlayerInfoType type) const;
    void SetInfoValue(PlayerInfoType type, int value);
    // Writes every value, in one save; only the live instance writes.
    void SaveAllInfoValues();

    // Deletes the stored values the reset does not keep, gives back every gem ever received, and
    // reloads the live instance.
    static void ClearPlayerInfo();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void InitInfoDictionary();
    void SaveItemInfoValue(PlayerInfoType type);

    OrderedMap<PlayerInfoType, InfoItem> InfoItems;
};
