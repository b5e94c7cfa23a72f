#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/quests/UniversalReward.h"

#include <string>
#include <vector>

class BaseTask;
class GameObject;
class MarkForMiniMap;

// A named quest: a chain of tasks started from a point in the city, with optional dialogs, an
// optional countdown, a reward and follow-up quests. Read from the quest list; the hub places,
// starts, resolves and fails it, and its tasks move it on. One object serves the whole run: a
// failed or repeated quest keeps its tasks and their counters.
class Qwest
{
public:
    static constexpr int MinCharDialogLength = 2; // dialogs of this many characters or fewer play nothing

    Qwest() = default;
    // A quest of these tasks, the first one current.
    explicit Qwest(std::vector<BaseTask*> tasks);

    std::string Name;       // unique; the key of the completed-quest record
    std::string QwestTitle; // shown in log lines, the quest list and its status text
    UniversalReward Rewards;
    bool ShowQwestCompletePanel = false;
    float TimerValue = 0.0f; // seconds; above 0 makes this a time quest
    bool RepeatableQuest = false;
    int MMMarkId = 0; // child index of its mini-map mark under the hub's list; -1: no mark
    Ref<::MarkForMiniMap> MarkForMiniMap; // that mark, fetched by the hub
    std::vector<BaseTask*> TasksList;
    Qwest* ParentQwest = nullptr;  // completed first, or this one is not placed
    std::vector<Qwest*> QwestTree; // placed when this one completes
    Vector3 StartPosition;
    float AdditionalStartPointRadius = 0.0f; // the start point is scaled by this + 1
    std::string StartDialog;
    std::string EndDialog;

    bool IsTimeQwest() const { return TimerValue > 0.0f; }

    // Start dialog, every task's Init, the countdown of a time quest, the start line, the first
    // task started.
    void Init();
    // Leaves the current task for task; null completes the quest, which pays its reward and is
    // resolved by the hub. Nothing for a quest that is not active, so each completion pays once.
    void MoveToTask(BaseTask* task);
    void StartSelectedDialog(const std::string& dialog) const;
    std::string GetQwestStatus() const; // title, ": " and the current task's status
    GameObject* GetQwestTarget() const;
    BaseTask* GetCurrentTask() const { return currentTask; }

    template <typename B> static void ListFields(B& fields)
    {
        fields.Field("Name", &Qwest::Name)
            .Field("QwestTitle", &Qwest::QwestTitle)
            .Field("Rewards", &Qwest::Rewards)
            .Field("ShowQwestCompletePanel", &Qwest::ShowQwestCompletePanel)
            .Field("TimerValue", &Qwest::TimerValue)
            .Field("RepeatableQuest", &Qwest::RepeatableQuest)
            .Field("MMMarkId", &Qwest::MMMarkId)
            .Field("TasksList", &Qwest::TasksList)
            .Field("ParentQwest", &Qwest::ParentQwest)
            .Field("QwestTree", &Qwest::QwestTree)
            .Field("StartPosition", &Qwest::StartPosition)
            .Field("AdditionalStartPointRadius", &Qwest::AdditionalStartPointRadius)
            .Field("StartDialog", &Qwest::StartDialog)
            .Field("EndDialog", &Qwest::EndDialog);
    }

private:
    BaseTask* currentTask = nullptr; // kept on the last task after completion
};
