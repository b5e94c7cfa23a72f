/*
 * Counts kills that follow each other within a time window, as one overall chain and one chain of
 * kills with the same weapon. ComboCount answers the player's kill event, updates both infos and
 * raises the combo events. OnUpdate ends the chains once the window has passed and moves the
 * slider; the player's death ends them too. These paths share previousKillTime, which sets the
 * time left, and previousWeapon, which is None when no chain is running.
 */
#include "game/character/ComboManager.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/character/HitEntity.h"
#include "game/character/PlayerDieManager.h"
#include "game/character/PlayerInteractionsManager.h"
#include "game/character/PlayerManager.h"
#include "game/core/QualityManager.h"
#include "game/population/EntityManager.h"
#include "game/vehicles/VehicleStatus.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponController.h"

#include <algorithm>

static const bool comboManagerType = ComponentTypes::Register<ComboManager>("ComboManager");

void ComboManager::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("DebugLog", DebugLog);
    visitor.Field("MaxTimeBetweenKills", MaxTimeBetweenKills);
    visitor.Field("AutoCalculateMaxTime", AutoCalculateMaxTime);
    visitor.Field("AutoCalculateMult", AutoCalculateMult);
    visitor.Field("ComboPanel", ComboPanel);
    visitor.Field("ComboMeterText", ComboMeterText);
    visitor.Field("ComboMeterSlider", ComboMeterSlider);
    visitor.Field("ComboMeterUpdateCooldown", ComboMeterUpdateCooldown);
}

ComboManager* ComboManager::Instance()
{
    return FindInstance<ComboManager>({InstanceKind::FoundInScene, MissingInstance::Null});
}

void ComboManager::OnStart()
{
    if (DebugLog)
        Log::Info("Combo manager started");
    EntityManager::Instance().PlayerKillEvent.Add(*this, &ComboManager::ComboCount);
    if (PlayerDieManager* deaths = PlayerDieManager::Instance())
        deaths->PlayerDiedEvent.Add(*this, &ComboManager::OnPlayerDie);
    if (AutoCalculateMaxTime)
    {
        // At least one pedestrian is assumed, so a stored count of 0 cannot divide by zero.
        const int pedestrians = std::max(1, QualityManager::StoredCountPedestrians());
        maxTimeBetweenKills = AutoCalculateMult * static_cast<float>(WindowPerPedestrian / pedestrians);
        MaxTimeBetweenKills = maxTimeBetweenKills;
    }
    else
        maxTimeBetweenKills = MaxTimeBetweenKills;
    if (MeterComplete())
        ShowMeter(false);
    else
        Log::Warning("Some components of ComboManager was NOT be seted. It's may cause some problems.");
}

// The ability that killed the enemy comes first, then the weapon in hand; fists stand in when no
// weapon can be found.
WeaponNameList ComboManager::KillWeapon(const HitEntity& enemy) const
{
    if (enemy.KilledByAbillity != WeaponNameList::None)
        return enemy.KilledByAbillity;
    // Read at each kill: a model switch since the start has put other hands on the player.
    const PlayerManager* players = PlayerManager::Instance();
    const WeaponController* weapons = players ? players->WeaponController.Get() : nullptr;
    const Weapon* inHand = weapons ? weapons->CurrentWeapon.Get() : nullptr;
    return inHand ? inHand->WeaponNameInList : WeaponNameList::Fists;
}

void ComboManager::ComboCount(HitEntity* enemy)
{
    // Vehicles leave before the clock is touched, so wrecking one neither counts nor extends the
    // window.
    if (!enemy || dynamic_cast<VehicleStatus*>(enemy))
        return;
    const float now = Time::CurrentTime();
    WeaponNameList weapon = WeaponNameList::None;
    // With no previous weapon the kill starts a chain, so it counts however long ago the last one
    // was.
    if (now - previousKillTime <= maxTimeBetweenKills || previousWeapon == WeaponNameList::None)
    {
        weapon = KillWeapon(*enemy);
        ++overallComboInfo.ComboMultiplier;
        overallComboInfo.WeaponNameInList = weapon;
        overallComboInfo.LastVictim = enemy;
        // Two kills with a bat and then one with a pistol give overall counts of 1, 2, 3 and
        // weapon counts of 1, 2, 1.
        weaponComboInfo.ComboMultiplier = weapon == previousWeapon ? weaponComboInfo.ComboMultiplier + 1 : 1;
        weaponComboInfo.WeaponNameInList = weapon;
        weaponComboInfo.LastVictim = enemy;
    }
    // Time and weapon are stored before the events go out, so a listener asking TimeLeft already
    // gets the full window.
    previousKillTime = now;
    previousWeapon = weapon;
    OverallComboEvent.Raise(overallComboInfo);
    if (!PlayerInteractionsManager::Instance().inVehicle)
        WeaponComboEvent.Raise(weaponComboInfo);
    if (DebugLog)
    {
        const std::string name = EnumToName(WeaponNameListNames, weapon);
        Log::Info(enemy->GetName(), " killed. X", overallComboInfo.ComboMultiplier, " overallCOMBO by ",
                  name);
        Log::Info(enemy->GetName(), " killed. X", weaponComboInfo.ComboMultiplier, " weaponCOMBO by ", name);
    }
}

