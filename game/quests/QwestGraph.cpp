/*
 * Stores each object behind unique_ptr, so returned references survive later additions.
 */
#include "game/quests/QwestGraph.h"

#include <utility>

Qwest& QwestGraph::AddQwest()
{
    return *qwests.emplace_back(std::make_unique<Qwest>());
}

BaseTask& QwestGraph::AddTask(std::unique_ptr<BaseTask> task)
{
    return *tasks.emplace_back(std::move(task));
}
