/*
 * Compares the pairs held from the last step with this step's to produce enter, stay and exit
 * events. Update stores the new list for the next comparison. Between updates, Forget cuts pairs
 * out of that list and queues their exits, which TakePendingExits can hand over early and the next
 * Update otherwise sends first.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>

void ContactTracker::Update(const std::vector<Touch>& touching, std::vector<Event>& events)
{
    events.insert(events.end(), pendingExits.begin(), pendingExits.end());
    pendingExits.clear();

    // Both lists are sorted: one merge finds the new, the kept and the ended pairs.
    std::size_t old = 0;
    for (std::size_t now = 0; now < touching.size(); ++now)
    {
        const Touch& touch = touching[now];
        // Held keys below the incoming one no longer touch. With AB and CD held and only CD coming
        // in, AB exits here before CD is compared.
        while (old < current.size() && current[old].key < touch.key)
        {
            events.push_back({current[old].key, ContactPhase::Exit, current[old].trigger, -1});
            ++old;
        }
        const bool kept = old < current.size() && current[old].key == touch.key;
        if (kept && current[old].trigger != touch.trigger)
        {
            // A collider switched between trigger and solid while touching: a different kind of contact.
            events.push_back({touch.key, ContactPhase::Exit, current[old].trigger, -1});
            events.push_back({touch.key, ContactPhase::Enter, touch.trigger, int(now)});
        }
        else if (!(kept && touch.resting))
        {
            // A resting pair that is held gets no event but still goes into current below, so its
            // first awake step reads as Stay.
            events.push_back(
                {touch.key, kept ? ContactPhase::Stay : ContactPhase::Enter, touch.trigger, int(now)});
        }
        if (kept)
            ++old;
    }
    for (; old < current.size(); ++old)
        events.push_back({current[old].key, ContactPhase::Exit, current[old].trigger, -1});
    current = touching;
}

int ContactTracker::Forget(std::uint32_t serial)
{
    int ended = 0;
    std::erase_if(current, [&](const Touch& touch) {
        if (!touch.key.Has(serial))
            return false;
        // The pair leaves current now, so if it touches again in the next update it counts as new
        // and enters after this exit.
        pendingExits.push_back({touch.key, ContactPhase::Exit, touch.trigger, -1, serial});
        ++ended;
        return true;
    });
    return ended;
}

void ContactTracker::TakePendingExits(std::uint32_t serial, std::vector<Event>& events)
{
    std::erase_if(pendingExits, [&](const Event& exit) {
        if (!exit.key.Has(serial))
            return false;
        events.push_back(exit);
        return true;
    });
}

bool ContactTracker::IsTouching(ContactPairKey key, bool trigger) const
{
    // The binary search needs ascending keys; Forget keeps them so, because erasing preserves the
    // order of the rest.
    auto found =
        std::lower_bound(current.begin(), current.end(), key,
                         [](const Touch& touch, ContactPairKey wanted) { return touch.key < wanted; });
    return found != current.end() && found->key == key && found->trigger == trigger;
}

void ContactTracker::Clear()
{
    current.clear();
    pendingExits.clear();
}
