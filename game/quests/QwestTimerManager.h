#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class Qwest;

// The countdown of the running time quest and its HUD text. Only one exists, so only one time
// quest can run. It counts in game time, one physics step at a time; at zero the quest fails.
class QwestTimerManager : public Component
{
public:
    // The registered timer; throws "Qwest Timer Manager not found!" when there is none.
    static QwestTimerManager& Instance();

    void Reflect(FieldVisitor& visitor) override;

    void StartCountdown(float timerValue, Qwest& qwest);
    void EndCountdown();
    // Writes "mm:ss" when the shown minute or second changes.
    void UpdateDisplayedTime();
    void AddAdditionalTime(float value);
    void AddAdditionalTimeOfProcentMaxTime(float procent);
    // Ends the countdown when it counts qwest.
    void QwestCanceled(const Qwest& qwest);

    bool IsCounting() const { return countdown; }
    Qwest* GetCurrentQwest() const { return currentQwest; }

    Ref<Text> TimerText;
    float currentTimerValue = 0.0f; // seconds left
    float maxTimerValue = 0.0f;

protected:
    void OnCreate() override;
    void OnFixedUpdate() override;

private:
    void ShowText(bool shown);

    bool countdown = false;
    Qwest* currentQwest = nullptr; // owned by the hub, which outlives every countdown it starts
    float displayedMin = 0.0f;
    float displayedSec = 0.0f;
};
