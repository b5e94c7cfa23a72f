#pragma once

#include "game/quests/BaseTask.h"
#include "game/quests/Qwest.h"

#include <memory>
#include <vector>

// Owns the quests and tasks read from one quest list, which link each other freely; they live as
// long as the graph.
class QwestGraph
{
public:
    Qwest& AddQwest();
    BaseTask& AddTask(std::unique_ptr<BaseTask> task);

    std::vector<Qwest*> List; // the document's list, in its order; a null entry stays null

private:
    std::vector<std::unique_ptr<Qwest>> qwests;
    std::vector<std::unique_ptr<BaseTask>> tasks;
};
