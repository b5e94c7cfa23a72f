#include "engine/physics/TriggerPairs.h"

void TriggerPairs::Add(const btCollisionShape& a, const btCollisionShape& b, int& slot)
{
    const std::uint32_t first = serialOf(a);
    const std::uint32_t second = serialOf(b);
    if (first == 0 || second == 0 || first == second)
    {
        slot = -1;
        return;
    }
    slot = int(pairs.size());
    pairs.push_back({ContactPairKey::Of(first, second), false});
    slots.push_back(&slot);
}

void TriggerPairs::Remove(int& slot)
{
    if (slot < 0)
        return;
    const std::size_t at = std::size_t(slot);
    // The last pair takes the place: its owner hears of its new one.
    pairs[at] = pairs.back();
    slots[at] = slots.back();
    *slots[at] = slot;
    pairs.pop_back();
    slots.pop_back();
    slot = -1;
}
