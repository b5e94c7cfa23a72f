/*
 * Calls a static list of waiters once per pass and strikes out the queued removals only after the
 * loop, so no index shifts while it runs.
 */
#include "game/quests/Updater.h"

#include "engine/core/StaticReset.h"
#include "game/quests/IUpdateWaiter.h"

#include <algorithm>

std::vector<IUpdateWaiter*> Updater::allWaitings;
std::vector<IUpdateWaiter*> Updater::forDelete;

const bool Updater::reset = StaticReset::Register([] {
    allWaitings.clear();
    forDelete.clear();
});

void Updater::AddWaiting(IUpdateWaiter& waiter)
{
    if (std::find(allWaitings.begin(), allWaitings.end(), &waiter) == allWaitings.end())
        allWaitings.push_back(&waiter);
}

void Updater::RemoveWaiting(IUpdateWaiter& waiter)
{
    // The pointer stays listed until a pass ends, so the waiter must live that long. Asking twice
    // queues it twice; the second erase finds nothing.
    if (std::find(allWaitings.begin(), allWaitings.end(), &waiter) != allWaitings.end())
        forDelete.push_back(&waiter);
}

void Updater::Update()
{
    if (allWaitings.empty())
        return;
    // By index: a waiter may not add waiters during the pass, but a growing list must not crash.
    for (std::size_t i = 0; i < allWaitings.size(); ++i)
        allWaitings[i]->UpdateWaiter();
    for (IUpdateWaiter* waiter : forDelete)
        std::erase(allWaitings, waiter);
    forDelete.clear();
}
