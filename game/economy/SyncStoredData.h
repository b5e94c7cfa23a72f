#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>
#include <string_view>
#include <vector>

class GameObject;
class Text;

// Converts a save of an older version of the game once, when its scene starts: the money (with a
// bonus for each weapon the old version recorded as owned) and the experience are kept at the
// scene's exchange rates, the upgrade points as they are, and everything else is reset. A save
// with nothing to keep is simply marked current, so a new player's later progress is never
// taken for an old save.
class SyncStoredData : public Component
{
public:
    static constexpr std::string_view VersionKeyHesh = "VersionKey"; // a raw key of the store
    static constexpr int OldWeaponBonus = 3000;                      // money per weapon owned before

    // Set in the scene.
    bool work = false;
    std::string VersionKey; // the save version this game writes
    float MoneyExchangeRate = 1.0f;
    float ExpExchangeRate = 1.0f;
    Ref<Text> debug; // shows the report
    Ref<GameObject> Panel;

    void Reflect(FieldVisitor& visitor) override;
    void ListMethods(MethodList& methods) override;

    bool UserHaventActualVersionKey() const;
    // Collects the values to keep; true when there is money or experience among them.
    bool HaveDataForSave();
    void ConvertStats();
    void AddVersionKey();
    void ShowMessage();
    void DisablePanel();

    // For buttons.
    void ClearAllPrefs();
    void UpdateData();

    int currentMoney = 0;
    int currentSP = 0;
    int currentExp = 0;
    int newMoney = 0;
    int newExp = 0;
    std::vector<std::string> WeaponsNames;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void ShowText(std::string text);
};
