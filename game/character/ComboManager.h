#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/weapons/WeaponNameList.h"

#include <string>

class GameObject;
class HitEntity;
class Slider;
class Text;

// The player's kill combos: kills within a window of each other build the overall combo, kills in a row
// with one weapon or ability the weapon combo. Each kill raises the overall event and, on foot, the
// weapon event; the combo controllers listen and show the meter. The player's death resets both.
class ComboManager : public Component
{
public:
    struct ComboInfo
    {
        WeaponNameList WeaponNameInList = WeaponNameList::None;
        int ComboMultiplier = 0;
        Ref<HitEntity> LastVictim;
    };
    using ComboDelegate = Event<const ComboInfo&>;
    class BaseComboEffect;

    static constexpr int WindowPerPedestrian = 90; // s: the window shrinks as the streets fill

    bool DebugLog = false;
    float MaxTimeBetweenKills = 3.0f; // s, the window when it is not worked out from the traffic
    bool AutoCalculateMaxTime = true;
    float AutoCalculateMult = 1.0f;
    Ref<GameObject> ComboPanel;
    Ref<Text> ComboMeterText;
    Ref<Slider> ComboMeterSlider;           // shows the window's time left
    float ComboMeterUpdateCooldown = 0.01f; // s between two texts
    ComboDelegate OverallComboEvent;
    ComboDelegate WeaponComboEvent;

    void Reflect(FieldVisitor& visitor) override;

    static ComboManager* Instance();

    const ComboInfo& WeaponComboInfo() const { return weaponComboInfo; }
    const ComboInfo& OverallComboInfo() const { return overallComboInfo; }
    float Window() const { return maxTimeBetweenKills; }

    void ComboCount(HitEntity* enemy);
    void OnPlayerDie(float time);
    void ResetAllCombos();
    void ResetWeaponCombo();
    void ResetOverallCombo();
    // Shows the meter at the multiplier, or hides it; the weapon's name is not shown.
    void UpdateComboMeter(int comboMult, const std::string& weaponName, bool turnOff);
    float TimeLeft() const;
    float KillingDellay() const;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    WeaponNameList KillWeapon(const HitEntity& enemy) const;
    bool MeterComplete() const;
    void ShowMeter(bool show);

    WeaponNameList previousWeapon = WeaponNameList::None;
    float maxTimeBetweenKills = 3.0f;
    float previousKillTime = 0.0f; // game time; 0 once the meter ran out
    float previousComboMeterUpdateTime = -1.0f;
    ComboInfo weaponComboInfo;
    ComboInfo overallComboInfo;
};
