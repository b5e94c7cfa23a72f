#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

// A list of listeners raised in the order they were added:
//
//   Event<float> Damaged;                                  // the damage taken
//   Damaged.Add(*this, &HealthBar::OnDamaged);             // leaves when this component is destroyed
//   int id = Damaged.Add([](float amount) { ... });        // a plain callback; Remove(id) takes it out
//   Damaged.Raise(12.5f);
//
// Raising with no listener does nothing. A listener removed during a raise is not called if it was
// not reached yet; one added during a raise waits for the next. An exception from a listener goes to
// the raiser. A listener bound to a component leaves when the component is destroyed.
template <typename... Args> class Event
{
public:
    using Handler = std::function<void(Args...)>;
    using ListenerId = uint64_t;

    ListenerId Add(Handler handler) { return Push(std::move(handler), RefBase(), {}); }

    // Bound to owner: it leaves every event once owner is destroyed.
    ListenerId Add(const Component& owner, Handler handler)
    {
        return Push(std::move(handler), RefBase(&owner), {});
    }

    // A member function; the same object and method remove it again. Bound when C is a component.
    template <typename C> ListenerId Add(C& object, void (C::*method)(Args...))
    {
        RefBase owner;
        if constexpr (std::is_base_of_v<Component, C>)
            owner = RefBase(&object);
        return Push([&object, method](Args... args) { (object.*method)(args...); }, owner,
                    KeyOf(object, method));
    }

    void Remove(ListenerId id)
    {
        for (Listener& listener : listeners)
            if (listener.id == id)
                listener.removed = true;
        Compact();
    }

    template <typename C> void Remove(C& object, void (C::*method)(Args...))
    {
        Key key = KeyOf(object, method);
        for (Listener& listener : listeners)
            if (!listener.removed && listener.key.object && listener.key == key)
            {
                listener.removed = true;
                break;
            }
        Compact();
    }

    void Clear()
    {
        for (Listener& listener : listeners)
            listener.removed = true;
        Compact();
    }

    bool HasListeners() const
    {
        for (const Listener& listener : listeners)
            if (IsLive(listener))
                return true;
        return false;
    }

    template <typename... CallArgs> void Raise(CallArgs&&... args)
    {
        if (listeners.empty())
            return;
        RaiseScope scope(*this);
        std::size_t count = listeners.size();
        for (std::size_t i = 0; i < count; ++i)
        {
            if (!IsLive(listeners[i]))
                continue;
            // Held here: a listener added meanwhile may move the list while this one runs.
            std::shared_ptr<const Handler> handler = listeners[i].handler;
            (*handler)(args...);
        }
    }

private:
    struct Key
    {
        const void* object = nullptr;
        std::array<unsigned char, 16> method{};
        bool operator==(const Key&) const = default;
    };

    struct Listener
    {
        ListenerId id;
        std::shared_ptr<const Handler> handler;
        RefBase owner;
        Key key;
        bool removed = false;
    };

    // Keeps the list still while a raise walks it; compacts once the outermost raise ends.
    class RaiseScope
    {
    public:
        explicit RaiseScope(Event& event) : event(event) { ++event.raising; }
        ~RaiseScope()
        {
            --event.raising;
            event.Compact();
        }

    private:
        Event& event;
    };

    template <typename C> static Key KeyOf(C& object, void (C::*method)(Args...))
    {
        static_assert(sizeof(method) <= sizeof(Key::method), "member pointers fit the key");
        Key key;
        key.object = &object;
        std::memcpy(key.method.data(), &method, sizeof(method));
        return key;
    }

    static bool IsLive(const Listener& listener)
    {
        return !listener.removed && (!listener.owner.IsSet() || listener.owner.GetObject());
    }

    ListenerId Push(Handler handler, RefBase owner, Key key)
    {
        Compact();
        ListenerId id = nextId++;
        listeners.push_back(Listener{id, std::make_shared<const Handler>(std::move(handler)), owner, key});
        return id;
    }

    // Drops removed listeners and those whose owner died, unless a raise is walking the list.
    void Compact()
    {
        if (raising == 0)
            std::erase_if(listeners, [](const Listener& listener) { return !IsLive(listener); });
    }

    std::vector<Listener> listeners;
    ListenerId nextId = 1;
    int raising = 0;
};
