/*
 * Runs one quest from its opening dialog to its reward. Init prepares the tasks and starts the
 * first; MoveToTask then closes the current task and either starts the next or, given null,
 * completes the quest and reports it to the hub. The timer, log, dialog and panel singletons do
 * the outward work, while currentTask is the quest's own progress.
 */
#include "game/quests/Qwest.h"

#include "game/core/LocalizationManager.h"
#include "game/quests/BaseTask.h"
#include "game/quests/DialogManager.h"
#include "game/quests/GameEventManager.h"
#include "game/quests/QwestCompletePanel.h"
#include "game/quests/QwestTimerManager.h"
#include "game/ui/InGameLogManager.h"

#include <string>
#include <utility>

Qwest::Qwest(std::vector<BaseTask*> tasks) : TasksList(std::move(tasks))
{
    if (!TasksList.empty())
        currentTask = TasksList.front();
}

void Qwest::Init()
{
    StartSelectedDialog(StartDialog);
    // All tasks are initialised before the first one starts.
    for (BaseTask* task : TasksList)
        task->Init(*this);
    if (IsTimeQwest())
        QwestTimerManager::Instance().StartCountdown(TimerValue, *this);
    InGameLogManager::Instance().RegisterNewMessage(MessageType::QuestStart, QwestTitle);
    // front() needs at least one task. Setting it here also sends a repeated quest back to its
    // beginning.
    currentTask = TasksList.front();
    currentTask->TaskStart();
}

void Qwest::MoveToTask(BaseTask* task)
{
    if (!GameEventManager::Exists() || !GameEventManager::Instance().IsActive(*this))
        return;
    if (currentTask)
        currentTask->Finished();
    if (task)
    {
        currentTask = task;
        if (IsTimeQwest() && task->AdditionalTimer > 0.0f)
        {
            // The countdown gains the full value while the log line drops the fraction: 30.5 adds
            // 30.5 seconds and reports 30.
            QwestTimerManager::Instance().currentTimerValue += task->AdditionalTimer;
            InGameLogManager::Instance().RegisterNewMessage(
                MessageType::AddQuestTime, std::to_string(static_cast<int>(task->AdditionalTimer)));
        }
        task->TaskStart();
        GameEventManager::Instance().RefreshQwestArrow();
        return;
    }
    StartSelectedDialog(EndDialog);
    InGameLogManager::Instance().RegisterNewMessage(MessageType::QuestFinished, QwestTitle);
    if (IsTimeQwest())
        QwestTimerManager::Instance().EndCountdown();
    Rewards.GiveReward();
    if (ShowQwestCompletePanel)
        QwestCompletePanel::Instance().ShowCompletedQwestInfo(
            LocalizationManager::IsStoredLanguageChinese() ? "完成任务" : "Mission complete", Rewards);
    GameEventManager::Instance().QwestResolved(*this);
}

void Qwest::StartSelectedDialog(const std::string& dialog) const
{
    if (dialog.size() > static_cast<std::size_t>(MinCharDialogLength))
        DialogManager::Instance().StartDialog(dialog);
}

std::string Qwest::GetQwestStatus() const
{
    return QwestTitle + ": " + (currentTask ? currentTask->TaskStatus() : std::string());
}

GameObject* Qwest::GetQwestTarget() const
{
    return currentTask ? currentTask->TaskTarget() : nullptr;
}
