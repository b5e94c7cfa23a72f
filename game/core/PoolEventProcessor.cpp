#include "game/core/PoolEventProcessor.h"

#include "engine/core/Log.h"

#include <exception>

bool PoolEventProcessor::AddBeforeReturnToPoolEvent(GameObject& copy, Key key, PoolEvent callback)
{
    std::vector<Entry>& entries = events[Ref<GameObject>(copy)];
    for (const Entry& entry : entries)
        if (entry.key == key)
            return false;
    entries.push_back(Entry{std::move(key), std::move(callback)});
    return true;
}

void PoolEventProcessor::InvokeBeforeReturnToPoolEvents(GameObject& copy)
{
    auto found = events.find(Ref<GameObject>(copy));
    if (found == events.end())
        return;
    // Moved out first: a callback may hook or return other copies, which can grow the map.
    std::vector<Entry> entries = std::move(found->second);
    found->second.clear();
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
    {
        if (entry->key.owner.IsSet() && !entry->key.owner.GetObject())
            continue;
        try
        {
            entry->callback(copy);
        }
        catch (const std::exception& error)
        {
            Log::Exception(error);
        }
    }
    // Whatever was hooked during the run belonged to the life that just ended.
    events[Ref<GameObject>(copy)].clear();
}
