#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameItemPowerUp;
class Text;
class UIImage;

// One entry of the HUD's power-up strip: the power-up's icon, its time left as "12m" or, under a
// minute, two-digit seconds, and a gauge that fills as the time runs out. The entry counts down on
// its own and snaps back to the power-up's time when the two drift apart.
class PowerUpTimeStatusItem : public Component
{
public:
    static constexpr int MaxTimeDiff = 4;           // seconds of drift before the countdown snaps back
    static constexpr int DescriptionShowedTime = 3; // real seconds a tap shows the description

    void Reflect(FieldVisitor& visitor) override;

    void Init(GameItemPowerUp& powerUp);
    // The power-up's description with the time left, " (mm:ss)", for a few seconds.
    void ShowDescription();
    int GetRemainingMinutes() const;
    int GetRemainingSeconds() const; // within the minute
    void SyncTime();
    // Writes the text only when the shown value changes.
    void UpdateTimer();
    void UpdateFiller();

    GameItemPowerUp* GetPowerUp() const { return CurrentPowerUp.Get(); }
    float GetRemainingTime() const { return remainingTime; }

    Ref<GameItemPowerUp> CurrentPowerUp;
    Ref<UIImage> ShowedImage;
    Ref<UIImage> Filler;
    Ref<Text> TimerText;
    bool ShowDescriptionOnClick = true;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    float remainingTime = 0.0f; // the entry's own countdown, seconds
    int lastRemMin = -1;        // the minutes and seconds last written to the text
    int lastRemSec = -1;
};
