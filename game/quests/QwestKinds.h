#pragma once

#include "game/core/SerialTypeRegistry.h"
#include "game/quests/QwestRecordBinding.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The closed table of the quest list's kinds: the quest, the task base and the twelve task kinds,
// each entered once in the type table with its data fields, and how each is built and read.
class QwestKinds
{
public:
    struct TaskKind
    {
        const SerialType* type = nullptr;
        std::function<std::unique_ptr<BaseTask>()> make;
        std::function<bool(const SerialRecord&, BaseTask&, QwestLinks&, std::string&)> read;
    };

    static const QwestKinds& Get();

    const SerialType& QwestType() const { return *QwestLinkTypes::Get().qwest; }
    const SerialType& ListType() const { return *QwestLinkTypes::Get().qwestTree; }
    const TaskKind* FindTask(const SerialType& type) const; // null for a type that is no task kind
    bool ReadQwest(const SerialRecord& record, Qwest& qwest, QwestLinks& links, std::string& error) const;

private:
    QwestKinds();
    template <typename T> void Enter(const std::string& name);

    std::vector<TaskKind> tasks;
    std::vector<std::unique_ptr<const SerialType*>> typeHolders; // what the kinds' empty records name
    QwestRecordBinding<Qwest> qwest;
};
