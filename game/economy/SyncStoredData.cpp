/*
 * Moves an old save to the present version once per save, guarded by a version key. OnStart
 * compares the key, collects the values to keep, resets the profile, writes the exchanged values
 * back, stores the key and shows a report. The current and new fields carry the amounts from one
 * step to the next, so collecting must come before the reset and converting before the report.
 */
#include "game/economy/SyncStoredData.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MethodList.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "game/core/BaseProfile.h"
#include "game/economy/PlayerInfoManager.h"
#include "game/economy/PlayerStoreProfile.h"
#include "game/weapons/WeaponNameList.h"

#include <cmath>
#include <span>

namespace
{
const bool syncStoredDataType = ComponentTypes::Register<SyncStoredData>("SyncStoredData");

constexpr float PanelSeconds = 5.0f;

// Single precision, truncated toward zero: 10 at 0.7 gives 7, where doubles would give 6.
int Exchanged(int value, float rate)
{
    float product = static_cast<float>(value) * rate;
    // An infinite rate times 0 gives NaN, which would pass both range checks below and make the
    // cast to int undefined.
    if (std::isnan(product))
        return 0;
    // This bound is 2 to the 31st, which a float holds exactly, while INT32_MAX would round up to
    // it. Casting a product this large is undefined, so it is clamped.
    if (product >= 2147483648.0f)
        return INT32_MAX;
    if (product <= -2147483648.0f)
        return INT32_MIN;
    return static_cast<int>(product);
}
} // namespace

void SyncStoredData::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("work", work);
    visitor.Field("VersionKey", VersionKey);
    visitor.Field("MoneyExchangeRate", MoneyExchangeRate);
    visitor.Field("ExpExchangeRate", ExpExchangeRate);
    visitor.Field("debug", debug);
    visitor.Field("Panel", Panel);
}

void SyncStoredData::ListMethods(MethodList& methods)
{
    Component::ListMethods(methods);
    methods.Add("ClearAllPrefs", &SyncStoredData::ClearAllPrefs);
    methods.Add("UpdateData", &SyncStoredData::UpdateData);
    // OnStart's Invoke asks for this method by the same string, so the two must match.
    methods.Add("DisablePanel", &SyncStoredData::DisablePanel);
}

void SyncStoredData::OnCreate()
{
    // Cleared first so that the list holds each name of the table once however often this runs.
    WeaponsNames.clear();
    for (const EnumName<WeaponNameList>& entry : std::span(WeaponNameListNames))
        WeaponsNames.emplace_back(entry.name);
}

void SyncStoredData::OnStart()
{
    if (!work)
        return;
    if (!UserHaventActualVersionKey())
        ShowText("User already have version actual key");
    else if (HaveDataForSave())
    {
        // One save for the whole conversion: it reaches the disk whole or not at all, so an old
        // save is never left reset but unconverted.
        StoreBatch batch;
        // HaveDataForSave has already copied the amounts into the current fields; read after this
        // reset, they would be gone.
        BaseProfile::ClearBaseProfileWithoutSystemSettings();
        ConvertStats();
        AddVersionKey();
        ShowMessage();
    }
    else
        AddVersionKey();
    // Reached by each of the three outcomes above, so the panel hides whether or not anything was
    // converted.
    Invoke("DisablePanel", PanelSeconds);
}

bool SyncStoredData::UserHaventActualVersionKey() const
{
    const KeyValueStore& store = KeyValueStore::Shared();
    // A plain text comparison with no order between versions: a missing key or any different text
    // counts as an old save.
    return !store.HasKey(VersionKeyHesh) || store.GetString(VersionKeyHesh) != VersionKey;
}

bool SyncStoredData::HaveDataForSave()
{
    // Assigned, not added, so calling this again starts from the live values and does not count
    // the weapon bonus twice.
    currentMoney = PlayerInfoManager::Money();
    currentExp = PlayerInfoManager::Experience();
    currentSP = PlayerInfoManager::UpgradePoints();
    StoreBatch batch; // each missing flag is stored as false: one save for all of them
    for (const std::string& weapon : WeaponsNames)
        if (PlayerStoreProfile::GetOldWeapon(weapon))
            currentMoney += OldWeaponBonus;
    return currentMoney != 0 || currentExp != 0;
}

void SyncStoredData::ConvertStats()
{
    newMoney = Exchanged(currentMoney, MoneyExchangeRate);
    newExp = Exchanged(currentExp, ExpExchangeRate);
    PlayerInfoManager::SetMoney(newMoney);
    PlayerInfoManager::SetExperience(newExp);
    PlayerInfoManager::SetUpgradePoints(currentSP);
    // The save step would leave a small converted amount in memory only, with the old one
    // already reset: written now, the conversion survives a quit before the next save point.
    PlayerInfoManager::Instance().SaveAllInfoValues();
}

void SyncStoredData::AddVersionKey()
{
    KeyValueStore& store = KeyValueStore::Shared();
    store.SetString(VersionKeyHesh, VersionKey);
    // Within a StoreBatch this becomes part of the batch's one save; for a save with nothing to
    // keep it writes the key directly.
    store.Save();
}

void SyncStoredData::ShowMessage()
{
    ShowText("old money " + std::to_string(currentMoney) + ", new money " + std::to_string(newMoney) + " \n" +
             " old exp " + std::to_string(currentExp) + ", new exp " + std::to_string(newExp));
}

void SyncStoredData::DisablePanel()
{
    if (GameObject* panel = Panel.Get())
        panel->SetActive(false);
}

void SyncStoredData::ClearAllPrefs()
{
    BaseProfile::ClearBaseProfileWithoutSystemSettings();
}

// Converts the amounts HaveDataForSave last collected, not the live ones, and resets nothing
// beforehand.
void SyncStoredData::UpdateData()
{
    StoreBatch batch;
    ConvertStats();
    AddVersionKey();
    ShowMessage();
}

void SyncStoredData::ShowText(std::string text)
{
    // Logged before the string is moved into the label, and also when the scene has no label.
    Log::Info("SyncStoredData: ", text);
    if (Text* label = debug.Get())
        label->SetText(std::move(text));
}
