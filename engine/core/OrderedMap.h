#pragma once

#include <cstddef>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

// A map that iterates in insertion order: tables the game shows or saves in the order they were filled.
// Assigning to an existing key keeps its place; erasing keeps the order of the rest; a key erased and
// added again goes to the end. Lookups are hashed; erasing is linear in the size. A reference or pointer
// to a value stays valid until the next insertion or erase.
template <typename Key, typename Value, typename Hash = std::hash<Key>> class OrderedMap
{
public:
    using Entry = std::pair<Key, Value>;

    // The value under key, added with a default value at the end when missing.
    Value& operator[](const Key& key)
    {
        if (Value* value = Find(key))
            return *value;
        return Append(key, Value{});
    }

    // Sets the value; returns true when the key was new.
    bool Set(const Key& key, Value value)
    {
        if (Value* existing = Find(key))
        {
            *existing = std::move(value);
            return false;
        }
        Append(key, std::move(value));
        return true;
    }

    Value* Find(const Key& key)
    {
        auto found = index.find(key);
        return found == index.end() ? nullptr : &entries[found->second].second;
    }
    const Value* Find(const Key& key) const { return const_cast<OrderedMap*>(this)->Find(key); }
    bool Contains(const Key& key) const { return index.count(key) != 0; }

    // Removes the key; returns false when it was not there.
    bool Erase(const Key& key)
    {
        auto found = index.find(key);
        if (found == index.end())
            return false;
        std::size_t position = found->second;
        index.erase(found);
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(position));
        for (std::size_t i = position; i < entries.size(); ++i)
            index[entries[i].first] = i;
        return true;
    }

    void Clear()
    {
        entries.clear();
        index.clear();
    }

    std::size_t Size() const { return entries.size(); }
    bool Empty() const { return entries.empty(); }
    const Entry& At(std::size_t position) const { return entries[position]; }

    // Iteration yields entries in order; change values through it, never keys.
    auto begin() { return entries.begin(); }
    auto end() { return entries.end(); }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }

private:
    Value& Append(const Key& key, Value value)
    {
        index.emplace(key, entries.size());
        entries.emplace_back(key, std::move(value));
        return entries.back().second;
    }

    std::vector<Entry> entries;
    std::unordered_map<Key, std::size_t, Hash> index;
};
