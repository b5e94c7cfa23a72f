#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/quests/IEvent.h"

#include <string>

class Qwest;

// One step of a quest. A kind overrides the game events it waits for and moves its quest on
// with Qwest::MoveToTask: to NextTask on success, back to PrevTask when its precondition is lost.
// The base start, finish and fail steps and the event hooks do nothing.
class BaseTask : public IEvent
{
public:
    std::string TaskText;         // the status text
    BaseTask* NextTask = nullptr; // where success leads; null completes the quest
    BaseTask* PrevTask = nullptr; // where a lost precondition leads back
    float AdditionalTimer = 0.0f; // seconds added to a running quest countdown when this starts
    std::string DialogData;       // dialog played at the start
    std::string EndDialogData;    // dialog played at the finish
    std::string shotTaskText;     // the task panel's short text

    virtual void TaskStart() {}
    virtual void Init(Qwest& qwest) { CurrentQwest = &qwest; }
    virtual void Finished() {}
    virtual void Failed() {}
    virtual std::string TaskStatus() const { return TaskText; }
    // What the arrow, the mini-map mark and the GPS line point at; null for kinds without a place.
    virtual GameObject* TaskTarget() const { return Target.Get(); }

    template <typename B> static void ListFields(B& fields)
    {
        fields.Field("TaskText", &BaseTask::TaskText)
            .Field("NextTask", &BaseTask::NextTask)
            .Field("PrevTask", &BaseTask::PrevTask)
            .Field("AdditionalTimer", &BaseTask::AdditionalTimer)
            .Field("DialogData", &BaseTask::DialogData)
            .Field("EndDialogData", &BaseTask::EndDialogData)
            .Field("shotTaskText", &BaseTask::shotTaskText);
    }

protected:
    Ref<GameObject> Target;
    Qwest* CurrentQwest = nullptr; // the quest's objects live as long as the hub that read them
};
