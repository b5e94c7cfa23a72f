/*
 * Runs the time limit of one quest and shows it on the HUD. StartCountdown stores the quest and
 * its time, each fixed step then takes time off and refreshes the text, and running out reports
 * the quest to the hub as failed. EndCountdown is the common way out for expiry and cancellation
 * and puts the state back for the next start.
 */
#include "game/quests/QwestTimerManager.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Time.h"
#include "game/quests/GameEventManager.h"
#include "game/ui/InGameLogManager.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

static const bool qwestTimerManagerType = ComponentTypes::Register<QwestTimerManager>("QwestTimerManager");

QwestTimerManager& QwestTimerManager::Instance()
{
    QwestTimerManager* timer =
        FindInstance<QwestTimerManager>({InstanceKind::Registered, MissingInstance::Null});
    if (!timer)
        throw std::runtime_error("Qwest Timer Manager not found!");
    return *timer;
}

void QwestTimerManager::Reflect(FieldVisitor& visitor)
{
    visitor.Field("TimerText", TimerText);
}

void QwestTimerManager::StartCountdown(float timerValue, Qwest& qwest)
{
    currentTimerValue = timerValue;
    maxTimerValue = timerValue;
    countdown = true;
    currentQwest = &qwest;
    UpdateDisplayedTime();
    ShowText(true);
}

void QwestTimerManager::EndCountdown()
{
    countdown = false;
    if (Text* text = TimerText.Get())
        text->SetText("");
    currentTimerValue = 0.0f;
    currentQwest = nullptr;
    // Matches the emptied text. Were 01:30 still remembered, a new 90 second countdown would look
    // unchanged and leave the text blank.
    displayedMin = 0.0f;
    displayedSec = 0.0f;
    ShowText(false);
}

void QwestTimerManager::UpdateDisplayedTime()
{
    // 125.5 seconds gives 2 minutes and 5 seconds, shown as "02:05". Flooring first matters
    // because the format would otherwise round.
    float minutes = std::floor(currentTimerValue / 60.0f);
    float seconds = std::floor(std::fmod(currentTimerValue, 60.0f)); // the remainder keeps the sign
    if (minutes == displayedMin && seconds == displayedSec)
        return;
    displayedMin = minutes;
    displayedSec = seconds;
    char text[32];
    std::snprintf(text, sizeof text, "%02.0f:%02.0f", static_cast<double>(minutes),
                  static_cast<double>(seconds));
    if (Text* timerText = TimerText.Get())
        timerText->SetText(text);
}

void QwestTimerManager::AddAdditionalTime(float value)
{
    currentTimerValue += value;
}

void QwestTimerManager::AddAdditionalTimeOfProcentMaxTime(float procent)
{
    // The argument is a fraction of the starting time, not a number out of 100: 0.25 of 120 adds
    // 30 seconds. Earlier additions don't raise that base. The message drops any decimals.
    float added = maxTimerValue * procent;
    currentTimerValue += added;
    InGameLogManager::Instance().RegisterNewMessage(MessageType::AddQuestTime,
                                                    std::to_string(static_cast<int>(added)));
}

void QwestTimerManager::QwestCanceled(const Qwest& qwest)
{
    if (currentQwest == &qwest)
        EndCountdown();
}

void QwestTimerManager::OnCreate()
{
    RegisterInstance(*this);
}

void QwestTimerManager::OnFixedUpdate()
{
    if (!countdown)
        return;
    // The step that uses up the time only updates the text; failure comes on the next one, so time
    // added in between keeps the quest alive.
    if (currentTimerValue > 0.0f)
    {
        currentTimerValue -= Time::FixedDeltaTime();
        UpdateDisplayedTime();
        return;
    }
    if (currentQwest)
        GameEventManager::Instance().QwestFailed(*currentQwest);
    EndCountdown();
}

void QwestTimerManager::ShowText(bool shown)
{
    if (Text* text = TimerText.Get())
        text->GetGameObject().SetActive(shown);
}
