/*
 * Counts down one power-up's time and shows it as text and as a gauge. Init binds the entry to a
 * power-up and can run again on a pooled entry; from then on each frame corrects the countdown
 * first and draws text and gauge from it. A tap reads the same countdown for the tooltip, so both
 * agree.
 */
#include "game/ui/PowerUpTimeStatusItem.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteAtlases.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/economy/GameItemPowerUp.h"
#include "game/ui/UIDescriptor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

static const bool powerUpTimeStatusItemType =
    ComponentTypes::Register<PowerUpTimeStatusItem>("PowerUpTimeStatusItem");

namespace
{
// Pads to two digits, 7 to "07", and leaves longer numbers whole.
std::string TwoDigits(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}
} // namespace

void PowerUpTimeStatusItem::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("ShowedImage", ShowedImage);
    visitor.Field("Filler", Filler);
    visitor.Field("TimerText", TimerText);
    visitor.Field("ShowDescriptionOnClick", ShowDescriptionOnClick);
}

void PowerUpTimeStatusItem::Init(GameItemPowerUp& powerUp)
{
    CurrentPowerUp = &powerUp;
    const std::string& icon = powerUp.ShopVariables.ItemIcon;
    if (UIImage* image = ShowedImage.Get(); image && !icon.empty())
        image->SetSprite(SpriteAtlases::Find(icon));
    remainingTime = static_cast<float>(powerUp.RemainingDuration());
    // A pooled entry comes back with the last power-up's text: the first frame must write its own.
    lastRemMin = -1;
    lastRemSec = -1;
}

void PowerUpTimeStatusItem::ShowDescription()
{
    GameItemPowerUp* powerUp = CurrentPowerUp.Get();
    if (!ShowDescriptionOnClick || !powerUp)
        return;
    std::string text = powerUp->ShopVariables.Description + " (" + TwoDigits(GetRemainingMinutes()) + ":" +
                       TwoDigits(GetRemainingSeconds()) + ")";
    UIDescriptor::Instance().ShowInfo(GetComponent<RectTransform>(), text, DescriptionShowedTime);
}

int PowerUpTimeStatusItem::GetRemainingMinutes() const
{
    return static_cast<int>(std::floor(remainingTime / 60.0f));
}

int PowerUpTimeStatusItem::GetRemainingSeconds() const
{
    // The countdown can dip below zero before it is corrected: -0.25 floors to -1, which the clamp
    // turns into 0.
    return std::clamp(static_cast<int>(std::floor(std::fmod(remainingTime, 60.0f))), 0, 60);
}

void PowerUpTimeStatusItem::SyncTime()
{
    GameItemPowerUp* powerUp = CurrentPowerUp.Get();
    if (!powerUp)
        return;
    remainingTime -= Time::DeltaTime();
    float actual = static_cast<float>(powerUp->RemainingDuration());
    // The power-up reports whole seconds, so small differences are normal: 59.75 against 59 is
    // left alone and the countdown stays smooth. 30 against 24 differs by 6, more than the 4
    // allowed, and jumps to 24.
    if (std::fabs(remainingTime - actual) > MaxTimeDiff)
        remainingTime = actual;
}

void PowerUpTimeStatusItem::UpdateTimer()
{
    Text* text = TimerText.Get();
    if (!text)
        return;
    int minutes = GetRemainingMinutes();
    if (minutes > 0)
    {
        // From 119 s down to 60 s the text stays "1m", so it is written once for the whole minute.
        if (minutes == lastRemMin)
            return;
        text->SetText(std::to_string(minutes) + "m");
        lastRemMin = minutes;
        lastRemSec = -1; // a snap back under the minute must write its seconds again
        return;
    }
    int seconds = GetRemainingSeconds();
    if (seconds == lastRemSec)
        return;
    text->SetText(TwoDigits(seconds));
    lastRemSec = seconds;
    // Forgets the minutes, so that a snap back above a minute writes them again even if the number
    // is the same as before.
    lastRemMin = -1;
}

void PowerUpTimeStatusItem::UpdateFiller()
{
    UIImage* filler = Filler.Get();
    GameItemPowerUp* powerUp = CurrentPowerUp.Get();
    if (!filler || !powerUp)
        return;
    // At least 1, so a duration of 0 does not divide by zero.
    float full = static_cast<float>(std::max(powerUp->Duration, 1));
    filler->SetFillAmount(1.0f - std::clamp(remainingTime / full, 0.0f, 1.0f));
}

void PowerUpTimeStatusItem::OnCreate()
{
    // Subscribed at creation and not in Init, which runs for each reuse and would add another
    // handler every time.
    if (Button* button = GetComponent<Button>())
        button->Clicked.Add(*this, &PowerUpTimeStatusItem::ShowDescription);
}

void PowerUpTimeStatusItem::OnUpdate()
{
    // The time comes first, so text and gauge show this frame's value.
    SyncTime();
    UpdateTimer();
    UpdateFiller();
}