void ComboManager::OnPlayerDie(float)
{
    ResetAllCombos();
}

void ComboManager::ResetAllCombos()
{
    UpdateComboMeter(0, {}, true);
    ResetWeaponCombo();
    ResetOverallCombo();
}

void ComboManager::ResetWeaponCombo()
{
    previousWeapon = WeaponNameList::None;
    weaponComboInfo.WeaponNameInList = WeaponNameList::None;
    weaponComboInfo.ComboMultiplier = 0;
}

// Clearing previousWeapon breaks the weapon chain as well: the next kill is compared with None and
// its weapon count restarts at 1. ResetWeaponCombo, in turn, leaves the overall count as it was.
void ComboManager::ResetOverallCombo()
{
    previousWeapon = WeaponNameList::None;
    overallComboInfo.WeaponNameInList = WeaponNameList::None;
    overallComboInfo.ComboMultiplier = 0;
}

float ComboManager::TimeLeft() const
{
    return std::max(0.0f, previousKillTime + maxTimeBetweenKills - Time::CurrentTime());
}

float ComboManager::KillingDellay() const
{
    return Time::CurrentTime() - previousKillTime;
}

void ComboManager::OnUpdate()
{
    if (Time::CurrentTime() - previousKillTime > maxTimeBetweenKills)
        ResetAllCombos();
    const float left = TimeLeft();
    // A kill time of 0 stands for no kill, so storing it below keeps this branch from running
    // again until the next one.
    if (left <= 0.001f && previousKillTime != 0.0f)
    {
        UpdateComboMeter(0, {}, true);
        previousKillTime = 0.0f;
    }
    Slider* slider = ComboMeterSlider.Get();
    // The window test prevents a division by zero, and TimeLeft keeps the value from going below
    // 0.
    if (slider && slider->GetGameObject().IsActiveSelf() && maxTimeBetweenKills > 0.0f)
        slider->SetValueWithoutNotify(left / maxTimeBetweenKills);
}

bool ComboManager::MeterComplete() const
{
    return ComboPanel.Get() && ComboMeterText.Get() && ComboMeterSlider.Get();
}

// All three references are used unchecked, so call this only after MeterComplete has returned
// true.
void ComboManager::ShowMeter(bool show)
{
    ComboPanel->SetActive(show);
    ComboMeterText->GetGameObject().SetActive(show);
    ComboMeterSlider->GetGameObject().SetActive(show);
}

// Turning off ignores the cooldown, while a new count is shown only once the cooldown has passed.
// weaponName goes to the log alone; a count of 3 reads X3 COMBO.
void ComboManager::UpdateComboMeter(int comboMult, const std::string& weaponName, bool turnOff)
{
    if (DebugLog)
        Log::Info("UpdateComboMeter X", comboMult, " ", weaponName, turnOff ? " off" : "");
    if (!MeterComplete())
        return;
    const float now = Time::CurrentTime();
    if (turnOff)
    {
        ShowMeter(false);
        ComboMeterText->SetText({});
    }
    else if (now - previousComboMeterUpdateTime >= ComboMeterUpdateCooldown)
    {
        ShowMeter(true);
        const bool chinese = KeyValueStore::Shared().GetString("lang") == "zh";
        ComboMeterText->SetText("X" + std::to_string(comboMult) + (chinese ? " 连击 " : " COMBO "));
    }
    previousComboMeterUpdateTime = now;
}
