/*
 * Turns combo reports into weapon effects. OnStart subscribes to the combo manager, the player's
 * death and his vehicle changes; OnCombo then filters each report, updates the meter and starts
 * the effects whose threshold is reached. A finisher or DisallowCombo closes the gate comboAllowed
 * until stopCDTime, and OnUpdate opens it again. Death and vehicle changes stop the effects but
 * leave the gate as it is.
 */
#include "game/character/SpecialWeaponComboController.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/character/BaseComboEffect.h"
#include "game/character/Player.h"
#include "game/character/PlayerDieManager.h"
#include "game/character/PlayerManager.h"
#include "game/weapons/Weapon.h"

static const bool specialWeaponComboControllerType =
    ComponentTypes::Register<SpecialWeaponComboController>("SpecialWeaponComboController");

void SpecialWeaponComboController::ComboEffectTrigger::Reflect(FieldVisitor& visitor)
{
    visitor.Field("ComboTriggerMultiplier", ComboTriggerMultiplier);
    visitor.Field("ComboEffects", ComboEffects);
}

void SpecialWeaponComboController::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("DebugLog", DebugLog);
    visitor.Field("WeaponDependent", WeaponDependent);
    visitor.Field("LinkedWeapon", LinkedWeapon);
    visitor.Field("comboEffectTriggers", comboEffectTriggers);
}

void SpecialWeaponComboController::OnStart()
{
    // Every listener is bound to this controller, so a weapon destroyed with it is never called.
    if (ComboManager* manager = ComboManager::Instance())
        (WeaponDependent ? manager->WeaponComboEvent : manager->OverallComboEvent)
            .Add(*this, &SpecialWeaponComboController::OnCombo);
    // An assigned weapon wins over the one on this object. With neither, Follows rejects each
    // report, so combos stay blocked even if a later cooldown runs out and sets comboAllowed
    // again.
    if (WeaponDependent && !LinkedWeapon.Get())
        LinkedWeapon = GetComponent<Weapon>();
    if (WeaponDependent && !LinkedWeapon.Get())
    {
        comboAllowed = false;
        if (DebugLog)
            Log::Error("No combo weapon is set! Combos are blocked!");
    }
    if (PlayerDieManager* deaths = PlayerDieManager::Instance())
        deaths->PlayerDiedEvent.Add(*this, &SpecialWeaponComboController::OnPlayerDie);
    const PlayerManager* players = PlayerManager::Instance();
    if (Player* player = players ? players->Player() : nullptr)
        player->PlayerGetInOutVehicleEvent.Add(*this, &SpecialWeaponComboController::OnPlayerEnterVehicle);
}

bool SpecialWeaponComboController::Follows(const ComboManager::ComboInfo& info) const
{
    if (!WeaponDependent)
        return true;
    const Weapon* weapon = LinkedWeapon.Get();
    return weapon && info.WeaponNameInList == weapon->WeaponNameInList;
}

std::string SpecialWeaponComboController::WeaponDisplayName() const
{
    const Weapon* weapon = LinkedWeapon.Get();
    if (!weapon)
        return {};
    return weapon->Name.empty() ? EnumToName(WeaponNameListNames, weapon->WeaponNameInList) : weapon->Name;
}

void SpecialWeaponComboController::OnCombo(const ComboManager::ComboInfo& info)
{
    ComboManager* manager = ComboManager::Instance();
    // A rejected report still reaches the meter, with true as its last argument where an accepted
    // one passes false.
    if (!comboAllowed || !Follows(info))
    {
        if (manager)
            manager->UpdateComboMeter(info.ComboMultiplier, WeaponDisplayName(), true);
        return;
    }
    const std::string name = WeaponDisplayName();
    if (DebugLog)
        Log::Info("X", info.ComboMultiplier, " COMBO with ", name, "!");
    if (manager)
        manager->UpdateComboMeter(info.ComboMultiplier, name, false);
    for (ComboEffectTrigger& trigger : comboEffectTriggers)
    {
        // The multiplier is a minimum, not an exact match: a combo of 5 fires the triggers set to
        // 3 and 5 and skips one set to 6.
        if (trigger.ComboTriggerMultiplier > info.ComboMultiplier)
            continue;
        for (const Ref<ComboManager::BaseComboEffect>& entry : trigger.ComboEffects)
        {
            ComboManager::BaseComboEffect* effect = entry.Get();
            if (!effect)
                continue;
            // The stop has to come before StartEffect below, or the finisher would end itself.
            // With a duration of 4 s at time 10, reports are turned away until 14.
            if (effect->IsFinisher)
            {
                StopAllEffects();
                stopCDTime = Time::CurrentTime() + effect->EffectDuration;
                comboAllowed = false;
            }
            effect->StartEffect(info);
        }
    }
}

void SpecialWeaponComboController::StopAllEffects()
{
    for (ComboEffectTrigger& trigger : comboEffectTriggers)
        for (const Ref<ComboManager::BaseComboEffect>& entry : trigger.ComboEffects)
            if (ComboManager::BaseComboEffect* effect = entry.Get())
                effect->StopEffect();
}

void SpecialWeaponComboController::OnPlayerDie(float)
{
    StopAllEffects();
}

// The flag is not read, so effects stop whichever value the event carries.
void SpecialWeaponComboController::OnPlayerEnterVehicle(bool)
{
    StopAllEffects();
}

// The latest call sets the end time, replacing one already running. Effects in progress are not
// stopped.
void SpecialWeaponComboController::DisallowCombo(float cooldown)
{
    stopCDTime = Time::CurrentTime() + cooldown;
    comboAllowed = false;
}

void SpecialWeaponComboController::OnUpdate()
{
    // Zero means that no cooldown is running, so it is put back once the time is up and the reset
    // below happens once per cooldown.
    if (stopCDTime == 0.0f || Time::CurrentTime() < stopCDTime)
        return;
    stopCDTime = 0.0f;
    comboAllowed = true;
    if (ComboManager* manager = ComboManager::Instance())
    {
        manager->ResetWeaponCombo();
        manager->UpdateComboMeter(0, {}, true);
    }
}
