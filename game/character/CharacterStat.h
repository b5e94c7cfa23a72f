#pragma once

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/character/CharacterStatDisplay.h"
#include "game/core/SlowUpdateProc.h"

#include <memory>
#include <string>

// A bounded value with optional regeneration: every hurtable entity's health and the player's
// stamina. Changes keep it within 0 .. Max and reach the bound display, if any.
class CharacterStat
{
public:
    static constexpr float SlowUpdatePeriod = 1.0f; // seconds between display refreshes while regenerating

    std::string Name;
    float Max = 100.0f;
    float Current = 0.0f;
    float RegenPerSecond = 0.0f;
    Ref<CharacterStatDisplay> StatDisplay;

    CharacterStat() = default;
    // A copy takes the values and the display, not the running refresh timer.
    CharacterStat(const CharacterStat& other);
    CharacterStat& operator=(const CharacterStat& other);

    void Reflect(FieldVisitor& visitor);

    // Fills up.
    void Setup() { Setup(Max, Max); }
    // Takes a positive maximum and the value as given, unclamped, and shows both.
    void Setup(float current, float max);
    // Damage and healing: clamped, shown, and the display reacts (a bar blinks).
    void Change(float amount);
    // Spending: clamped and shown, without the display's reaction.
    void SetAmount(float amount);
    // One regeneration step; the owner calls it once per physics step.
    void DoFixedUpdate();
    // The regeneration of one physics step.
    float RegenModifier();
    void SlowUpdate();

private:
    void AddClamped(float amount);
    void Show(CharacterStatDisplay& display) const;

    // The per-step amount is kept with the rate and step it came from, so an upgrade of the rate
    // or a new step length takes effect at the next step.
    float regenStore = 0.0f;
    float regenStoreRate = 0.0f;
    float regenStoreStep = 0.0f;
    std::unique_ptr<SlowUpdateProc> slowUpdateProc; // made on the first regeneration
};
