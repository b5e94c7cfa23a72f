#include "engine/physics/TriggerPairs.h"

#include <algorithm>
#include <array>
#include <bit>
#include <utility>

namespace
{

using KeyedEntry = std::pair<std::uint64_t, std::uint32_t>;

// Sorts (key, place) entries by key, entries of one key kept in their order. Thousands of trigger
// pairs: a radix over the bits the serials use (a few bytes) instead of comparisons.
void SortByKey(std::vector<KeyedEntry>& entries, std::vector<KeyedEntry>& scratch)
{
    if (entries.size() < 128)
    {
        std::stable_sort(entries.begin(), entries.end(),
                         [](const KeyedEntry& a, const KeyedEntry& b) { return a.first < b.first; });
        return;
    }
    std::uint64_t used = 0;
    for (const KeyedEntry& entry : entries)
        used |= entry.first;
    // The smaller serial packed just above the larger's bits keeps the order of the keys.
    const int lowBits = std::bit_width(std::uint32_t(used));
    const int bits = lowBits + std::bit_width(std::uint32_t(used >> 32));
    auto packed = [lowBits](std::uint64_t key) { return ((key >> 32) << lowBits) | (key & 0xffffffffull); };
    constexpr int DigitBits = 8;
    const int digits = (bits + DigitBits - 1) / DigitBits;
    std::array<std::array<std::uint32_t, 256>, 8> counts{};
    for (const KeyedEntry& entry : entries)
    {
        const std::uint64_t key = packed(entry.first);
        for (int d = 0; d < digits; ++d)
            ++counts[std::size_t(d)][(key >> (d * DigitBits)) & 0xff];
    }
    scratch.resize(entries.size());
    for (int d = 0; d < digits; ++d)
    {
        std::array<std::uint32_t, 256>& count = counts[std::size_t(d)];
        if (count[(packed(entries.front().first) >> (d * DigitBits)) & 0xff] == entries.size())
            continue; // every entry has this digit alike
        std::uint32_t start = 0;
        for (std::uint32_t& bucket : count)
            start += std::exchange(bucket, start);
        for (const KeyedEntry& entry : entries)
            scratch[count[(packed(entry.first) >> (d * DigitBits)) & 0xff]++] = entry;
        entries.swap(scratch);
    }
}

} // namespace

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
    orderStale = true;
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
    orderStale = true;
}

std::span<const std::uint32_t> TriggerPairs::InKeyOrder()
{
    if (!orderStale)
        return order;
    sorting.clear();
    for (std::size_t i = 0; i < pairs.size(); ++i)
        sorting.push_back({pairs[i].key.Packed(), std::uint32_t(i)});
    SortByKey(sorting, scratch);
    order.clear();
    for (const auto& entry : sorting)
        order.push_back(entry.second);
    orderStale = false;
    return order;
}
