/*
 * Holds a value with its maximum and pushes changes on to the bound display. Change and SetAmount
 * share one clamped addition, while Setup and regeneration write the value directly. Regeneration
 * runs once per physics step, but the display is refreshed through a slower timer made on first
 * need.
 */
#include "game/character/CharacterStat.h"

#include "engine/core/Time.h"

#include <algorithm>

CharacterStat::CharacterStat(const CharacterStat& other)
{
    *this = other;
}

CharacterStat& CharacterStat::operator=(const CharacterStat& other)
{
    if (this == &other)
        return *this;
    Name = other.Name;
    Max = other.Max;
    Current = other.Current;
    RegenPerSecond = other.RegenPerSecond;
    StatDisplay = other.StatDisplay;
    // The timer's callback holds the address of the stat that made it, so it must not pass to a
    // copy; this stat makes its own at its next regeneration.
    slowUpdateProc.reset();
    return *this;
}

void CharacterStat::Reflect(FieldVisitor& visitor)
{
    visitor.Field("Name", Name);
    visitor.Field("Max", Max);
    visitor.Field("Current", Current);
    visitor.Field("RegenPerSecond", RegenPerSecond);
    visitor.Field("StatDisplay", StatDisplay);
}

void CharacterStat::Setup(float current, float max)
{
    if (max > 0.0f && max != Max)
        Max = max;
    // Not clamped: Setup(150, 120) leaves Current at 150.
    if (current != Current)
        Current = current;
    if (CharacterStatDisplay* display = StatDisplay.Get())
        Show(*display);
}

// The maximum goes along with every value: an entity whose stat was never set up (a scene's
// dummy of 1000 HP) would otherwise be drawn against the display's own default.
void CharacterStat::Show(CharacterStatDisplay& display) const
{
    if (Max > 0.0f)
        display.max = Max;
    display.SetCurrent(Current);
}

void CharacterStat::Change(float amount)
{
    AddClamped(amount);
    if (CharacterStatDisplay* display = StatDisplay.Get())
    {
        Show(*display);
        display->OnChanged(amount);
    }
}

void CharacterStat::SetAmount(float amount)
{
    AddClamped(amount);
    if (CharacterStatDisplay* display = StatDisplay.Get())
        Show(*display);
}

void CharacterStat::AddClamped(float amount)
{
    // The floor is applied last, so the result is at least 0 even if Max were negative.
    Current = std::max(std::min(Current + amount, Max), 0.0f);
}

float CharacterStat::RegenModifier()
{
    float step = Time::FixedDeltaTime();
    if (RegenPerSecond != regenStoreRate || step != regenStoreStep)
    {
        regenStoreRate = RegenPerSecond;
        regenStoreStep = step;
        regenStore = RegenPerSecond * step;
    }
    return regenStore;
}

void CharacterStat::DoFixedUpdate()
{
    float perStep = RegenModifier();
    // A zero rate leaves before the check against Max, so a value above the maximum is kept.
    if (perStep == 0.0f)
        return;
    if (!slowUpdateProc)
        slowUpdateProc = std::make_unique<SlowUpdateProc>([this] { SlowUpdate(); }, SlowUpdatePeriod);
    if (Max <= Current)
    {
        Current = Max;
        return;
    }
    // No clamp here: an overshoot shows for one step and the next step's check brings it back.
    Current += perStep;
    slowUpdateProc->ProceedOnFixedUpdate();
}

void CharacterStat::SlowUpdate()
{
    if (CharacterStatDisplay* display = StatDisplay.Get())
        Show(*display);
}
