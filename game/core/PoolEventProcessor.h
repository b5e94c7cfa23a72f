#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <array>
#include <concepts>
#include <cstring>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// One-shot callbacks that the owners of a taken copy hook on it, run just before it goes back to its
// pool. A callback has an identity, so hooking the same one twice leaves one entry:
//
//   PoolEventProcessor::Key::Of(*this, &Spawner::OnReturned)   a component's member function
//   PoolEventProcessor::Key::Named("quest-marker")              an explicit key for anything else
class PoolEventProcessor
{
public:
    using PoolEvent = std::function<void(GameObject&)>; // receives the copy being returned

    struct Key
    {
        template <typename C>
        requires std::derived_from<C, Object>
        static Key Of(const C& owner, void (C::*method)(GameObject&))
        {
            static_assert(sizeof(method) <= sizeof(Key::method), "member pointers fit the key");
            Key key;
            key.owner = RefBase(&owner);
            std::memcpy(key.method.data(), &method, sizeof(method));
            return key;
        }
        static Key Named(std::string name)
        {
            Key key;
            key.name = std::move(name);
            return key;
        }

        bool operator==(const Key&) const = default;

        RefBase owner; // when set, the callback is skipped once the owner is destroyed
        std::array<unsigned char, 16> method{};
        std::string name;
    };

    // False when an equal key is already hooked on the copy (the first one stays).
    bool AddBeforeReturnToPoolEvent(GameObject& copy, Key key, PoolEvent callback);
    // Runs the copy's callbacks, the last hooked first, then empties its list; a callback hooked while
    // they run is dropped with the rest. A throwing callback is logged and the others still run.
    void InvokeBeforeReturnToPoolEvents(GameObject& copy);

private:
    struct Entry
    {
        Key key;
        PoolEvent callback;
    };

    std::unordered_map<Ref<GameObject>, std::vector<Entry>> events;
};
