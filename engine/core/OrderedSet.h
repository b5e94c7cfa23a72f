#pragma once

#include <cstddef>
#include <functional>
#include <unordered_map>
#include <vector>

// A set that iterates in insertion order, with the same rules as OrderedMap: erasing keeps the order of
// the rest, a value added again after erasing goes to the end.
template <typename Value, typename Hash = std::hash<Value>> class OrderedSet
{
public:
    // Returns true when the value was new.
    bool Add(const Value& value)
    {
        if (Contains(value))
            return false;
        index.emplace(value, items.size());
        items.push_back(value);
        return true;
    }

    bool Contains(const Value& value) const { return index.count(value) != 0; }

    bool Erase(const Value& value)
    {
        auto found = index.find(value);
        if (found == index.end())
            return false;
        std::size_t position = found->second;
        index.erase(found);
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(position));
        for (std::size_t i = position; i < items.size(); ++i)
            index[items[i]] = i;
        return true;
    }

    void Clear()
    {
        items.clear();
        index.clear();
    }

    std::size_t Size() const { return items.size(); }
    bool Empty() const { return items.empty(); }
    const Value& At(std::size_t position) const { return items[position]; }

    auto begin() const { return items.cbegin(); }
    auto end() const { return items.cend(); }

private:
    std::vector<Value> items;
    std::unordered_map<Value, std::size_t, Hash> index;
};
